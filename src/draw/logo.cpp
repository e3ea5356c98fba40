// The logo bitmap made into a texture at a whole-number factor of the scale, and drawn.
#include "draw/logo.h"

#include "draw/frame_layout.h"
#include "draw/render_context.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

SDL_Texture* logo_texture = nullptr;

namespace {

// The factor logo_texture was made at; 0 while there is none.
int logo_factor = 0;

float shown_factor(float scale) { return scale * LOGO_HEIGHT_SHOWN / LOGO_HEIGHT; }

}  // namespace

int logo_factor_for(float scale)
{
    const float k = shown_factor(scale);
    return k <= 1 ? 1 : int(std::ceil(k));
}

SDL_Rect logo_rect(float scale)
{
    const int d = int(LOGO_HEIGHT_SHOWN * scale + 0.5f);
    return {int(LAYOUT_MARGIN * scale), int((HEADING_BAND_HEIGHT * scale - float(d)) / 2),
            int(LOGO_WIDTH * shown_factor(scale) + 0.5f), d};
}

namespace {

// A static texture of the bitmap with every pixel an f x f block, or nullptr.
SDL_Texture* make_logo_texture(int f)
{
    const int w = LOGO_WIDTH * f;
    const int h = LOGO_HEIGHT * f;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    // At factor 1 (every scale up to 1.66) the bitmap is the texture's pixels as they stand.
    std::vector<uint32_t> pixels;
    if (f > 1) {
        try {
            pixels.resize(size_t(w) * size_t(h));
        } catch (const std::bad_alloc&) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        for (int i = 0; i < h; i++)
            for (int j = 0; j < w; j++)
                pixels[size_t(i) * size_t(w) + size_t(j)] = logo_bitmap[(i / f) * LOGO_WIDTH + j / f];
    }
    if (SDL_UpdateTexture(texture, nullptr, f > 1 ? pixels.data() : logo_bitmap, w * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

bool draw_logo()
{
    const int f = logo_factor_for(ui_scale);
    if (f != logo_factor) {
        destroy_logo();
        logo_texture = make_logo_texture(f);
        if (!logo_texture) return false;
        logo_factor = f;
    }
    const SDL_Rect dst = logo_rect(ui_scale);
    SDL_RenderCopy(renderer, logo_texture, nullptr, &dst);
    return true;
}

void destroy_logo()
{
    if (logo_texture) SDL_DestroyTexture(logo_texture);
    logo_texture = nullptr;
    logo_factor = 0;
}

namespace {

// The painted part of the logo above its name, and the square it is centred on: square pixel
// (x, y) is logo pixel (x - dx, y - dy) inside the box, transparent outside it.
// Each row's painted columns are [row_left, row_right), empty when row_left >= row_right.
struct Badge {
    int left = LOGO_WIDTH, right = 0, top = LOGO_NAME_TOP, bottom = 0;
    int side = 0, dx = 0, dy = 0;
    int row_left[LOGO_NAME_TOP], row_right[LOGO_NAME_TOP];
};

Badge find_badge()
{
    Badge b;
    for (int y = 0; y < LOGO_NAME_TOP; y++) {
        b.row_left[y] = LOGO_WIDTH;
        b.row_right[y] = 0;
        for (int x = 0; x < LOGO_WIDTH; x++)
            if (logo_bitmap[y * LOGO_WIDTH + x] >> 24) {
                b.row_left[y] = std::min(b.row_left[y], x);
                b.row_right[y] = x + 1;
            }
        if (b.row_left[y] < b.row_right[y]) {
            b.left = std::min(b.left, b.row_left[y]);
            b.right = std::max(b.right, b.row_right[y]);
            b.top = std::min(b.top, y);
            b.bottom = y + 1;
        }
    }
    if (b.right <= b.left) return Badge{};
    b.side = std::max(b.right - b.left, b.bottom - b.top);
    b.dx = (b.side - (b.right - b.left)) / 2 - b.left;
    b.dy = (b.side - (b.bottom - b.top)) / 2 - b.top;
    return b;
}

// Along one axis, what each of `size` new pixels covers: the logo pixels inside [first, last)
// with their shares, in the order the square is read. Pixels outside the box are left out:
// they are transparent and lend nothing.
struct Cover {
    int index;
    double share;
};
struct Axis {
    std::vector<Cover> covers;
    std::vector<int> start;  // covers of new pixel o: start[o] up to start[o + 1]
};

Axis axis_covers(int size, int side, int offset, int first, int last)
{
    Axis axis;
    axis.start.reserve(size_t(size) + 1);
    const double step = double(side) / size;
    for (int o = 0; o < size; o++) {
        axis.start.push_back(int(axis.covers.size()));
        const double z0 = o * step, z1 = (o + 1) * step;
        for (int s = int(z0); s < std::min(side, int(z1) + 1); s++) {
            const double share = std::min(z1, double(s + 1)) - std::max(z0, double(s));
            const int index = s - offset;
            if (share > 0 && index >= first && index < last) axis.covers.push_back({index, share});
        }
    }
    axis.start.push_back(int(axis.covers.size()));
    return axis;
}

// Rounds half to even, as the icon tool does, so both make the same pixels.
uint32_t channel(double value) { return uint32_t(std::min(255.0, std::nearbyint(value))); }

}  // namespace

std::vector<uint32_t> emblem_icon(int size)
{
    static const Badge badge = find_badge();
    std::vector<uint32_t> out(size_t(std::max(size, 0)) * size_t(std::max(size, 0)), 0);
    if (badge.side == 0 || size <= 0) return out;
    // Each new pixel averages the area it covers, colours weighted by their alpha so that
    // transparent pixels lend no colour to the edge. The sums run in the same order, with
    // the same products, as a walk over every pixel of the square would, so the icon tool
    // and this make the same bytes.
    const Axis across = axis_covers(size, badge.side, badge.dx, badge.left, badge.right);
    const Axis down = axis_covers(size, badge.side, badge.dy, badge.top, badge.bottom);
    const double step = double(badge.side) / size;
    const double area = step * step;
    for (int oy = 0; oy < size; oy++) {
        const int first_row = down.start[size_t(oy)], end_row = down.start[size_t(oy) + 1];
        // The columns painted in any row this one covers: outside them a pixel stays clear.
        int painted_left = LOGO_WIDTH, painted_right = 0;
        for (int i = first_row; i < end_row; i++) {
            painted_left = std::min(painted_left, badge.row_left[down.covers[size_t(i)].index]);
            painted_right = std::max(painted_right, badge.row_right[down.covers[size_t(i)].index]);
        }
        for (int ox = 0; ox < size; ox++) {
            const int first_column = across.start[size_t(ox)], end_column = across.start[size_t(ox) + 1];
            if (first_column == end_column || across.covers[size_t(end_column) - 1].index < painted_left ||
                across.covers[size_t(first_column)].index >= painted_right)
                continue;
            double r = 0, g = 0, b = 0, a = 0;
            for (int i = first_row; i < end_row; i++) {
                const Cover& y = down.covers[size_t(i)];
                const uint32_t* row = logo_bitmap + y.index * LOGO_WIDTH;
                for (int j = first_column; j < end_column; j++) {
                    const Cover& x = across.covers[size_t(j)];
                    const uint32_t p = row[x.index];
                    if (!(p >> 24)) continue;
                    const double w = x.share * y.share * double(p >> 24);
                    r += double((p >> 16) & 0xff) * w;
                    g += double((p >> 8) & 0xff) * w;
                    b += double(p & 0xff) * w;
                    a += w;
                }
            }
            if (a <= 0) continue;
            out[size_t(oy) * size_t(size) + size_t(ox)] =
                channel(a / area) << 24 | channel(r / a) << 16 | channel(g / a) << 8 | channel(b / a);
        }
    }
    return out;
}

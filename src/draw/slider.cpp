// A percentage row's slider: track, filled part, knob and value text.
#include "draw/number_format.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/render_context.h"
#include "draw/row_widgets.h"
#include "draw/text_layout.h"
#include "screen/hit_regions.h"
#include "screen/rows.h"

void draw_slider(int r, const Row& row, float x, float y, float w, float h, bool selected)
{
    const float s = ui_scale;
    const int v = setting_value(settings, row.code);
    char text[SLIDER_TEXT_SIZE];
    format_number_value(row, v, text, sizeof text);
    // The track is the widget width less the room left for the value text, which starts
    // SLIDER_TEXT_GAP past the track's end.
    const float track = w - SLIDER_TEXT_ROOM * s;
    const float cy = y + h / 2;

    // Values beyond the range sit at the nearest end.
    float f = row.max > row.min ? float(v - row.min) / float(row.max - row.min) : 0.0f;
    if (f < 0) f = 0;
    if (f > 1) f = 1;

    const float half_track = SLIDER_TRACK_HEIGHT * s / 2;
    fill_rect(x, cy - half_track, track, SLIDER_TRACK_HEIGHT * s, COLOR_LINE);
    fill_rect(x, cy - half_track, f * track, SLIDER_TRACK_HEIGHT * s, selected ? COLOR_ACCENT : COLOR_DIM);
    // The knob is centred on the end of the filled part.
    fill_rect(x + f * track - SLIDER_KNOB_WIDTH * s / 2, cy - SLIDER_KNOB_HEIGHT * s / 2, SLIDER_KNOB_WIDTH * s,
              SLIDER_KNOB_HEIGHT * s, selected ? COLOR_BRIGHT : COLOR_DIM);
    draw_text(font_body, x + track + SLIDER_TEXT_GAP * s, y + (h - font_body.line_height) / 2, text, COLOR_BRIGHT);

    // The hit region reaches SLIDER_GRIP past both ends of the track, so the smallest and largest
    // values can still be grabbed at the edges.
    add_hit_region(x - SLIDER_GRIP * s, y, track + 2 * SLIDER_GRIP * s, h, HIT_SLIDER, r, 0);
}

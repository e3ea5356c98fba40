// Case-blind, number-aware name order.
#include "screen/natural_order.h"

#include <cstddef>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// ASCII letters only: a byte of a longer character keeps its value.
unsigned char folded(char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// Compares the digit runs starting at a[i] and b[j], leaving i and j after them: by value,
// as long as they are (leading zeros aside), then digit by digit.
int compare_numbers(const std::string& a, size_t& i, const std::string& b, size_t& j)
{
    while (i < a.size() && a[i] == '0' && i + 1 < a.size() && is_digit(a[i + 1])) i++;
    while (j < b.size() && b[j] == '0' && j + 1 < b.size() && is_digit(b[j + 1])) j++;
    size_t a_end = i, b_end = j;
    while (a_end < a.size() && is_digit(a[a_end])) a_end++;
    while (b_end < b.size() && is_digit(b[b_end])) b_end++;
    int result = 0;
    if (a_end - i != b_end - j) {
        result = a_end - i < b_end - j ? -1 : 1;
    } else {
        for (size_t k = 0; k < a_end - i && result == 0; k++)
            if (a[i + k] != b[j + k]) result = a[i + k] < b[j + k] ? -1 : 1;
    }
    i = a_end;
    j = b_end;
    return result;
}

}  // namespace

bool natural_less(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (is_digit(a[i]) && is_digit(b[j])) {
            if (int order = compare_numbers(a, i, b, j); order != 0) return order < 0;
            continue;
        }
        const unsigned char x = folded(a[i]), y = folded(b[j]);
        if (x != y) return x < y;
        i++;
        j++;
    }
    if ((i < a.size()) != (j < b.size())) return j < b.size();
    return a < b;
}

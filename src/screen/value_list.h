// The values a choice or stepped-number row offers, in the order it offers them.
#pragma once

#include "screen/rows.h"

#include <cstdint>

constexpr int MAX_VALUE_LIST = 64;

struct ValueList {
    int32_t values[MAX_VALUE_LIST];
    int count;  // 0: the row has no list (sliders, paths, bindings, headings)
};

// Starting Level lists off, the numbered levels, the credits, then the bonus rooms (see
// config/levels.h); other stepped numbers run min, min + step, ... up to max, at most 64 values.
ValueList value_list(const Row& row);
// The index of the first entry equal to value, or -1.
int value_index(const ValueList& list, int value);

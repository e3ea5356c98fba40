// What the fuzz targets hold a settings record to: every value within its range, every
// binding list well formed, and two records compared field by field.
#pragma once

#include "config/settings.h"

#include <cstdint>
#include <string>
#include <vector>

// A flag or a number of the record with its range from the settings table; exactly one of
// flag and number is set.
struct NumberField {
    std::string name;  // section.key
    uint8_t* flag;
    int32_t* number;
    int32_t lowest, highest;
};

// Every flag and number of the record, the cheats among them.
std::vector<NumberField> number_fields(Settings& s);

// The first value out of its range or list out of shape, described; empty when all hold.
std::string settings_fault(const Settings& s);

// The first field where the two records differ (the file's path and the count of bad lines
// aside), described with both values; empty when they are equal.
std::string settings_difference(const Settings& a, const Settings& b);

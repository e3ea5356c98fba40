// The text of a number row's value: a level with its title, a window size, or a percentage.
#pragma once

#include <cstddef>

struct Row;

constexpr int GAME_WIDTH = 512;  // the game's window at 1x
constexpr int GAME_HEIGHT = 480;

void format_number_value(const Row& row, int value, char* out, size_t size);

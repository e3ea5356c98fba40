// The game's level numbering: the 56 levels a new game can start on, which of them are played
// in order, which is the credits and which are bonus rooms, and their titles (assets/).
#pragma once

constexpr int LEVEL_OFF = -1;            // the starting level that means none
constexpr int LEVEL_COUNT = 56;          // levels 0 .. LEVEL_COUNT - 1
constexpr int LEVEL_LAST_NUMBERED = 48;  // 1..48 are played in order
constexpr int LEVEL_CREDITS = 49;        // the rest, 0 and 50..55, are bonus rooms

enum LevelKind { LEVEL_KIND_NONE, LEVEL_KIND_NUMBERED, LEVEL_KIND_CREDITS, LEVEL_KIND_BONUS_ROOM };

constexpr LevelKind level_kind(int level)
{
    if (level < 0 || level >= LEVEL_COUNT) return LEVEL_KIND_NONE;
    if (level >= 1 && level <= LEVEL_LAST_NUMBERED) return LEVEL_KIND_NUMBERED;
    return level == LEVEL_CREDITS ? LEVEL_KIND_CREDITS : LEVEL_KIND_BONUS_ROOM;
}

// Indexed by level number.
extern const char* const level_titles[LEVEL_COUNT];

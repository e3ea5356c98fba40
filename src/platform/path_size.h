// The size of a path's buffer, shared by every layer that holds a path: at most 1023
// characters and the NUL. A longer path is refused or cut where it comes in.
#pragma once

constexpr int PATH_SIZE = 1024;

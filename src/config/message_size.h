// The size of a message for the status line, which loading and saving the file fill as
// the screen does: at most 1151 characters and the NUL; a longer message is cut.
#pragma once

constexpr int STATUS_MESSAGE_SIZE = 1152;

// Putting a saved file in place on Windows: ReplaceFile, retried while a scanner or an indexer
// holds the new file for a moment, and what its failures leave behind mended, never deleted.
#pragma once
#ifdef _WIN32

#include <string>

// ReplaceFileA's shape: the file to replace, its replacement, where the old one goes; nonzero
// on success, else the reason in GetLastError. Tests hand in their own to play its failures.
using ReplaceCall = int (*)(const char* target, const char* replacement, const char* backup);

struct ReplaceOutcome {
    bool replaced = false;
    unsigned long error = 0;     // why not
    bool keep_new_file = false;  // the new text exists only in the replacement now: never delete it
    std::string old_file_at;     // where the old file went, when it is no longer at target
};

// Replaces target by replacement through replace, with a backup name of its own that is removed
// again on success. Access denied and sharing violations are tried again a few times, briefly.
// When replace says it could not move the replacement (1176) and target is gone, the
// replacement is moved into place; when the old file was moved away and the new one could not
// follow (1177), the new one is moved into place, else the old one back, else the outcome says
// where the old file is.
ReplaceOutcome replace_file_mended(const std::string& target, const std::string& replacement, ReplaceCall replace);

#endif

// How a fuzz target says what failed. The fuzzer may close the program's own standard
// streams (tools/fuzz does, to silence the reader's reports and the press list's errors), so
// the message goes to a copy of standard error taken at start.
#pragma once

#include <string>

// In LLVMFuzzerInitialize, before the fuzzer closes anything.
void keep_failure_stream();

// Prints the message on the kept stream and aborts, which the fuzzer reports with the input.
[[noreturn]] void fuzz_failure(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The text in quotes, with every byte outside printable ASCII (and the backslash) as \xNN.
std::string printable(const std::string& text);

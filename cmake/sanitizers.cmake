# The sanitizer build (tools/test-sanitizers, folder build-asan): AddressSanitizer and
# UndefinedBehaviorSanitizer on every program, stopping at the first report, so a memory
# error or undefined behaviour anywhere fails the tests. Built with clang, the same build
# holds the libFuzzer targets of fuzz/: the launcher's code and the fuzz targets carry the
# fuzzer's coverage instrumentation (QUEL_FUZZ_COVERAGE; the sanitizer runtime stands in for
# the fuzzer where no fuzzer is linked), the test programs' own code does not (it would only
# slow their build), and the fuzzer's driver goes into the fuzz targets only.
option(QUEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(QUEL_FUZZ OFF)
set(QUEL_FUZZ_COVERAGE "")
if(QUEL_SANITIZE)
  set(QUEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QUEL_SANITIZER_FLAGS})
  add_link_options(${QUEL_SANITIZER_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(QUEL_FUZZ ON)
    set(QUEL_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
    # Optimised enough for the checks to run at a fair speed, with line numbers in reports,
    # and a good deal quicker to build than full optimisation and debug information.
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
  endif()
endif()

#pragma once
// Every test that starts a thread runs under ThreadSanitizer too: the test binaries count the
// threads a test starts (test_main.cpp) and fail a test that started one unless
// tests/tsan_tests.txt, the list scripts/test-extra.sh runs under ThreadSanitizer, names it.

#include <istream>
#include <string>

namespace aq::test_support {

// Threads this process has started so far, or -1 in a sanitizer build, whose runtime starts
// threads its own way and is not counted.
long ThreadsStarted();

// A line of the list that names tests which start threads but are not run under ThreadSanitizer.
inline constexpr const char* kLeftOut = "left out: ";

// Whether `list` (lines "BINARY" or "BINARY:GTEST_FILTER", # for a comment, each line run or
// left out) names the test `test` ("Suite.Name") of `binary`.
bool ListedFor(std::istream& list, const std::string& binary, const std::string& test);

}  // namespace aq::test_support

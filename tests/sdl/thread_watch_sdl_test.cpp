// A thread a shared library starts is counted too, so the check of tests/tsan_tests.txt sees
// SDL's audio and the picture loaders' threads (tests/support/thread_watch.hpp).

#include <gtest/gtest.h>

#include <SDL.h>

#include "support/thread_watch.hpp"

namespace aq::test_support {
namespace {

TEST(ThreadWatch, SeesAThreadSdlStarts) {
    if (ThreadsStarted() < 0) {
        GTEST_SKIP() << "NOT RUN: a sanitizer build does not count threads";
    }
    const long before = ThreadsStarted();
    SDL_Thread* thread = SDL_CreateThread([](void*) { return 0; }, "watched", nullptr);
    ASSERT_NE(thread, nullptr) << SDL_GetError();
    SDL_WaitThread(thread, nullptr);
    EXPECT_EQ(ThreadsStarted(), before + 1);
}

}  // namespace
}  // namespace aq::test_support

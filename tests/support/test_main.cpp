// The main of every test binary: GoogleTest's own, plus the check that a test which starts a
// thread is one that the ThreadSanitizer stage runs (thread_watch.hpp).

#include <fnmatch.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/thread_watch.hpp"

#ifdef AQ_WATCH_THREADS
#include <dlfcn.h>
#include <pthread.h>

namespace {
std::atomic<long> threadsStarted{0};
}

// Every thread of the process starts here, whether std::thread, SDL or a library asked for it:
// the executable's definition comes before the C library's for every shared library too.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (real == nullptr) {
        return EAGAIN;
    }
    threadsStarted.fetch_add(1);
    return real(thread, attr, start, arg);
}
#endif

namespace aq::test_support {

long ThreadsStarted() {
#ifdef AQ_WATCH_THREADS
    return threadsStarted.load();
#else
    return -1;
#endif
}

namespace {

// GoogleTest's filter: patterns split by ':', those after a '-' leave tests out.
bool Matches(const std::string& patterns, const std::string& test) {
    std::istringstream in(patterns);
    for (std::string p; std::getline(in, p, ':');) {
        if (!p.empty() && fnmatch(p.c_str(), test.c_str(), 0) == 0) {
            return true;
        }
    }
    return false;
}

bool FilterTakes(const std::string& filter, const std::string& test) {
    const std::size_t minus = filter.find('-');
    const std::string positive = filter.substr(0, minus);
    if (!(positive.empty() ? true : Matches(positive, test))) {
        return false;
    }
    return minus == std::string::npos || !Matches(filter.substr(minus + 1), test);
}

class ThreadWatch : public ::testing::EmptyTestEventListener {
  public:
    explicit ThreadWatch(std::string binary) : binary_(std::move(binary)) {}

    void OnTestStart(const ::testing::TestInfo&) override { before_ = ThreadsStarted(); }

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const long started = ThreadsStarted() - before_;
        if (started <= 0) {
            return;
        }
        const std::string test = std::string(info.test_suite_name()) + "." + info.name();
        const std::string listPath = std::string(AQ_SOURCE_DIR) + "/tests/tsan_tests.txt";
        std::ifstream list(listPath);
        if (!ListedFor(list, binary_, test)) {
            ADD_FAILURE() << test << " started " << started
                          << " thread(s) but ThreadSanitizer does not run it: add it to "
                          << listPath << " (under " << binary_ << ")";
        }
    }

  private:
    std::string binary_;
    long before_ = 0;
};

}  // namespace

bool ListedFor(std::istream& list, const std::string& binary, const std::string& test) {
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind(kLeftOut, 0) == 0) {
            line.erase(0, std::string(kLeftOut).size());
        }
        const std::size_t colon = line.find(':');
        if (line.substr(0, colon) == binary &&
            FilterTakes(colon == std::string::npos ? "*" : line.substr(colon + 1), test)) {
            return true;
        }
    }
    return false;
}

}  // namespace aq::test_support

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Appended after the printer: GoogleTest tells the listeners of a test's end in reverse, so
    // a failure this one adds is printed with its test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new aq::test_support::ThreadWatch(
        std::filesystem::read_symlink("/proc/self/exe").filename().string()));
    return RUN_ALL_TESTS();
}

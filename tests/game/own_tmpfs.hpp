#pragma once
// Runs a test again in a child process of its own, with a small tmpfs mounted in a mount
// namespace of its own (root, or a user namespace), so it can fill a disk, grow it or make it
// read-only. The parent waits for the child and passes on its outcome; where no tmpfs can be
// mounted the test is skipped with a loud line, never passed.

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace aq::testing_tmpfs {

inline constexpr const char* kChildVariable = "AQ_OWN_TMPFS";
inline constexpr int kCannotMount = 77;

inline bool EnterOwnMountNamespace() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// In the child: the mount point, with a tmpfs of `options` mounted on it. In the parent:
// nullopt, after running the child and passing on its outcome (the caller then returns).
inline std::optional<std::filesystem::path> InOwnTmpfs(const char* options) {
    if (const char* child = std::getenv(kChildVariable)) {
        const std::filesystem::path mountPoint = child;
        if (!EnterOwnMountNamespace() ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options) != 0) {
            std::fprintf(stderr, "cannot mount a tmpfs at %s: %s\n", mountPoint.c_str(),
                         std::strerror(errno));
            std::fflush(stderr);
            _exit(kCannotMount);
        }
        return mountPoint;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "aq-tmpfs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
        return std::nullopt;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kChildVariable, pattern.c_str(), 1);
        execl("/proc/self/exe", "own_tmpfs_child", filter.c_str(), "--gtest_brief=1",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    const bool waited = pid > 0 && waitpid(pid, &status, 0) == pid;
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (!waited) {
        ADD_FAILURE() << "the child run could not be started";
    } else if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the child run was killed by signal " << WTERMSIG(status);
    } else if (WEXITSTATUS(status) == kCannotMount) {
        // GTEST_SKIP without its return: marks the test skipped, never passed.
        GTEST_MESSAGE_("NOT RUN: this test needs root or user namespaces to mount a small tmpfs, "
                       "and neither is available here",
                       ::testing::TestPartResult::kSkip);
    } else if (WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child run failed; its output is above";
    }
    return std::nullopt;
}

// Writes to `file` until the disk refuses.
inline void FillDisk(const std::filesystem::path& file) {
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

}  // namespace aq::testing_tmpfs

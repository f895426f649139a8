/*
 * Starts the command-line program from AQ_BINARY_DIR with the given arguments, waits for it to end
 * and returns what it produced. Output goes to two temporary files instead of pipes, so the child
 * cannot block on a full pipe while the parent waits for it.
 */
#pragma once
// Runs the built aqueduct-cli and captures its exit code, stdout and stderr.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace aq::testing_cli {

struct CliResult {
    // Stays -1 when the program could not be started.
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline CliResult RunCli(const std::vector<std::string>& args) {
    const std::string binary = std::string(AQ_BINARY_DIR) + "/aqueduct-cli";
    char outPath[] = "/tmp/aq-cli-out-XXXXXX";
    char errPath[] = "/tmp/aq-cli-err-XXXXXX";
    const int outFd = mkstemp(outPath);
    const int errFd = mkstemp(errPath);
    std::vector<char*> argv;
    // The entries point into binary and args without copying, so both must stay unchanged until
    // the spawn. The closing nullptr marks the end of the list.
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    CliResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A signal is reported as 128 plus its number, as shells do: signal 11 gives 139.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
        result.err = "could not start " + binary;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    result.out = ReadFile(outPath);
    // Appends, so that a message about a failed start is kept.
    result.err += ReadFile(errPath);
    unlink(outPath);
    unlink(errPath);
    return result;
}

}  // namespace aq::testing_cli

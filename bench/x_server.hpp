#pragma once
// An X server for the benchmarks that need a real window: the display already set, or an Xvfb
// started once on the first free display number and stopped at exit.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace aq::bench {

// An X server for the whole run, started on the first free display number.
class XServer {
  public:
    static XServer& Instance() {
        static XServer server;
        return server;
    }
    bool ready() const { return ready_; }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    XServer() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            ready_ = true;
            return;
        }
        for (int n = 90; n < 120 && !ready_; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                continue;
            }
            const std::string display = ":" + std::to_string(n);
            std::vector<std::string> args = {"Xvfb",         display,     "-screen", "0",
                                             "1400x2500x24", "-nolisten", "tcp"};
            std::vector<char*> argv;
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
                pid_ = -1;
                return;
            }
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ready_ = std::filesystem::exists(socket);
            if (ready_) {
                setenv("DISPLAY", display.c_str(), 1);
            }
        }
    }
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace aq::bench

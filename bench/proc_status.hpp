#pragma once
// A field of a process's /proc status file, for the benchmarks that watch another process.

#include <filesystem>
#include <fstream>
#include <string>

namespace aq::bench {

// The field in its own unit (kB for memory), 0 when absent.
inline long ProcStatusField(const std::filesystem::path& status, const std::string& name) {
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return 0;
}

}  // namespace aq::bench

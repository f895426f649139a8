#pragma once
// The diagnostic log file (aqueduct.log in the data folder): one line per Log call, written
// straight through so the last lines before a crash are on disk. The previous run's file is
// kept beside it as aqueduct.log.1.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/log.hpp"

namespace aq {

class FileLogSink : public LogSink {
  public:
    static constexpr const char* kFileName = "aqueduct.log";
    // One run's log is bounded: a normal run writes a few kilobytes, so past this a loop or a
    // damaged input is flooding it, and the rest of the run's lines are dropped (said once).
    static constexpr std::size_t kMaxRunBytes = 4 * 1024 * 1024;

    // Starts a fresh file at `path` and registers the sink with the log. nullptr, with the
    // reason in `error`, when the file cannot be created.
    static std::unique_ptr<FileLogSink> Open(const std::filesystem::path& path,
                                             std::string* error = nullptr);

    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void Write(std::string_view line) override;
    const std::filesystem::path& path() const { return path_; }

  private:
    FileLogSink(std::filesystem::path path, int fd);

    std::filesystem::path path_;
    int fd_;
    std::size_t written_ = 0;
};

}  // namespace aq

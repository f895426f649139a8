#include "platform/device/file_log_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/base/regular_file.hpp"

namespace aq {
namespace {

// Writes all of `data`, going on after a partial write or an interrupted call.
void WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;  // Nowhere to report a failing log.
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::unique_ptr<FileLogSink> FileLogSink::Open(const std::filesystem::path& path,
                                               std::string* error) {
    std::error_code ec;
    std::string notRotated;
    // symlink_status: a link (even a dangling one) is moved as the name it is, never followed.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        std::filesystem::rename(path, path.string() + ".1", ec);
        if (ec) {
            // The previous run's log is what someone may be looking for: append rather than
            // truncate it.
            notRotated = "log: could not keep the previous log as " + path.string() + ".1 (" +
                         ec.message() + "); this run's lines follow it";
        }
    }
    const int truncate = notRotated.empty() ? O_TRUNC : 0;
    std::string why;
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | truncate | O_APPEND, 0600, &why);
    if (fd < 0) {
        if (error != nullptr) {
            *error = "cannot write log file " + path.string() + ": " + why;
        }
        return nullptr;
    }
    std::unique_ptr<FileLogSink> sink(new FileLogSink(path, fd));
    if (!notRotated.empty()) {
        sink->Write(notRotated);
    }
    AddLogSink(sink.get());
    return sink;
}

FileLogSink::FileLogSink(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

FileLogSink::~FileLogSink() {
    RemoveLogSink(this);
    ::close(fd_);
}

void FileLogSink::Write(std::string_view line) {
    if (written_ > kMaxRunBytes) {
        return;
    }
    std::string data(line);
    data += '\n';
    written_ += data.size();
    if (written_ > kMaxRunBytes) {
        data = "log: this run's log reached " + std::to_string(kMaxRunBytes) +
               " bytes; its later lines are dropped\n";
    }
    WriteAll(fd_, data);
}

}  // namespace aq

#include "platform/sim/analytics_file_sink.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/base/log.hpp"
#include "platform/base/regular_file.hpp"

namespace aq {
namespace {

// Length of the valid UTF-8 sequence that starts at text[i], or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the first continuation byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

AnalyticsFileSink::AnalyticsFileSink(const std::filesystem::path& folder, off_t rotateBytes)
    : path_(folder / kFileName), rotateBytes_(rotateBytes) {
    if (!OpenFile()) {
        return;
    }
    // A run that ended mid-line left a fragment: cut it off, so every line is a whole event.
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    const off_t whole = size > 0 ? EndOfLastLine(size) : 0;
    if (whole >= 0 && whole < size && ::ftruncate(fd_, whole) == 0) {
        Log("Analytics: cut " + std::to_string(size - whole) + " bytes of an unfinished line off " +
            path_.string());
    }
}

bool AnalyticsFileSink::OpenFile() {
    // Read and write: the fragment check reads the file through the same descriptor, so what
    // is cut is what was read.
    std::string why;
    fd_ = OpenRegularFile(path_, O_RDWR | O_APPEND | O_CREAT, 0600, &why);
    if (fd_ < 0) {
        Log("Analytics events cannot be written to " + path_.string() + ": " + why);
        return false;
    }
    return true;
}

bool AnalyticsFileSink::Rotate() {
    std::error_code ec;
    const std::filesystem::path kept = path_.string() + ".1";
    std::filesystem::rename(path_, kept, ec);
    if (ec) {
        if (!rotateFailed_) {
            rotateFailed_ = true;
            Log("Analytics: " + path_.string() + " reached " + std::to_string(rotateBytes_) +
                " bytes and could not be moved to " + kept.string() + " (" + ec.message() +
                "); events are dropped until it can");
        }
        return false;
    }
    rotateFailed_ = false;
    ::close(fd_);
    return OpenFile();
}

off_t AnalyticsFileSink::EndOfLastLine(off_t size) const {
    char buffer[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start =
            end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t got = ::pread(fd_, buffer, static_cast<std::size_t>(end - start), start);
        if (got != end - start) {
            return -1;
        }
        const void* lf = ::memrchr(buffer, '\n', static_cast<std::size_t>(got));
        if (lf != nullptr) {
            return start + (static_cast<const char*>(lf) - buffer) + 1;
        }
        end = start;
    }
    return 0;
}

AnalyticsFileSink::~AnalyticsFileSink() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void AnalyticsFileSink::ReportEvent(std::string_view eventName, const AnalyticsParams& params) {
    if (fd_ < 0) {
        return;
    }
    std::string line = EventLine(std::chrono::system_clock::now(), eventName, params);
    line += '\n';
    off_t lineStart = ::lseek(fd_, 0, SEEK_END);
    // Rotated between lines, so both files only ever hold whole events; a line longer than the
    // whole bound still goes into a file of its own.
    if (lineStart > 0 && lineStart + static_cast<off_t>(line.size()) > rotateBytes_) {
        if (!Rotate() || fd_ < 0) {
            return;
        }
        lineStart = 0;
    }
    if (WriteAll(line)) {
        writeFailed_ = false;
        return;
    }
    const int error = errno;
    // Part of the line may have gone in: take it back, so the next line stands alone.
    if (lineStart >= 0) {
        while (::ftruncate(fd_, lineStart) != 0 && errno == EINTR) {
        }
    }
    if (!writeFailed_) {
        // Once per run of failures, not once per event.
        writeFailed_ = true;
        Log("Analytics event not written to " + path_.string() + ": " + std::strerror(error));
    }
}

bool AnalyticsFileSink::WriteAll(std::string_view bytes) {
    // The descriptor is unbuffered: what write() accepted is the kernel's, crash or not.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string AnalyticsFileSink::EventLine(std::chrono::system_clock::time_point time,
                                         std::string_view eventName,
                                         const AnalyticsParams& params) {
    std::string line = "{\"time\":";
    line += JsonString(TimeText(time));
    line += ",\"event\":";
    line += JsonString(eventName);
    line += ",\"params\":[";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) {
            line += ',';
        }
        first = false;
        line += '[';
        line += JsonString(key);
        line += ',';
        line += JsonString(value);
        line += ']';
    }
    line += "]}";
    return line;
}

std::string AnalyticsFileSink::TimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
    auto seconds = floor<std::chrono::seconds>(sinceEpoch);
    const auto millis = (sinceEpoch - seconds).count();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    ::gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string AnalyticsFileSink::JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0x0F];
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                } else if (const std::size_t n = Utf8SequenceLength(text, i); n > 0) {
                    out.append(text.substr(i, n));
                    i += n;
                    continue;
                } else {
                    out += "\\ufffd";
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace aq

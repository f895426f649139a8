#include "platform/sim/analytics_file_sink.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/base/log.hpp"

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

AnalyticsFileSink::AnalyticsFileSink(const std::filesystem::path& folder)
    : path_(folder / kFileName) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Log("Analytics events cannot be written to " + path_.string() + ": " +
            std::strerror(errno));
        return;
    }
    // A run that ended mid-line left a fragment; end it so the next line stands alone.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && info.st_size > 0) {
        const int reader = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (reader >= 0) {
            char last = '\n';
            if (::pread(reader, &last, 1, info.st_size - 1) == 1 && last != '\n') {
                WriteAll("\n");
            }
            ::close(reader);
        }
    }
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
    if (WriteAll(line)) {
        writeFailed_ = false;
    } else if (!writeFailed_) {
        // Once per run of failures, not once per event.
        writeFailed_ = true;
        Log("Analytics event not written to " + path_.string() + ": " + std::strerror(errno));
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

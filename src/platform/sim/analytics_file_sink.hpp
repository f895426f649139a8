#pragma once
// The local stand-in for the analytics service: appends each event to events.jsonl in the
// data folder as one JSON object a line,
//   {"time":"2026-05-01T12:00:00.250Z","event":"...","params":[["key","value"],...]}
// in UTF-8 with the parameters in their reported order. Each line goes to the file in a
// single write as it is reported, so a crash loses at most the line being written. The file
// only ever holds whole lines: a write that stops short (a full disk) is cut back to the line
// start, and a fragment that a crash or power cut left at the end is cut off at the next open.
// A line that would take the file past 1 MiB first moves it to events.jsonl.1 (replacing the
// one before), so the two keep at most about 2 MiB of the latest events. The file is the
// player's own: it is created readable by its owner only, and a link, FIFO or other non-file
// in its place is refused rather than followed or waited on.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/analytics_service.hpp"

namespace aq {

class AnalyticsFileSink : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "events.jsonl";
    // Where the file is rotated: about ten thousand events, far more than a player's session.
    static constexpr off_t kRotateBytes = off_t{1} << 20;

    // Opens (or creates) events.jsonl in `folder`, which must exist. When it cannot be
    // opened the log says so once and events are dropped. `rotateBytes` is for tests.
    explicit AnalyticsFileSink(const std::filesystem::path& folder,
                               off_t rotateBytes = kRotateBytes);
    ~AnalyticsFileSink() override;
    AnalyticsFileSink(const AnalyticsFileSink&) = delete;
    AnalyticsFileSink& operator=(const AnalyticsFileSink&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }

    void ReportEvent(std::string_view eventName, const AnalyticsParams& params) override;

    // One event's line, without the line end.
    static std::string EventLine(std::chrono::system_clock::time_point time,
                                 std::string_view eventName, const AnalyticsParams& params);
    // UTC with milliseconds: 2026-05-01T12:00:00.250Z.
    static std::string TimeText(std::chrono::system_clock::time_point time);
    // `text` as a quoted JSON string. Quotes, backslashes and control characters are escaped;
    // valid UTF-8 is kept as it is; a byte that is not part of valid UTF-8 becomes U+FFFD,
    // so every line is valid UTF-8 whatever a caller passed.
    static std::string JsonString(std::string_view text);

  private:
    bool OpenFile();
    // Moves the full file to events.jsonl.1 and starts a new one; false (logged once) when
    // the move fails, and the event is dropped so the file stays bounded.
    bool Rotate();
    bool WriteAll(std::string_view bytes);
    // The offset just past the file's last line feed (0 when it has none); -1 when unreadable.
    off_t EndOfLastLine(off_t size) const;

    std::filesystem::path path_;
    off_t rotateBytes_;
    int fd_ = -1;
    bool writeFailed_ = false;
    bool rotateFailed_ = false;
};

}  // namespace aq

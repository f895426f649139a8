#pragma once
// The diagnostic log: plain English lines, no levels, never shown to the player.
// Lines go to every registered sink (the log file, stderr with --verbose, test recorders).
// Thread-safe: the ad service's consent handlers log from their own threads.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// Writes one line to every sink.
void Log(std::string_view line);

void AddLogSink(LogSink* sink);
void RemoveLogSink(LogSink* sink);

// Numbers in log lines use this text form: integers as decimals, floats in the shortest form
// that reads back to the same value (0.5, 12, -3.25).
std::string LogNumber(double value);
std::string LogNumber(float value);
std::string LogNumber(int value);

// One kind of warning that a bad input may repeat without end (a line per column of a table):
// the first few lines are logged as they come, the rest counted in one line at the end.
class RepeatedWarning {
  public:
    static constexpr std::size_t kShown = 3;
    // `summary` ends the count line: "Languages: 990000 more columns without a language name".
    explicit RepeatedWarning(std::string summary) : summary_(std::move(summary)) {}
    ~RepeatedWarning();
    RepeatedWarning(const RepeatedWarning&) = delete;
    RepeatedWarning& operator=(const RepeatedWarning&) = delete;
    void Add(std::string_view line);

  private:
    std::string summary_;
    std::size_t count_ = 0;
};

// Keeps every line in memory; for tests.
class RecordingLogSink : public LogSink {
  public:
    RecordingLogSink();
    ~RecordingLogSink() override;
    void Write(std::string_view line) override;
    std::vector<std::string> lines() const;
    bool Contains(std::string_view line) const;
    void Clear();

  private:
    mutable std::vector<std::string> lines_;
};

}  // namespace aq

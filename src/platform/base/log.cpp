#include "platform/base/log.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace aq {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

std::mutex& RecordMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

void Log(std::string_view line) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    for (LogSink* s : Sinks()) {
        s->Write(line);
    }
}

void AddLogSink(LogSink* sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sinks().push_back(sink);
}

void RemoveLogSink(LogSink* sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

namespace {

// The shortest text that reads back as the same number. A standard library without
// floating-point to_chars (the browser toolchain's) gets it by trying precisions in turn.
template <typename T>
std::string ShortestText(T value) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) {
        return "nan";
    }
    return std::string(buf, end);
#else
    if (value != value) {
        return "nan";
    }
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buf, nullptr)) == value) {
            break;
        }
    }
    return buf;
#endif
}

}  // namespace

std::string LogNumber(double value) {
    return ShortestText(value);
}

std::string LogNumber(float value) {
    return ShortestText(value);
}

std::string LogNumber(int value) {
    return std::to_string(value);
}

RepeatedWarning::~RepeatedWarning() {
    if (count_ > kShown) {
        Log(std::to_string(count_ - kShown) + " more: " + summary_);
    }
}

void RepeatedWarning::Add(std::string_view line) {
    if (++count_ <= kShown) {
        Log(line);
    }
}

RecordingLogSink::RecordingLogSink() {
    AddLogSink(this);
}
RecordingLogSink::~RecordingLogSink() {
    RemoveLogSink(this);
}

void RecordingLogSink::Write(std::string_view line) {
    std::lock_guard<std::mutex> lock(RecordMutex());
    lines_.emplace_back(line);
}

std::vector<std::string> RecordingLogSink::lines() const {
    std::lock_guard<std::mutex> lock(RecordMutex());
    return lines_;
}

bool RecordingLogSink::Contains(std::string_view line) const {
    std::lock_guard<std::mutex> lock(RecordMutex());
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void RecordingLogSink::Clear() {
    std::lock_guard<std::mutex> lock(RecordMutex());
    lines_.clear();
}

}  // namespace aq

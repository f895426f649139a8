#pragma once
// --verbose: every log line also on stderr.

#include <string_view>

#include "platform/base/log.hpp"

namespace aq {

class StderrLogSink : public LogSink {
  public:
    // Registers with the log for the sink's lifetime.
    StderrLogSink();
    ~StderrLogSink() override;
    StderrLogSink(const StderrLogSink&) = delete;
    StderrLogSink& operator=(const StderrLogSink&) = delete;

    void Write(std::string_view line) override;
};

}  // namespace aq

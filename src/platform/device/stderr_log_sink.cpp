#include "platform/device/stderr_log_sink.hpp"

#include <cstdio>
#include <string>

namespace aq {

StderrLogSink::StderrLogSink() {
    AddLogSink(this);
}

StderrLogSink::~StderrLogSink() {
    RemoveLogSink(this);
}

void StderrLogSink::Write(std::string_view line) {
    std::string data(line);
    data += '\n';
    // One call per line, so lines from different threads do not interleave.
    std::fwrite(data.data(), 1, data.size(), stderr);
}

}  // namespace aq

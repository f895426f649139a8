#pragma once
// How long a test waits for something that takes real time (a window to come up, a child
// process to end): a generous base stretched by AQ_TEST_TIME_SCALE (1 when unset). A loaded
// machine or a sanitizer build is several times slower; the scripts that run those set the
// factor, so a slow run still waits long enough instead of failing for the machine's load.

#include <chrono>
#include <cstdlib>

namespace aq::testing_time {

inline double Scale() {
    static const double scale = [] {
        const char* text = std::getenv("AQ_TEST_TIME_SCALE");
        const double value = text ? std::strtod(text, nullptr) : 1.0;
        return value >= 1.0 ? value : 1.0;
    }();
    return scale;
}

// `seconds` stretched by the factor.
inline double Scaled(double seconds) {
    return seconds * Scale();
}

inline std::chrono::steady_clock::duration ScaledDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(Scaled(seconds)));
}

// A point `seconds` (scaled) from now, to wait against by the clock rather than by counting
// the pauses between tries (each try takes time of its own on a busy machine).
inline std::chrono::steady_clock::time_point DeadlineIn(double seconds) {
    return std::chrono::steady_clock::now() + ScaledDuration(seconds);
}

}  // namespace aq::testing_time

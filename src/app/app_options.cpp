#include "app/app_options.hpp"

#include <charconv>
#include <optional>

namespace aq {

const char* AppUsage() {
    return "Usage: aqueduct [options]\n"
           "  --size WxH              window size in pixels (default 540x1080)\n"
           "  --safe-area T,B         keep T pixels at the top and B at the bottom clear of\n"
           "                          the interface, as on a phone with a notch\n"
           "  --data-dir DIR          keep saved progress and the log in DIR (default:\n"
           "                          progress in $XDG_DATA_HOME/aqueduct, the log in\n"
           "                          $XDG_STATE_HOME/aqueduct)\n"
           "  --lang NAME             interface language for this run: English, Russian,\n"
           "                          German, French, Spanish, Italian, Portuguese or\n"
           "                          Ukrainian, or a code such as de or pt_BR (default:\n"
           "                          LANGUAGE, else LC_ALL, LC_MESSAGES or LANG)\n"
           "  --print-urls            print links instead of opening them\n"
           "  --verbose               also write the diagnostic log to stderr\n"
           "  --renderer NAME         auto (default: the GPU when there is a graphics device,\n"
           "                          else drawing on the CPU), gpu or software\n"
           "  --demo                  show the drawing test scene instead of the game\n"
           "  --ads-fill F            the local ad service fills this share of requests\n"
           "                          (0 to 1; default from the scene file)\n"
           "  --help                  show this help\n"
           "  --version               show the version\n"
           "options take their value as --name VALUE or --name=VALUE\n"
           "for tests:\n"
           "  --frames N              quit after N frames\n"
           "  --screenshot-after S FILE\n"
           "                          save a PNG of the window S seconds after the first\n"
           "                          frame, then quit\n"
           "  --test-report FILE      after every change of screen, write one JSON line to\n"
           "                          FILE: the screen, the level, the usable buttons'\n"
           "                          centres and, during a level, each network tile's\n"
           "                          centre and the taps that put it back in place\n"
           "  --date YYYY-MM-DD       take this as today's date (the level of the day)\n"
           "Every option takes its value as --name V or --name=V; WxH may also be WXH, each\n"
           "side from 100 to 8192. -- ends the options. Bad arguments print one line on\n"
           "stderr and exit with code 2.\n";
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    const CommandLine line = ParseCommandLine(
        args, {.valued = {"--size", "--safe-area", "--data-dir", "--lang", "--renderer", "--frames",
                          "--test-report", "--tilt", "--date"},
               .flags = {"--help", "-h", "--version", "--print-urls", "--verbose", "--demo"},
               .pairs = {"--screenshot-after"}});
    if (!line.positional.empty()) {
        throw UsageError("unexpected argument " + line.positional.front() + "; see --help");
    }
    AppOptions o;
    const LaunchOptions launch = ReadLaunchOptions(line);
    o.size = launch.size;
    o.dataDir = launch.dataDir;
    o.language = launch.language;
    o.help = line.Has("--help") || line.Has("-h");
    o.version = line.Has("--version");
    o.printUrls = line.Has("--print-urls");
    o.verbose = line.Has("--verbose");
    o.demo = line.Has("--demo");
    if (line.Has("--safe-area")) {
        o.safeArea = ParseSafeArea(line.Required("--safe-area"));
    }
    if (line.Has("--renderer")) {
        o.renderer = line.Required("--renderer");
        if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software") {
            throw UsageError("--renderer must be auto, gpu or software, not \"" + o.renderer +
                             "\"");
        }
    }
    if (line.Has("--frames")) {
        const std::string& v = line.Required("--frames");
        uint64_t n = 0;
        const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
        if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n == 0) {
            throw UsageError("--frames must be a whole number above 0, not \"" + v + "\"");
        }
        o.frames = n;
    }
    if (line.Has("--tilt")) {
        o.tilt = ParseTilt(line.Required("--tilt"));
    }
    if (line.Has("--test-report")) {
        o.testReport = line.Required("--test-report");
        if (o.testReport.empty()) {
            throw UsageError("--test-report needs a file name");
        }
    }
    if (line.Has("--date")) {
        const std::string& v = line.Required("--date");
        o.date = ParseIsoDate(v);
        if (!o.date) {
            throw UsageError("--date must be a date as YYYY-MM-DD, not \"" + v + "\"");
        }
    }
    if (line.Has("--screenshot-after")) {
        const std::vector<std::string>& pair = line.values.find("--screenshot-after")->second;
        const std::string& v = pair[0];
        const std::optional<double> seconds = ParseDecimal(v);
        if (!seconds || *seconds < 0.0) {
            throw UsageError("--screenshot-after needs seconds (0 or more), not \"" + v + "\"");
        }
        o.screenshotAfter = *seconds;
        o.screenshotFile = pair[1];
    }
    CheckSafeArea(o.safeArea, o.size);
    return o;
}

}  // namespace aq

#include "app/app_options.hpp"

#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>

namespace aq {

const char* AppUsage() {
    return "usage: aqueduct [options]\n"
           "  --size WxH              window size in pixels (default 540x1080)\n"
           "  --safe-area T,B         keep T pixels at the top and B at the bottom clear of\n"
           "                          the interface, as on a phone with a notch\n"
           "  --data-dir DIR          keep saved progress and the log in DIR\n"
           "  --lang NAME             interface language for this run (English, Russian, ...)\n"
           "  --print-urls            print links instead of opening them\n"
           "  --verbose               also write the diagnostic log to stderr\n"
           "  --renderer NAME         auto (default: the GPU when there is a graphics device,\n"
           "                          else drawing on the CPU), gpu or software\n"
           "  --demo                  show the drawing test scene instead of the game\n"
           "  --ads-fill F            the local ad service fills this share of requests\n"
           "                          (0 to 1; default from the scene file)\n"
           "  --help                  show this help\n"
           "for tests:\n"
           "  --frames N              quit after N frames\n"
           "  --screenshot-after S FILE\n"
           "                          save a PNG of the window S seconds after the first\n"
           "                          frame, then quit\n"
           "  --test-report FILE      after every change of screen, write one JSON line to\n"
           "                          FILE: the screen, the level, the usable buttons'\n"
           "                          centres and, during a level, each network tile's\n"
           "                          centre and the taps that put it back in place\n";
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                throw std::invalid_argument(a + " needs a value");
            }
            return args[++i];
        };
        if (a.rfind("--", 0) == 0 && !seen.insert(a).second) {
            throw std::invalid_argument(a + " is given twice");
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--size") {
            o.size = ParseWindowSize(value());
        } else if (a == "--safe-area") {
            o.safeArea = ParseSafeArea(value());
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--lang") {
            o.language = value();
            if (o.language->empty()) {
                throw std::invalid_argument("--lang needs a language name");
            }
        } else if (a == "--print-urls") {
            o.printUrls = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--renderer") {
            o.renderer = value();
            if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software") {
                throw std::invalid_argument("--renderer must be auto, gpu or software, not \"" +
                                            o.renderer + "\"");
            }
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--frames") {
            const std::string& v = value();
            uint64_t n = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n == 0) {
                throw std::invalid_argument("--frames must be a whole number above 0, not \"" + v +
                                            "\"");
            }
            o.frames = n;
        } else if (a == "--tilt") {
            o.tilt = ParseTilt(value());
        } else if (a == "--test-report") {
            o.testReport = value();
            if (o.testReport.empty()) {
                throw std::invalid_argument("--test-report needs a file name");
            }
        } else if (a == "--screenshot-after") {
            const std::string& v = value();
            double s = -1.0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(s) ||
                s < 0.0) {
                throw std::invalid_argument("--screenshot-after needs seconds (0 or more), not \"" +
                                            v + "\"");
            }
            o.screenshotAfter = s;
            o.screenshotFile = value();
        } else {
            throw std::invalid_argument("unknown argument " + a + "; see --help");
        }
    }
    CheckSafeArea(o.safeArea, o.size);
    return o;
}

}  // namespace aq

#include "platform/sdl/svg_transform.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/sdl/svg_numbers.hpp"

namespace aq {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

bool ParseSvgTransform(std::string_view list, SvgMatrix& out) {
    out = {};
    std::size_t i = 0;
    for (;;) {
        while (i < list.size() && (IsSpace(list[i]) || list[i] == ',')) {
            ++i;
        }
        if (i == list.size()) {
            return true;
        }
        std::size_t nameEnd = i;
        while (nameEnd < list.size() && std::isalpha(static_cast<unsigned char>(list[nameEnd]))) {
            ++nameEnd;
        }
        const std::string_view name = list.substr(i, nameEnd - i);
        std::size_t open = nameEnd;
        while (open < list.size() && IsSpace(list[open])) {
            ++open;
        }
        const std::size_t close = list.find(')', open);
        if (open == list.size() || list[open] != '(' || close == std::string_view::npos) {
            return false;
        }
        const std::string_view args = list.substr(open + 1, close - open - 1);
        if (args.find_first_not_of("0123456789.+-eE \t\r\n,") != std::string_view::npos) {
            return false;
        }
        double v[7] = {0, 0, 0, 0, 0, 0, 0};
        int n = 0;
        ForEachSvgNumber(args, [&](double x) {
            v[std::min(n++, 6)] = x;
            return true;
        });
        constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
        SvgMatrix t;
        if (name == "matrix" && n == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            t.e = v[0];
            t.f = v[1];
        } else if (name == "scale" && (n == 1 || n == 2)) {
            t.a = v[0];
            t.d = n == 2 ? v[1] : v[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double r = v[0] * kRadiansPerDegree;
            const SvgMatrix turn = {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            t = Compose(Compose(SvgMatrix{1, 0, 0, 1, v[1], v[2]}, turn),
                        SvgMatrix{1, 0, 0, 1, -v[1], -v[2]});
        } else if (name == "skewX" && n == 1) {
            t.c = std::tan(v[0] * kRadiansPerDegree);
        } else if (name == "skewY" && n == 1) {
            t.b = std::tan(v[0] * kRadiansPerDegree);
        } else {
            return false;
        }
        out = Compose(out, t);
        i = close + 1;
    }
}

}  // namespace aq

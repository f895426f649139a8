#pragma once
// The transforms of an SVG picture as matrices, read as the rasteriser reads them.

#include <string_view>

namespace aq {

// x' = a x + c y + e, y' = b x + d y + f.
struct SvgMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// `inner` applied first, then `outer`.
inline SvgMatrix Compose(const SvgMatrix& outer, const SvgMatrix& inner) {
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.e + outer.c * inner.f + outer.e,
            outer.b * inner.e + outer.d * inner.f + outer.f};
}

// The transform list of a "transform" or "gradientTransform" value as one matrix; false unless
// it is a list of the six transform functions, each with a count of numbers it takes (the
// rasteriser takes a function's name anywhere in the text, and with too few numbers it
// applies a matrix it never filled).
bool ParseSvgTransform(std::string_view list, SvgMatrix& out);

}  // namespace aq

#pragma once
// How a colour looks with a colour-vision deficiency: the full-severity simulation matrices of
// Machado, Oliveira and Fernandes (2009), applied to linear RGB. For checking that what the game
// tells by colour also reads for the one man in twelve who sees red and green alike. Greyscale
// keeps the luminance alone (no colour at all).

#include <array>
#include <optional>
#include <string_view>

namespace aq {

enum class ColourVision { Normal, Deuteranopia, Protanopia, Tritanopia, Greyscale };

using VisionMatrix = std::array<std::array<double, 3>, 3>;

constexpr VisionMatrix MatrixOf(ColourVision vision) {
    switch (vision) {
        case ColourVision::Deuteranopia:
            return {{{0.367322, 0.860646, -0.227968},
                     {0.280085, 0.672501, 0.047413},
                     {-0.011820, 0.042940, 0.968881}}};
        case ColourVision::Protanopia:
            return {{{0.152286, 1.052583, -0.204868},
                     {0.114503, 0.786281, 0.099216},
                     {-0.003882, -0.048116, 1.051998}}};
        case ColourVision::Tritanopia:
            return {{{1.255528, -0.076749, -0.178779},
                     {-0.078411, 0.930809, 0.147602},
                     {0.004733, 0.691367, 0.303900}}};
        case ColourVision::Greyscale:
            return {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}};
        case ColourVision::Normal:
            break;
    }
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

constexpr std::string_view NameOf(ColourVision vision) {
    switch (vision) {
        case ColourVision::Deuteranopia:
            return "deuteranopia";
        case ColourVision::Protanopia:
            return "protanopia";
        case ColourVision::Tritanopia:
            return "tritanopia";
        case ColourVision::Greyscale:
            return "greyscale";
        case ColourVision::Normal:
            break;
    }
    return "normal";
}

inline std::optional<ColourVision> ParseColourVision(std::string_view name) {
    for (const ColourVision v :
         {ColourVision::Normal, ColourVision::Deuteranopia, ColourVision::Protanopia,
          ColourVision::Tritanopia, ColourVision::Greyscale}) {
        if (name == NameOf(v)) {
            return v;
        }
    }
    return std::nullopt;
}

// An sRGB channel (0..1) to linear light and back.
double LinearFromSrgb(double s);
double SrgbFromLinear(double l);

// The linear RGB colour as seen with `vision`, each channel clamped to 0..1.
std::array<double, 3> SeenLinear(const std::array<double, 3>& linear, ColourVision vision);

// The relative luminance of a linear RGB colour.
inline double Luminance(const std::array<double, 3>& linear) {
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

}  // namespace aq

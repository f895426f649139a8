#pragma once
// The font the interface texts are drawn with: DejaVu Sans Bold (Latin and Cyrillic), at one of
// the places distributions install it, else whatever fontconfig's fc-match names for it.

#include <filesystem>

namespace aq {

// The Debian package that provides the font, for messages.
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

// The font file to use; empty when there is none.
std::filesystem::path FindFontFile();

}  // namespace aq

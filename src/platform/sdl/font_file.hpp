#pragma once
// The font the interface texts are drawn with: DejaVu Sans Bold (Latin and Cyrillic), at one of
// the places distributions install it, else whatever fontconfig's fc-match names for it.

#include <filesystem>
#include <string>

namespace aq {

// The Debian package that provides the font, for messages.
inline constexpr const char* kFontPackage = "fonts-dejavu-core";

// The font file to use (AQ_FONT_FILE when set, for tests and for a player's own choice); empty
// when there is none.
std::filesystem::path FindFontFile();

// Empty when `file` opens as a font and draws a test text with visible pixels; otherwise why
// not, in a few words. A font that fails here would leave every text of the game invisible.
std::string FontProblem(const std::filesystem::path& file);

}  // namespace aq

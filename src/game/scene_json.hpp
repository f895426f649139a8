#pragma once
// Reading the game's JSON data files with bounds: the nesting is capped before any walk over the
// document can recurse, and every failure names the file and the key path where it happened,
// e.g. "assets/scene.json: effects.firework.parts[2].startSpeed: expected a number that fits".

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace aq {

// Deeper than any data file needs; the walks over a document recurse once per level.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text`, throwing SceneDataError naming `fileName` when it is not JSON, nests deeper
// than kMaxJsonDepth or holds a number too large for a double.
nlohmann::json ParseDataJson(std::string_view text, std::string_view fileName);

// The text resource `name` (see LoadTextResource); throws SceneDataError naming `fileName` and
// the reason when it cannot be read.
std::string LoadDataText(std::string_view name, std::string_view fileName);

}  // namespace aq

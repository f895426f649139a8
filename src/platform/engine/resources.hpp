#pragma once
// The game's read-only resources (assets/): text resources by name and paths of pictures.
// The folder is, in order: the one set with SetAssetsDir (the --assets option), $AQ_ASSETS_DIR,
// "assets" next to the executable, "../share/aqueduct" from the executable (an installation),
// and, in builds made to run from the tree, the source tree's assets.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace aq {

void SetAssetsDir(std::filesystem::path dir);
// The assets folder in use; empty when none was found.
std::filesystem::path AssetsDir();

// A text resource by name: "Languages" reads assets/Languages.csv, "scene" assets/scene.json;
// a name with an extension is read as it is ("art/star.svg"). An absolute name or one with a
// ".." part is refused, so data can never reach outside the assets folder. A file larger than
// kMaxTextResourceBytes is refused too: no shipped text comes near it, and reading a huge or
// endless file would stall start-up. `why`, when given, receives the reason on failure.
std::optional<std::string> LoadTextResource(std::string_view name, std::string* why = nullptr);

inline constexpr std::size_t kMaxTextResourceBytes = std::size_t{1} << 20;

// The path of a file inside the assets folder (same name rules); nullopt when refused.
std::optional<std::filesystem::path> AssetPath(std::string_view relative);

}  // namespace aq

#pragma once
// The folder that holds the game's files (preferences, diagnostic log, analytics events):
// the folder --data-dir names, else $XDG_DATA_HOME/aqueduct, else ~/.local/share/aqueduct.

#include <filesystem>
#include <optional>
#include <string>

namespace aq {

class DataFolder {
  public:
    // The folder given on the command line; an empty path returns to the default.
    static void SetOverride(const std::filesystem::path& folder);

    // Where the folder is, without creating it; empty when no home folder can be found.
    static std::filesystem::path Location();

    // The default location from these environment values (either may be null). A relative
    // XDG_DATA_HOME is ignored, as the base-directory rules ask.
    static std::filesystem::path DefaultLocation(const char* xdgDataHome, const char* home);

    // Location(), created (with its parents) when missing. nullopt, with a one-line reason in
    // `error`, when it cannot be named or created or is not a folder.
    static std::optional<std::filesystem::path> Ensure(std::string* error = nullptr);
};

}  // namespace aq

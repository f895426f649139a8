#pragma once
// The folder that holds the game's files (preferences, analytics events):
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

// The folder of the diagnostic log: the data folder when --data-dir names one (the browser
// build's too), else $XDG_STATE_HOME/aqueduct, else ~/.local/state/aqueduct.
class StateFolder {
  public:
    // The default location from these environment values (either may be null); a relative
    // XDG_STATE_HOME is ignored.
    static std::filesystem::path DefaultLocation(const char* xdgStateHome, const char* home);
    // The folder --data-dir set, else the default; empty when no home folder can be found.
    static std::filesystem::path Location();
    // Location(), created when missing; nullopt with the reason as DataFolder::Ensure.
    static std::optional<std::filesystem::path> Ensure(std::string* error = nullptr);
};

// The folder of files the game can make again (the synthesised sounds): $XDG_CACHE_HOME/aqueduct,
// else ~/.cache/aqueduct. --data-dir leaves it where it is: it holds nothing of the player's,
// and what it holds is named by what made it.
class CacheFolder {
  public:
    // The default location from these environment values (either may be null); a relative
    // XDG_CACHE_HOME is ignored.
    static std::filesystem::path DefaultLocation(const char* xdgCacheHome, const char* home);
    // Where the folder is, without creating it; empty when no home folder can be found.
    static std::filesystem::path Location();
};

}  // namespace aq

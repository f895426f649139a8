#pragma once
// Synthesised sound clips kept on disk, so a later start reads them instead of making them
// again. A file holds one set of clips under a key naming what made them (the build and the
// synthesis); a file with another key, or damaged or cut short, is not used, and the caller
// makes the clips and writes them again. Writing goes through a temporary file renamed over the
// old one, so a full disk or a folder that cannot be written leaves the old file whole (or
// none) and the game plays on with the clips it made.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/sound_clips.hpp"

namespace aq {

// The clips in `file` if it holds `key`'s set whole; otherwise nullopt, and `why` (if given)
// says what was wrong with it ("missing" when there is no file).
std::optional<std::vector<PcmClip>> ReadClipCache(const std::filesystem::path& file,
                                                  std::string_view key, std::string* why = nullptr);

// Writes `clips` under `key` to `file`, creating its folder; false (with `why`) when it could
// not, in which case `file` is as it was.
bool WriteClipCache(const std::filesystem::path& file, std::string_view key,
                    const std::vector<PcmClip>& clips, std::string* why = nullptr);

}  // namespace aq

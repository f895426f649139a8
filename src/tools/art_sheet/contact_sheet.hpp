#pragma once
// The contact sheet: every picture of the catalogue rasterised by SDL_image and labelled, the
// pipe pictures also on their tile face, dry (white) and wet (tinted).

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art_sheet/art_files.hpp"

namespace aq::art_sheet {

// Compares the catalogue with the files on disk and checks every picture (lint, raster,
// pipe openings at three field sizes). Returns one line per problem, naming the file.
std::vector<std::string> CheckArt(const std::filesystem::path& artDir,
                                  const std::vector<ArtEntry>& entries);

// Writes the sheet of the entries whose file contains `filter` (all when empty); `extra` are
// further SVG files (the application icon) shown in a last section.
void WriteContactSheet(const std::filesystem::path& artDir, const std::vector<ArtEntry>& entries,
                       const std::vector<std::filesystem::path>& extra, const std::string& filter,
                       const std::filesystem::path& out);

}  // namespace aq::art_sheet

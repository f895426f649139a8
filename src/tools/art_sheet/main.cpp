// aqueduct-art-sheet: checks the game's SVG art through SDL_image and writes the contact sheet,
// a mock field, or one picture as PNG.
//
//   aqueduct-art-sheet [--art DIR] [--out FILE.png] [--filter TEXT]
//   aqueduct-art-sheet --mock-field OUT.png [--biome NAME] [--size WxH] [--level N] [--complete]
//   aqueduct-art-sheet --mock-levels OUT.png [--size WxH]
//   aqueduct-art-sheet --render FILE.svg --size WxH --out FILE.png
//
// Exit status: 0 done, 1 a picture is missing, broken or misaligned (each named on stderr),
// 2 bad arguments.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/base/version.hpp"
#include "tools/art_sheet/art_files.hpp"
#include "tools/art_sheet/canvas.hpp"
#include "tools/art_sheet/contact_sheet.hpp"
#include "tools/art_sheet/mock_field.hpp"
#include "tools/art_sheet/reference_check.hpp"

namespace fs = std::filesystem;
using namespace aq::art_sheet;

namespace {

// Run matches the option names by hand, so an option added or renamed there must be changed here
// too.
constexpr const char* kHelp =
    "Usage: aqueduct-art-sheet [--art DIR] [--out FILE.png] [--filter TEXT]\n"
    "       aqueduct-art-sheet --mock-field OUT.png [--biome NAME] [--size WxH] [--level N]\n"
    "                          [--complete]\n"
    "       aqueduct-art-sheet --mock-levels OUT.png [--size WxH]\n"
    "       aqueduct-art-sheet --render FILE.svg --size WxH --out FILE.png\n"
    "\n"
    "Checks every picture under the art folder (default: the source tree's assets/art) the\n"
    "way the game loads it, with SDL_image, and writes the contact sheet of them all.\n"
    "  --art DIR        the art folder, with its manifest.json\n"
    "  --out FILE.png   where to write the sheet (or the rendered picture)\n"
    "  --filter TEXT    only the pictures whose path contains TEXT\n"
    "  --require-reference\n"
    "                   fail when rsvg-convert, the second rasteriser every picture and\n"
    "                   the icon PNGs are compared with, is not installed\n"
    "  --mock-field     draw level N (default 361) as the game draws it, for a new player\n"
    "                   in the biome NAME (default Paris), instead; --complete: solved\n"
    "  --mock-levels    draw the level-selection screen a new player sees instead\n"
    "  --render FILE    rasterise one SVG at --size into a PNG with straight alpha\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "Exit status: 0 done, 1 a picture is missing, broken or misaligned (each named on\n"
    "stderr), 2 bad arguments.\n";

// The sizes of the shipped icon PNGs (assets/icons/aqueduct-N.png).
constexpr int kIconSizes[] = {48, 128, 256};
// A picture may differ from librsvg's rendering on this share of its pixels at most.
constexpr double kMaxDifferingShare = 0.01;

// Returns the exit status for bad arguments, so that Run can report and leave in one statement.
int Usage(const std::string& why) {
    std::cerr << "aqueduct-art-sheet: " << why << "\n";
    return 2;
}

// Accepts sides from 1 to 8192 and writes *w and *h only on success.
bool ParseSize(const std::string& text, int* w, int* h) {
    int a = 0;
    int b = 0;
    char x = 0;
    char rest = 0;
    // Exactly three conversions must succeed; the fourth catches trailing text. "540x1080" gives
    // 3, "540x1080px" gives 4 and "540x" gives 2, so only the first is accepted.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || x != 'x' || a <= 0 ||
        b <= 0 || a > 8192 || b > 8192) {
        return false;
    }
    *w = a;
    *h = b;
    return true;
}

// Reads all the arguments, then does one job: render a picture, draw a mock screen, or check the
// art and write the sheet. Bad arguments return 2 from here; exceptions pass through to main,
// which turns them into 1.
int Run(int argc, char** argv) {
    fs::path art = fs::path(AQ_SOURCE_DIR) / "assets" / "art";
    fs::path out = fs::path(AQ_SOURCE_DIR) / "docs" / "art-sheet.png";
    fs::path mock;
    fs::path levels;
    fs::path render;
    std::string filter;
    MockFieldOptions mockOptions;
    int w = 0;
    int h = 0;
    bool sized = false;
    bool requireReference = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, or gives nullptr at the end of the line.
        // The && below calls it only after the name has matched, so nothing is consumed by a
        // failed comparison, and an option lacking its value falls through to the final else.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (arg == "--version") {
            std::cout << aq::VersionLine() << "\n";
            return 0;
        }
        if (arg == "--art" && (v = value())) {
            art = v;
        } else if (arg == "--out" && (v = value())) {
            out = v;
        } else if (arg == "--filter" && (v = value())) {
            filter = v;
        } else if (arg == "--mock-field" && (v = value())) {
            mock = v;
        } else if (arg == "--mock-levels" && (v = value())) {
            levels = v;
        } else if (arg == "--require-reference") {
            requireReference = true;
        } else if (arg == "--complete") {
            mockOptions.complete = true;
        } else if (arg == "--render" && (v = value())) {
            render = v;
        } else if (arg == "--biome" && (v = value())) {
            mockOptions.biome = v;
        } else if (arg == "--size" && (v = value())) {
            if (!ParseSize(v, &w, &h)) {
                return Usage(std::string("--size wants WIDTHxHEIGHT, got \"") + v + "\"");
            }
            sized = true;
        } else if (arg == "--level" && (v = value())) {
            mockOptions.level = std::atoi(v);
            // atoi gives 0 for text that does not begin with a number, so this test rejects "abc"
            // along with 0 and negative levels.
            if (mockOptions.level < 1) {
                return Usage(std::string("--level wants a level number, got \"") + v + "\"");
            }
        } else {
            return Usage("unknown or incomplete argument \"" + arg + "\"");
        }
    }
    // Each !empty() counts as 0 or 1 and + binds tighter than >, so this asks whether more than
    // one mode was chosen.
    if (!mock.empty() + !render.empty() + !levels.empty() > 1) {
        return Usage("--mock-field, --mock-levels and --render cannot be combined");
    }
    if (!render.empty()) {
        if (!sized) {
            return Usage("--render needs --size WIDTHxHEIGHT");
        }
        // Saved as rasterised: blending it onto a transparent canvas would store colour
        // multiplied by alpha in a straight-alpha PNG and darken every soft edge.
        SurfacePtr img = LoadArt(render, w, h);
        SavePng(img.get(), out);
        return 0;
    }
    // Without --size the mock screens keep the default size of MockFieldOptions. The contact sheet
    // takes no notice of it.
    if (sized) {
        mockOptions.width = w;
        mockOptions.height = h;
    }
    if (!levels.empty()) {
        // Of the mock options only the biome and the size matter here; the level and --complete
        // apply to the field alone.
        WriteMockLevels(mockOptions, levels);
        return 0;
    }
    if (!mock.empty()) {
        WriteMockField(mockOptions, mock);
        return 0;
    }
    const auto entries = LoadManifest(art / "manifest.json");
    // The filter is not passed on: it narrows what the sheet shows, never what is checked. A
    // manifest that cannot be read has already thrown by now, while the findings from here on are
    // gathered and printed together.
    auto problems = CheckArt(art, entries);
    // The icons folder is looked for beside the art folder, so --art moves both: "x/art" leads to
    // "x/icons".
    const fs::path icons = art.parent_path() / "icons";
    const fs::path iconSvg = icons / "aqueduct.svg";
    for (int px : kIconSizes) {
        const fs::path png = icons / ("aqueduct-" + std::to_string(px) + ".png");
        const auto stale = CheckRenderedPng(iconSvg, png, px);
        problems.insert(problems.end(), stale.begin(), stale.end());
    }
    // Without the second rasteriser this comparison is skipped silently, unless
    // --require-reference makes its absence a problem like any other.
    if (const auto rsvg = FindReferenceRasteriser()) {
        std::vector<ReferencePicture> pictures;
        for (const auto& e : entries) {
            pictures.push_back({art / e.file, e.width, e.height, e.file});
        }
        // The icon lies outside the art folder, so it is added by hand to the pictures from the
        // manifest.
        pictures.push_back({iconSvg, 256, 256, "icons/aqueduct.svg"});
        const auto differ = CompareWithReference(*rsvg, pictures, kMaxDifferingShare);
        problems.insert(problems.end(), differ.begin(), differ.end());
    } else if (requireReference) {
        problems.push_back(
            "rsvg-convert is not installed (Debian: librsvg2-bin); it is needed "
            "to compare the pictures with a second rasteriser");
    }
    for (const auto& p : problems) {
        std::cerr << "aqueduct-art-sheet: " << p << "\n";
    }
    // Any problem ends the run before the sheet is written, so a sheet already at `out` stays as
    // it was.
    if (!problems.empty()) {
        return 1;
    }
    std::vector<fs::path> extra;
    if (fs::exists(iconSvg)) {
        extra.push_back(iconSvg);
    }
    WriteContactSheet(art, entries, extra, filter, out);
    std::cout << "checked " << entries.size() << " pictures, wrote " << out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // IMG_Init returns a bit mask of the formats that are ready, so the PNG bit itself is tested
    // rather than the whole result.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::cerr << "aqueduct-art-sheet: SDL_image has no PNG support: " << IMG_GetError() << "\n";
        return 1;
    }
    int rc = 1;
    try {
        rc = Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "aqueduct-art-sheet: " << e.what() << "\n";
        rc = 1;
    }
    // Run has returned or thrown by this point, so the surfaces it owned are already freed. Work
    // that holds surfaces belongs inside Run, not in main after these calls.
    IMG_Quit();
    SDL_Quit();
    return rc;
}

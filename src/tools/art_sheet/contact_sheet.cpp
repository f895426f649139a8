/*
 * Checks the catalogue's pictures and lays them out on one labelled sheet. CheckArt compares the
 * manifest with the art folder, then rasterises the listed pictures through LoadArt and collects
 * problems as text, so that one bad picture does not hide the next. WriteContactSheet groups
 * entries into sections, works out where each cell goes, and only then creates the canvas and
 * draws. It catches no exceptions, so a picture that LoadArt rejects ends the sheet; the
 * command-line tool therefore calls it only once the checks have found nothing.
 */
#include "tools/art_sheet/contact_sheet.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "tools/art_sheet/canvas.hpp"
#include "tools/art_sheet/tiny_font.hpp"

namespace aq::art_sheet {
namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 6;
// The 16 pixels by which a cell is wider than its box are the gap between neighbours.
constexpr int kCellW = 232;
constexpr int kBoxW = 216;
constexpr int kBoxH = 160;
// The 34 pixels under the box hold the label, which starts 8 pixels below it.
constexpr int kCellH = kBoxH + 34;
constexpr int kMargin = 24;
constexpr int kHeaderH = 44;
// The water colour used for the wet samples (the first colour of the scene's palette).
constexpr Uint8 kWet[3] = {0x0F, 0x75, 0xCC};

// The first path component becomes the section title: "pipes/pipe_bend.svg" gives "pipes", and a
// file directly in the art folder goes under "art".
std::string Folder(const std::string& file) {
    const auto slash = file.find('/');
    return slash == std::string::npos ? std::string("art") : file.substr(0, slash);
}

std::string Stem(const std::string& file) {
    return fs::path(file).stem().string();
}

// "pipe_bend" -> "bend": the short name for the dry and wet samples.
std::string Short(const std::string& file) {
    std::string s = Stem(file);
    // The prefixes are tried in this order on what is left of the name; a name that starts with
    // neither stays whole.
    for (const std::string prefix : {"pipe_", "terminal_"}) {
        if (s.rfind(prefix, 0) == 0) {
            s = s.substr(prefix.size());
        }
    }
    return s;
}

// A pipe picture's wet counterpart: "pipes/pipe_bend.svg" -> "pipes/pipe_bend_wet.svg".
fs::path WetOf(const fs::path& dry) {
    fs::path wet = dry;
    wet.replace_filename(dry.stem().string() + "_wet" + dry.extension().string());
    return wet;
}

bool IsWetPicture(const std::string& file) {
    const std::string stem = Stem(file);
    // The stem must be longer than the suffix, which also keeps the compare from starting before
    // the string does.
    return stem.size() > 4 && stem.compare(stem.size() - 4, 4, "_wet") == 0;
}

// One pipe picture drawn on a tile: turned clockwise by `degrees`, dry (white) or wet (its
// wet counterpart where there is one, tinted).
struct Layer {
    fs::path path;
    double degrees;
    bool wet;
};

struct Item {
    std::string label;
    fs::path path;
    // The size from the manifest, needed only for the aspect ratio in Span. Items drawn on the
    // tile leave both at 0, and Span answers for them before it divides.
    int refW = 0;
    int refH = 0;
    std::vector<Layer> onTile;  // when set, these layers over the tile face instead of `path`
};

struct Section {
    std::string title;
    std::vector<Item> items;
};

// A chequered ground that makes transparent parts visible. The darker colour fills the box first;
// the lighter squares start at 0 in even rows and at 16 in odd ones. The min calls cut squares at
// the right and bottom edges: in a box 216 wide, the square at 208 is only 8 wide.
void DrawChecker(Canvas& c, int x, int y, int w, int h) {
    c.FillRect(x, y, w, h, 0x2B, 0x37, 0x4A);
    for (int yy = 0; yy < h; yy += 16) {
        for (int xx = (yy / 16) % 2 == 0 ? 0 : 16; xx < w; xx += 32) {
            c.FillRect(x + xx, y + yy, std::min(16, w - xx), std::min(16, h - yy), 0x33, 0x41,
                       0x57);
        }
    }
}

int Span(const Item& it) {
    if (!it.onTile.empty()) {
        return 1;
    }
    // Wide pictures take two columns: 400x200 has a ratio of 2 and spans two, 300x200 has 1.5 and
    // spans one.
    return static_cast<double>(it.refW) / it.refH >= 1.6 ? 2 : 1;
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    // Works only for 4 bytes per pixel, as in the RGBA32 surfaces LoadArt returns. Rows are
    // stepped by pitch because SDL may pad them, and memcpy reads the pixel without alignment or
    // aliasing trouble.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 v = 0;
    std::memcpy(&v, row + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A hanging picture must reach its hanging point: something opaque on the middle of the top
// edge, or it floats below what it hangs from.
std::optional<std::string> CheckHangs(SDL_Surface* s) {
    // Searches the top twelfth of the height, but no fewer than two rows, in the five columns
    // around the middle. For a picture 240 high that is 20 rows, and one pixel with alpha above
    // 128 is enough.
    const int rows = std::max(2, s->h / 12);
    for (int y = 0; y < rows; ++y) {
        for (int x = s->w / 2 - 2; x <= s->w / 2 + 2; ++x) {
            if (PixelAt(s, x, y).a > 128) {
                return std::nullopt;
            }
        }
    }
    return "nothing to hang from at the middle of the top edge";
}

// Opposite edges of a repeating texture meet: the first and last columns (and rows) differ
// little, since they lie side by side once repeated.
std::optional<std::string> CheckTiles(SDL_Surface* s) {
    auto differs = [](SDL_Color a, SDL_Color b) {
        // A channel, alpha included, may be off by up to 8 before two pixels count as different.
        return std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8 ||
               std::abs(a.a - b.a) > 8;
    };
    int seams = 0;
    for (int y = 0; y < s->h; ++y) {
        seams += differs(PixelAt(s, 0, y), PixelAt(s, s->w - 1, y)) ? 1 : 0;
    }
    for (int x = 0; x < s->w; ++x) {
        seams += differs(PixelAt(s, x, 0), PixelAt(s, x, s->h - 1)) ? 1 : 0;
    }
    // Integer form of "more than 5% of the edge pixels". A 256x256 texture passes with 25
    // mismatches (500 against 512) and fails with 26 (520).
    if (seams * 20 > s->w + s->h) {
        return "opposite edges do not meet (" + std::to_string(seams) + " of " +
               std::to_string(s->w + s->h) + " edge pixels differ): the repeat shows seams";
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> CheckArt(const fs::path& artDir, const std::vector<ArtEntry>& entries) {
    std::vector<std::string> problems;
    std::set<std::string> listed;
    for (const auto& e : entries) {
        // insert tells whether the name was new. The finished set then serves the opposite
        // comparison below, from the files on disk back to the manifest.
        if (!listed.insert(e.file).second) {
            problems.push_back(e.file + ": listed twice in the manifest");
        }
    }
    for (const auto& f : ListSvgFiles(artDir)) {
        if (!listed.count(f)) {
            problems.push_back(f + ": not listed in the manifest");
        }
    }
    // Field cells of a 13-column level at 540, 1080 and 1440 pixels of width.
    const int cellSizes[] = {40, 80, 107};
    // For each cell size, the opening width of the first pipe picture that has one, with its file
    // name for the message.
    std::map<int, std::pair<int, std::string>> widthBySize;
    for (const auto& e : entries) {
        const fs::path p = artDir / e.file;
        if (!fs::exists(p)) {
            problems.push_back(e.file + ": listed in the manifest but missing");
            continue;
        }
        // The try block covers a single entry: an exception ends the checks of this picture,
        // becomes a problem line, and the loop goes on with the next.
        try {
            SurfacePtr s = LoadArt(p, e.width, e.height);
            // LoadArt keeps the aspect ratio, so a wrong ratio in the manifest shows up here: a
            // square picture listed as 200x100 comes out as 100x100.
            if (s->w != e.width || s->h != e.height) {
                problems.push_back(e.file + ": rasterises to " + std::to_string(s->w) + "x" +
                                   std::to_string(s->h) + ", the manifest says " +
                                   std::to_string(e.width) + "x" + std::to_string(e.height));
            }
            if (e.hangs) {
                if (auto why = CheckHangs(s.get())) {
                    problems.push_back(e.file + ": " + *why);
                }
            }
            if (e.tiles) {
                if (auto why = CheckTiles(s.get())) {
                    problems.push_back(e.file + ": " + *why);
                }
            }
            if (!e.pipe) {
                continue;
            }
            for (int size : cellSizes) {
                // Rasterised afresh at each field size, because where an edge falls on the pixel
                // grid depends on the size.
                SurfacePtr cell = LoadArt(p, size, size);
                int run = 0;
                for (const auto& msg : CheckOpenings(cell.get(), e.opens, &run)) {
                    problems.push_back(e.file + " at " + std::to_string(size) + " px: " + msg);
                }
                // Turned by the renderer as the game turns tiles, the openings must stay on
                // the middle of the turned sides.
                std::vector<Side> turned = e.opens;
                for (int quarter = 1; quarter < 4; ++quarter) {
                    for (Side& side : turned) {
                        // Counts on Side's four values running clockwise from 0 to 3. `turned`
                        // accumulates one step per pass, so it matches the 90 * quarter degrees by
                        // which the unturned raster is drawn below.
                        side = static_cast<Side>((static_cast<int>(side) + 1) % 4);
                    }
                    Canvas canvas(size, size);
                    // A fully transparent ground, so that only the pipe leaves opaque pixels for
                    // CheckOpenings to find.
                    canvas.Fill(0, 0, 0, 0);
                    canvas.Draw(cell.get(), SDL_Rect{0, 0, size, size}, 90.0 * quarter);
                    int turnedRun = 0;
                    for (const auto& msg : CheckOpenings(canvas.surface(), turned, &turnedRun)) {
                        problems.push_back(e.file + " at " + std::to_string(size) + " px turned " +
                                           std::to_string(90 * quarter) + " degrees: " + msg);
                    }
                }
                // A width of 0 is neither compared nor allowed to become the reference for later
                // pictures.
                if (run == 0) {
                    continue;
                }
                // Stores the width only if this size has none yet; otherwise `it` is the first
                // picture's entry. One pixel of difference is accepted: against a first width of
                // 12, both 11 and 13 pass and 14 is reported.
                auto [it, fresh] = widthBySize.try_emplace(size, run, e.file);
                if (!fresh && std::abs(it->second.first - run) > 1) {
                    problems.push_back(e.file + " at " + std::to_string(size) +
                                       " px: openings are " + std::to_string(run) + " px wide, " +
                                       it->second.second + "'s are " +
                                       std::to_string(it->second.first));
                }
            }
        } catch (const std::exception& ex) {
            problems.push_back(ex.what());
        }
    }
    return problems;
}

void WriteContactSheet(const fs::path& artDir, const std::vector<ArtEntry>& entries,
                       const std::vector<fs::path>& extra, const std::string& filter,
                       const fs::path& out) {
    std::vector<Section> sections;
    // Finds the section by title or appends it, so sections keep the order in which their folders
    // first appear. Use the returned reference at once: the next push_back may move the vector's
    // elements.
    auto sectionFor = [&](const std::string& title) -> Section& {
        for (auto& s : sections) {
            if (s.title == title) {
                return s;
            }
        }
        sections.push_back({title, {}});
        return sections.back();
    };
    Section onTiles{"pipes on the tile face: dry, then wet", {}};
    for (const auto& e : entries) {
        if (!filter.empty() && e.file.find(filter) == std::string::npos) {
            continue;
        }
        sectionFor(Folder(e.file))
            .items.push_back({Stem(e.file), artDir / e.file, e.width, e.height, {}});
        // Wet pictures get no tile samples of their own, since the "wet" sample of the dry picture
        // already draws them through WetOf.
        if (e.pipe && !IsWetPicture(e.file)) {
            const fs::path p = artDir / e.file;
            onTiles.items.push_back({Short(e.file) + " dry", p, 0, 0, {{p, 0, false}}});
            onTiles.items.push_back({Short(e.file) + " wet", p, 0, 0, {{p, 0, true}}});
        }
    }
    // The two-pipe cells as the player sees them, one pipe wet and the other dry.
    const fs::path under = artDir / "pipes/pipe_under.svg";
    const fs::path bridge = artDir / "pipes/pipe_bridge.svg";
    const fs::path bend = artDir / "pipes/pipe_bend.svg";
    // These cells appear when the filter has let through at least one dry pipe picture, even if it
    // matches none of the three files used here.
    if (!onTiles.items.empty() && fs::exists(under) && fs::exists(bridge) && fs::exists(bend)) {
        // Layers are drawn in list order, so the bridge, turned a quarter, lies over the lower
        // pipe.
        onTiles.items.push_back(
            {"crossing", under, 0, 0, {{under, 0, false}, {bridge, 90, false}}});
        onTiles.items.push_back(
            {"lower wet", under, 0, 0, {{under, 0, true}, {bridge, 90, false}}});
        onTiles.items.push_back(
            {"upper wet", under, 0, 0, {{under, 0, false}, {bridge, 90, true}}});
        onTiles.items.push_back({"two bends", bend, 0, 0, {{bend, 0, false}, {bend, 180, false}}});
        onTiles.items.push_back(
            {"one bend wet", bend, 0, 0, {{bend, 0, true}, {bend, 180, false}}});
    }
    if (!onTiles.items.empty()) {
        sections.push_back(onTiles);
    }
    for (const auto& p : extra) {
        if (filter.empty() || p.string().find(filter) != std::string::npos) {
            sectionFor("icon").items.push_back({p.filename().string(), p, 256, 256, {}});
        }
    }

    // Layout first, so the canvas is made once at its final height.
    struct Placed {
        // Points into `sections`, which must not change once the layout has begun.
        const Item* item;
        int x, y, w;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headers;
    int y = kMargin;
    for (const auto& s : sections) {
        headers.emplace_back(s.title, y);
        y += kHeaderH;
        int col = 0;
        for (const auto& it : s.items) {
            const int span = Span(it);
            // An item that does not fit in the rest of the row starts the next one: a double-width
            // item at column 5 would need 7 of 6 columns.
            if (col + span > kColumns) {
                col = 0;
                y += kCellH;
            }
            // A double box also covers the gap between its two columns: 216 + 232 = 448 pixels.
            placed.push_back({&it, kMargin + col * kCellW, y, kBoxW + (span - 1) * kCellW});
            col += span;
        }
        // y is still the top of the section's last row here, so that row's height is added along
        // with the space before the next header.
        y += kCellH + 12;
    }
    // The last column needs no gap on its right, so it is taken off: 48 + 6 * 232 - 16 = 1424
    // pixels wide, with equal margins on both sides.
    Canvas canvas(kMargin * 2 + kColumns * kCellW - (kCellW - kBoxW), y + kMargin);
    canvas.Fill(0x1B, 0x24, 0x33);
    for (const auto& [title, hy] : headers) {
        canvas.Text(kMargin, hy + 8, 3, title, 0xFF, 0xD2, 0x6B);
    }
    SurfacePtr tile;
    if (fs::exists(artDir / "pipes/tile.svg")) {
        tile = LoadArt(artDir / "pipes/tile.svg", kBoxH - 16, kBoxH - 16);
    }
    for (const auto& p : placed) {
        const Item& it = *p.item;
        DrawChecker(canvas, p.x, p.y, p.w, kBoxH);
        if (!it.onTile.empty()) {
            const int side = kBoxH - 16;
            // A square of 144 pixels, centred: in a box of 216x160 it sits 36 pixels from the
            // sides and 8 from the top and bottom.
            SDL_Rect dst{p.x + (p.w - side) / 2, p.y + 8, side, side};
            if (tile) {
                canvas.Draw(tile.get(), dst);
            }
            for (const Layer& layer : it.onTile) {
                const fs::path wet = WetOf(layer.path);
                // A wet layer without a wet counterpart falls back to the dry picture and is still
                // tinted.
                SurfacePtr img =
                    LoadArt(layer.wet && fs::exists(wet) ? wet : layer.path, side, side);
                if (layer.wet) {
                    // The tint multiplies, so white areas take exactly the water colour and darker
                    // ones keep their shading.
                    canvas.Draw(img.get(), dst, layer.degrees, kWet[0], kWet[1], kWet[2]);
                } else {
                    canvas.Draw(img.get(), dst, layer.degrees);
                }
            }
        } else {
            SurfacePtr img = LoadArt(it.path, p.w - 12, kBoxH - 12);
            // The raster may be smaller than the space asked for in one direction, so it is
            // centred by its actual size.
            SDL_Rect dst{p.x + (p.w - img->w) / 2, p.y + (kBoxH - img->h) / 2, img->w, img->h};
            canvas.Draw(img.get(), dst);
        }
        std::string label = it.label;
        // Drops characters from the end until the label fits the box, but stops at four.
        while (TextWidth(label, 2) > p.w && label.size() > 4) {
            label.pop_back();
        }
        canvas.Text(p.x + (p.w - TextWidth(label, 2)) / 2, p.y + kBoxH + 8, 2, label, 0xE6, 0xEC,
                    0xF3);
    }
    canvas.SavePng(out);
}

}  // namespace aq::art_sheet

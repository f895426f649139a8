/*
 * Paints two mock game screens, a level being played and a level chooser, and saves each as a PNG.
 * For a level, Field grows a random tree of pipes from a seed, fills the unused cells with decoys
 * and turns some tiles; Flood then finds which pipes the water reaches and where it leaks.
 * WriteMockField turns that into pictures: PictureOf names the images for a cell's shape,
 * SlotAngle rotates them onto the joints, and Art keeps each loaded image by file and size.
 * Painting runs back to front, so the order of the draw calls decides what stays visible.
 */
#include "tools/art_sheet/mock_field.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "tools/art_sheet/art_files.hpp"
#include "tools/art_sheet/canvas.hpp"

namespace aq::art_sheet {
namespace fs = std::filesystem;

namespace {

// Field directions, y up as in the game's grid.
struct Dir {
    int x;
    int y;
    bool operator==(const Dir&) const = default;
};
constexpr Dir kUp{0, 1}, kRight{1, 0}, kDown{0, -1}, kLeft{-1, 0};

// With y pointing up, a clockwise quarter turn maps (x, y) to (y, -x): up (0, 1) becomes right (1,
// 0), and right becomes down (0, -1).
Dir Clockwise(Dir d) {
    return {d.y, -d.x};
}

enum class Shape { Line, Round, Three, Cross, End, Start, CrossTwo, CrossDiagonal };

struct Cell {
    Shape shape = Shape::Line;
    // After Build each cell holds one pipe or two separate ones, and each pipe lists the sides it
    // opens to. Pipe i is drawn with Picture::files[i], so the order matters.
    std::vector<std::vector<Dir>> pipes;  // current (scrambled) joints
};

// A small deterministic generator: the mock must look the same on every run.
struct Lcg {
    unsigned state;
    // Returns 0 to bound - 1, so bound must not be zero. The multiplication wraps by design, and
    // the low 8 bits are dropped because they repeat soonest in such a generator. From state 7 the
    // next state is 1025555898; shifted it is 4006077, which for bound 2 gives 1.
    unsigned Next(unsigned bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// Classifies by the number of joints and by the dot product of the first two: opposite sides give
// -1, neighbouring sides give 0. Turning all joints together changes neither, so a shape worked
// out before the tile is turned stays right afterwards. It needs at least one pipe.
Shape ShapeOf(const std::vector<std::vector<Dir>>& pipes, bool start) {
    if (pipes.size() == 2) {
        const Dir a = pipes[0][0];
        const Dir b = pipes[0][1];
        return a.x * b.x + a.y * b.y != 0 ? Shape::CrossTwo : Shape::CrossDiagonal;
    }
    const auto& p = pipes[0];
    switch (p.size()) {
        case 1:
            return start ? Shape::Start : Shape::End;
        case 2:
            return p[0].x * p[1].x + p[0].y * p[1].y != 0 ? Shape::Line : Shape::Round;
        case 3:
            return Shape::Three;
        default:
            return Shape::Cross;
    }
}

struct Picture {
    std::vector<std::string> files;  // per pipe slot
    // The sides the unrotated image opens to; SlotAngle measures the rotation from these.
    std::vector<Dir> drawn;
    // Set where the first direction alone fixes the angle. A straight piece needs it, because up
    // and down add to zero and would leave no direction to compare.
    bool firstOnly = false;
};

// The catalogue proposed in docs/art.md.
Picture PictureOf(Shape s) {
    switch (s) {
        case Shape::Line:
            return {{"pipes/pipe_straight.svg"}, {kUp, kDown}, true};
        case Shape::Round:
            return {{"pipes/pipe_bend.svg"}, {kUp, kRight}, false};
        case Shape::Three:
            return {{"pipes/pipe_tee.svg"}, {kLeft, kUp, kRight}, false};
        case Shape::Cross:
            return {{"pipes/pipe_cross.svg"}, {kUp, kRight, kDown, kLeft}, false};
        case Shape::End:
            return {{"pipes/terminal_end.svg"}, {kUp}, true};
        case Shape::Start:
            return {{"pipes/terminal_source.svg"}, {kUp}, true};
        case Shape::CrossTwo:
            return {{"pipes/pipe_under.svg", "pipes/pipe_bridge.svg"}, {kUp, kDown}, true};
        case Shape::CrossDiagonal:
            return {{"pipes/pipe_bend.svg", "pipes/pipe_bend.svg"}, {kUp, kRight}, false};
    }
    return {};
}

// Screen angle (clockwise degrees) that carries the drawn directions onto the joints.
double SlotAngle(const Picture& pic, const std::vector<Dir>& joints) {
    // The joints are added into one vector, and so are the drawn directions, and the angle between
    // the two sums is the rotation. A bend opening up and right sums to (1, 1), a tee opening
    // left, up and right to (0, 1). Summing makes the order of the joints irrelevant, except with
    // firstOnly.
    const size_t n = pic.firstOnly ? 1 : joints.size();
    const size_t m = pic.firstOnly ? 1 : pic.drawn.size();
    Dir j{0, 0}, d{0, 0};
    for (size_t i = 0; i < n && i < joints.size(); ++i) {
        j = {j.x + joints[i].x, j.y + joints[i].y};
    }
    for (size_t i = 0; i < m; ++i) {
        d = {d.x + pic.drawn[i].x, d.y + pic.drawn[i].y};
    }
    if ((j.x == 0 && j.y == 0) || (d.x == 0 && d.y == 0)) {
        return 0;  // a four-way piece looks the same in every quarter turn
    }
    // atan2 of cross and dot product gives the signed angle from d to j, counter-clockwise because
    // y points up; the screen angle is its negative. For a straight piece drawn up whose first
    // joint is right, cross is -1 and dot is 0, so ccw is -90 degrees and the result is 90.
    const double ccw =
        std::atan2(double(d.x) * j.y - double(d.y) * j.x, double(d.x) * j.x + double(d.y) * j.y);
    return -ccw * 180.0 / M_PI;
}

class Field {
  public:
    Field(int w, int h, unsigned seed, bool solved)
        : w_(w), h_(h), cells_(w * h), rng_{seed}, solved_(solved) {
        Build();
    }

    int width() const { return w_; }
    int height() const { return h_; }
    // Cells are stored column by column, as x * h_ + y. Flood, Build and the wet lookup in
    // WriteMockField use the same formula, so they have to change together.
    const Cell& at(int x, int y) const { return cells_[x * h_ + y]; }
    std::pair<int, int> start() const { return start_; }

    // Wet pipes as (cell index, pipe index) and open ends as (x, y, direction).
    void Flood(std::vector<std::vector<bool>>* wet,
               std::vector<std::tuple<int, int, Dir>>* holes) const {
        // Two flags per cell cover the largest number of pipes a cell can have; for a single pipe
        // the second stays false. The wet list is reset here, whereas holes are appended to
        // whatever the caller passes in.
        wet->assign(cells_.size(), {false, false});
        std::vector<std::pair<int, int>> stack{{start_.first * h_ + start_.second, 0}};
        (*wet)[stack[0].first][0] = true;
        while (!stack.empty()) {
            auto [ci, pi] = stack.back();
            stack.pop_back();
            const int x = ci / h_;
            const int y = ci % h_;
            for (Dir d : cells_[ci].pipes[pi]) {
                const int nx = x + d.x;
                const int ny = y + d.y;
                if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) {
                    holes->emplace_back(x, y, d);
                    continue;
                }
                const int ni = nx * h_ + ny;
                // Water passes when some pipe next door has a joint facing back. That pipe's index
                // is kept, because in a cell with two pipes the water enters just the one it
                // meets.
                int match = -1;
                for (size_t q = 0; q < cells_[ni].pipes.size() && match < 0; ++q) {
                    for (Dir e : cells_[ni].pipes[q]) {
                        if (e.x == -d.x && e.y == -d.y) {
                            match = static_cast<int>(q);
                        }
                    }
                }
                // An unanswered joint is a leak, just like one at the edge of the grid. Otherwise
                // the pipe is marked when it is pushed, so no pipe is queued twice and loops in
                // the network end.
                if (match < 0) {
                    holes->emplace_back(x, y, d);
                } else if (!(*wet)[ni][match]) {
                    (*wet)[ni][match] = true;
                    stack.emplace_back(ni, match);
                }
            }
        }
    }

  private:
    void Build() {
        // A random spanning tree over the node cells, through the connector cells between them.
        const int nw = (w_ + 1) / 2;
        // Nodes sit on even coordinates, with one connector cell between neighbours. With 13
        // columns there are 7 nodes across, at x = 0, 2, ... 12. The height has to be odd, or the
        // top row h_ - 1 would hold no nodes and the search for a source below would miss them.
        const int nh = (h_ + 1) / 2;
        std::vector<std::vector<Dir>> joints(cells_.size());
        std::vector<bool> seen(nw * nh, false);
        std::vector<std::pair<int, int>> stack{{0, nh - 1}};
        seen[nh - 1] = true;
        while (!stack.empty()) {
            // The node is only looked at here and leaves the stack once it has no unseen
            // neighbour. That makes the walk back up to earlier branches, so every node is
            // reached.
            auto [nx, ny] = stack.back();
            std::vector<Dir> options;
            for (Dir d : {kDown, kRight, kUp, kLeft}) {
                const int ax = nx + d.x;
                const int ay = ny + d.y;
                if (ax >= 0 && ay >= 0 && ax < nw && ay < nh && !seen[ax * nh + ay]) {
                    options.push_back(d);
                }
            }
            if (options.empty()) {
                stack.pop_back();
                continue;
            }
            const Dir d = options[rng_.Next(static_cast<unsigned>(options.size()))];
            const int x = nx * 2;
            const int y = ny * 2;
            joints[x * h_ + y].push_back(d);
            // The connector gets both directions at once, as a tree edge crosses it a single time.
            // The two nodes append instead, since they may gain more branches later.
            joints[(x + d.x) * h_ + (y + d.y)] = {Dir{-d.x, -d.y}, d};
            joints[(x + 2 * d.x) * h_ + (y + 2 * d.y)].push_back(Dir{-d.x, -d.y});
            seen[(nx + d.x) * nh + (ny + d.y)] = true;
            stack.emplace_back(nx + d.x, ny + d.y);
        }
        // The source is a terminal: the first leaf of the tree from the top left.
        start_ = {0, h_ - 1};
        // Scans node columns from left to right, each from the top down, and stops at the first
        // cell with a single joint. Connectors have two joints, so the step of 2 skips nothing
        // useful. A tree with two or more nodes has at least two leaves, so one is found.
        for (int x = 0; x < w_ && joints[start_.first * h_ + start_.second].size() != 1; x += 2) {
            for (int y = h_ - 1; y >= 0; y -= 2) {
                if (joints[x * h_ + y].size() == 1) {
                    start_ = {x, y};
                    break;
                }
            }
        }
        const std::vector<std::vector<std::vector<Dir>>> decoys = {
            {{kUp, kDown}},
            {{kUp, kRight}},
            {{kLeft, kUp, kRight}},
            {{kUp, kDown}, {kLeft, kRight}},
            {{kUp, kRight}, {kDown, kLeft}},
        };
        for (int x = 0; x < w_; ++x) {
            for (int y = 0; y < h_; ++y) {
                Cell& c = cells_[x * h_ + y];
                const bool start = std::make_pair(x, y) == start_;
                if (joints[x * h_ + y].empty()) {
                    c.pipes = decoys[rng_.Next(static_cast<unsigned>(decoys.size()))];
                } else {
                    // A tree cell becomes one pipe with all its joints, while a cell the tree did
                    // not touch takes a decoy, which may hold two pipes.
                    c.pipes = {joints[x * h_ + y]};
                }
                c.shape = ShapeOf(c.pipes, start);
                // Turn a share of the tiles away, as a player meets a level part-solved; the
                // corner around the source stays solved so the water has somewhere to go.
                const bool network = !joints[x * h_ + y].empty();
                // Measures steps from the top left corner, not from start_ itself. On a 13 x 17
                // field the limit is 30 / 3 = 10, so cells up to 9 steps away keep their solved
                // direction.
                const bool nearSource = x + (h_ - 1 - y) < (w_ + h_) / 3;
                unsigned turns = 0;
                // Decoys are turned even in a solved field, as they carry no water. Tree tiles are
                // turned with a 12 in 100 chance, by 1 to 3 quarter turns; a straight piece turned
                // twice still fits. The number is drawn last in the condition, so a solved field
                // uses up fewer numbers: its tree matches the unsolved one for the same seed, but
                // its decoys can differ.
                if (!network) {
                    turns = rng_.Next(4);
                } else if (!solved_ && !nearSource && rng_.Next(100) < 12) {
                    turns = 1 + rng_.Next(3);
                }
                for (unsigned t = 0; t < turns; ++t) {
                    for (auto& pipe : c.pipes) {
                        for (auto& d : pipe) {
                            d = Clockwise(d);
                        }
                    }
                }
            }
        }
    }

    int w_;
    int h_;
    std::vector<Cell> cells_;
    Lcg rng_;
    bool solved_;
    std::pair<int, int> start_;
};

class Art {
  public:
    explicit Art(fs::path dir) : dir_(std::move(dir)) {}
    // The size is part of the key because the SVG is rasterised for each size asked for. The cache
    // keeps ownership: callers must not free the surface or use it after this Art is gone.
    SDL_Surface* Get(const std::string& file, int w, int h) {
        const std::string key = file + "@" + std::to_string(w) + "x" + std::to_string(h);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            it = cache_.emplace(key, LoadArt(dir_ / file, w, h)).first;
        }
        return it->second.get();
    }

  private:
    fs::path dir_;
    std::map<std::string, SurfacePtr> cache_;
};

constexpr Uint8 kWater[3] = {0x2E, 0xA8, 0xFF};

// Fireworks over the world and the level-complete window with its star and buttons.
void DrawCompletion(Canvas& canvas, Art& art, const MockFieldOptions& o) {
    const int W = o.width;
    const int H = o.height;
    static const Uint8 kColours[][3] = {{0xFF, 0x5D, 0xA2},
                                        {0xFF, 0xD2, 0x3F},
                                        {0x5B, 0xD4, 0x5B},
                                        {0x2E, 0xA8, 0xFF},
                                        {0xA7, 0x7B, 0xFF}};
    // A generator of its own, seeded from the same option, keeps the fireworks repeatable without
    // touching the numbers the field draws.
    Lcg rng{o.seed * 31u + 5u};
    canvas.FillRect(0, 0, W, H, 0x10, 0x18, 0x28, 110);
    for (int i = 0; i < 5; ++i) {
        // Sizes are percentages of the canvas, multiplied before dividing so that integer division
        // loses little: a burst is 22 to 35 percent of the width.
        const int size = W * (22 + static_cast<int>(rng.Next(14))) / 100;
        const int cx = W * (12 + static_cast<int>(rng.Next(76))) / 100;
        const int cy = H * (6 + static_cast<int>(rng.Next(30))) / 100;
        const Uint8* c = kColours[i % 5];
        canvas.Draw(art.Get("effects/burst.svg", size, size),
                    SDL_Rect{cx - size / 2, cy - size / 2, size, size}, rng.Next(90), c[0], c[1],
                    c[2]);
        for (int k = 0; k < 6; ++k) {
            const int s = W * 5 / 100;
            const int sx = cx + static_cast<int>(rng.Next(size)) - size / 2;
            const int sy = cy + static_cast<int>(rng.Next(size)) - size / 2;
            canvas.Draw(art.Get("effects/spark.svg", s, s), SDL_Rect{sx - s / 2, sy - s / 2, s, s},
                        0, c[0], c[1], c[2]);
        }
    }
    const int ww = W * 86 / 100;
    // The window keeps a 640 x 560 shape, and positions inside it are given in those units. At
    // width 540 it is 464 x 406, and the title's centre line, 64 units down, lands 46 pixels below
    // its top edge.
    const int wh = ww * 560 / 640;
    const int wx = (W - ww) / 2;
    const int wy = (H - wh) / 2;
    canvas.Draw(art.Get("ui/window_complete.svg", ww, wh), SDL_Rect{wx, wy, ww, wh});
    const std::string title = "LEVEL COMPLETE";
    const int scale = std::max(2, W / 180);
    // A character takes 6 columns, 5 for the glyph and 1 blank, so 14 characters at scale 3 are
    // 252 pixels wide. Half of the 7 glyph rows is subtracted to centre the text vertically.
    canvas.Text(wx + (ww - static_cast<int>(title.size()) * 6 * scale) / 2,
                wy + wh * 64 / 560 - 7 * scale / 2, scale, title, 0xFF, 0xFF, 0xFF);
    const int star = ww * 200 / 640;
    canvas.Draw(art.Get("ui/star.svg", star, star),
                SDL_Rect{wx + (ww - star) / 2, wy + wh * 165 / 560, star, star});
    const int b = ww * 120 / 640;
    const int by = wy + wh * 410 / 560;
    canvas.Draw(art.Get("ui/button_restart.svg", b, b),
                SDL_Rect{wx + ww * 30 / 100 - b / 2, by, b, b});
    canvas.Draw(art.Get("ui/button_next.svg", b, b),
                SDL_Rect{wx + ww * 70 / 100 - b / 2, by, b, b});
}

}  // namespace

void WriteMockLevels(const fs::path& artDir, const MockFieldOptions& o, const fs::path& out) {
    Art art(artDir);
    Canvas canvas(o.width, o.height);
    const int W = o.width;
    const int H = o.height;
    // This is also the step of both loops below, so it has to be at least 1, which holds from a
    // width of 5 pixels up.
    const int tile = W * 256 / 1080;
    SDL_Surface* backdrop = art.Get("world/backdrop_tile.svg", tile, tile);
    for (int y = 0; y < H; y += tile) {
        for (int x = 0; x < W; x += tile) {
            canvas.Draw(backdrop, SDL_Rect{x, y, tile, tile});
        }
    }
    const int scale = std::max(2, W / 180);
    const std::string title = "CHOOSE A LEVEL";
    canvas.Text((W - static_cast<int>(title.size()) * 6 * scale) / 2, H * 6 / 100, scale, title,
                0xFF, 0xFF, 0xFF);
    const int columns = 4;
    const int rows = 6;
    const int pitch = W * 22 / 100;
    const int button = pitch * 88 / 100;
    // The first term centres the whole grid, the second centres a button in its pitch. At width
    // 540 the pitch is 118 and the button 103, giving 34 + 7 = 41.
    const int left = (W - columns * pitch) / 2 + (pitch - button) / 2;
    const int top = H * 14 / 100;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int n = r * columns + c + 1;
            // Sample progress: 1 to 9 are completed, 10 is open without a star, and 11 to 24 are
            // locked.
            const bool done = n <= 9;
            const bool open = n <= 10;
            const SDL_Rect rect{left + c * pitch, top + r * pitch, button, button};
            canvas.Draw(art.Get(open ? "ui/button_level_open.svg" : "ui/button_level_locked.svg",
                                button, button),
                        rect);
            const std::string label = std::to_string(n);
            const int ls = scale + 1;
            const int ly = open ? rect.y + button * 38 / 128 : rect.y + button * 22 / 128;
            canvas.Text(rect.x + (button - static_cast<int>(label.size()) * 6 * ls) / 2, ly, ls,
                        label, 0xFF, 0xFF, 0xFF);
            if (done) {
                const int s = button * 46 / 100;
                // The star starts 70 percent of its height above the button's lower edge, so the
                // rest hangs below it.
                canvas.Draw(
                    art.Get("ui/star.svg", s, s),
                    SDL_Rect{rect.x + (button - s) / 2, rect.y + button - s * 70 / 100, s, s});
            }
        }
    }
    const int sy = top + rows * pitch + H * 3 / 100;
    const int b = W * 14 / 100;
    const int trackW = W - 2 * b - W * 12 / 100;
    const int trackH = trackW * 48 / 480;
    canvas.Draw(art.Get("ui/button_prev.svg", b, b), SDL_Rect{W * 3 / 100, sy, b, b});
    canvas.Draw(art.Get("ui/button_next.svg", b, b), SDL_Rect{W - b - W * 3 / 100, sy, b, b});
    const int tx = (W - trackW) / 2;
    canvas.Draw(art.Get("ui/slider_track.svg", trackW, trackH),
                SDL_Rect{tx, sy + (b - trackH) / 2, trackW, trackH});
    // Evaluated from left to right in integers: a track 32 high gives 42, then 54, so the knob
    // stands out above and below the track.
    const int k = trackH * 64 / 48 * 13 / 10;
    canvas.Draw(art.Get("ui/slider_knob.svg", k, k),
                SDL_Rect{tx + trackW / 5, sy + (b - k) / 2, k, k});
    const int cb = W * 12 / 100;
    canvas.Draw(art.Get("ui/button_close.svg", cb, cb), SDL_Rect{W - cb - W / 40, W / 40, cb, cb});
    canvas.SavePng(out);
}

namespace {}  // namespace

void WriteMockField(const fs::path& artDir, const MockFieldOptions& o, const fs::path& out) {
    Art art(artDir);
    Canvas canvas(o.width, o.height);
    canvas.Fill(0, 0, 0);
    const int W = o.width;
    const int H = o.height;

    // The world band: background (2:1, stretched to the width), road, ground below.
    const int bgH = W / 2;
    const int roadH = std::max(8, W * 64 / 1080);
    const int menuH = W * 17 / 100;
    SDL_Surface* ground = art.Get("biomes/" + o.biome + "_ground.svg", W, H - bgH);
    canvas.Draw(ground, SDL_Rect{0, bgH + roadH, W, H - bgH});
    SDL_Surface* bg = art.Get("biomes/" + o.biome + "_background.svg", W, bgH);
    canvas.Draw(bg, SDL_Rect{0, 0, W, bgH});
    SDL_Surface* road = art.Get("world/road.svg", 30 * roadH, roadH);
    // The road runs past both sides of the canvas: at width 540 it starts at -300 and is 1140
    // wide.
    canvas.Draw(road, SDL_Rect{-600 * W / 1080, bgH, W + 1200 * W / 1080, roadH});
    const int busW = W * 190 / 1080;
    SDL_Surface* bus = art.Get("world/vehicle_bus.svg", busW, busW / 2);
    // Placed by the loaded surface's own height, with 92 percent of it above the road's lower
    // edge.
    canvas.Draw(bus, SDL_Rect{W * 62 / 100, bgH + roadH - bus->h * 92 / 100, bus->w, bus->h});

    // The field: W + 0.5 cells across; rows fill the height between the background and the
    // bottom menu, odd, centred on the ground raised by half the menu.
    const double cell = W / (o.columns + 0.5);
    int rows = static_cast<int>((H - bgH - menuH) / cell);
    // Field needs an odd height so that nodes lie on both the bottom and the top row. With the
    // default options a cell is 40 pixels, 17.975 rows fit, and 17 are used.
    if (rows % 2 == 0) {
        --rows;
    }
    const double centreY = bgH + roadH + (H - bgH) / 2.0 - menuH / 2.0;
    const double left = W / 2.0 - o.columns * cell / 2.0;
    const double bottom = centreY + rows * cell / 2.0;
    Field field(o.columns, rows, o.seed, o.complete);
    std::vector<std::vector<bool>> wet;
    std::vector<std::tuple<int, int, Dir>> holes;
    field.Flood(&wet, &holes);
    // Rounds the edges rather than the size, so neighbouring cells share an edge without gaps or
    // overlap. With 12 columns at width 540 a cell is 43.2 pixels: column 0 runs from 11 to 54 and
    // column 3 from 140 to 184, so widths vary between 43 and 44. Row 0 is at the bottom, hence
    // the subtraction.
    auto cellRect = [&](int x, int y) {
        const int x0 = static_cast<int>(std::lround(left + x * cell));
        const int x1 = static_cast<int>(std::lround(left + (x + 1) * cell));
        const int y0 = static_cast<int>(std::lround(bottom - (y + 1) * cell));
        const int y1 = static_cast<int>(std::lround(bottom - y * cell));
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };
    // Rounded up so that one cached size serves all cells and is never smaller than the rectangle
    // it is drawn into.
    const int px = static_cast<int>(std::ceil(cell));
    // All tiles go down before the first pipe, so no tile can cover a neighbour's pipe.
    for (int x = 0; x < field.width(); ++x) {
        for (int y = 0; y < field.height(); ++y) {
            canvas.Draw(art.Get("pipes/tile.svg", px, px), cellRect(x, y));
        }
    }
    for (int x = 0; x < field.width(); ++x) {
        for (int y = 0; y < field.height(); ++y) {
            const Cell& c = field.at(x, y);
            const Picture pic = PictureOf(c.shape);
            for (size_t i = 0; i < c.pipes.size(); ++i) {
                // Wetness is looked up per pipe, so one pipe of a crossing can be tinted while the
                // other stays dry. Pipe 1 is painted over pipe 0, which puts the bridge above the
                // pipe under it.
                const bool isWet = wet[x * field.height() + y][i];
                SDL_Surface* img = art.Get(pic.files[i], px, px);
                const double angle = SlotAngle(pic, c.pipes[i]);
                if (isWet) {
                    canvas.Draw(img, cellRect(x, y), angle, kWater[0], kWater[1], kWater[2]);
                } else {
                    canvas.Draw(img, cellRect(x, y), angle);
                }
            }
        }
    }
    // Fountains: the spray is drawn pointing up with its opening at the bottom middle.
    const int sprayW = static_cast<int>(cell * 0.9);
    const int sprayH = static_cast<int>(cell * 0.9);
    SDL_Surface* spray = art.Get("effects/spray.svg", sprayW, sprayH);
    for (const auto& [hx, hy, d] : holes) {
        const SDL_Rect r = cellRect(hx, hy);
        // The anchor is the middle of the cell edge where the water escapes; y is subtracted
        // because the screen counts downwards. The rectangle stands on that point and is turned
        // about its own bottom middle, so the opening stays at the joint for all four directions.
        const int ax = r.x + r.w / 2 + d.x * r.w / 2;
        const int ay = r.y + r.h / 2 - d.y * r.h / 2;
        const double angle = d == kUp ? 0 : d == kRight ? 90 : d == kDown ? 180 : 270;
        canvas.DrawAbout(spray, SDL_Rect{ax - spray->w / 2, ay - spray->h, spray->w, spray->h},
                         SDL_FPoint{spray->w / 2.0f, static_cast<float>(spray->h)}, angle,
                         kWater[0], kWater[1], kWater[2]);
    }

    // Interface: the bottom menu bar with its buttons, the menu and sound buttons on the sky.
    SDL_Surface* bar = art.Get("ui/menu_bar.svg", W, menuH);
    canvas.Draw(bar, SDL_Rect{0, H - menuH, W, menuH});
    const int button = menuH * 70 / 100;
    const char* bottomButtons[] = {"ui/button_prev.svg", "ui/button_restart.svg",
                                   "ui/button_hint.svg", "ui/button_next.svg"};
    for (int i = 0; i < 4; ++i) {
        const int cx = W * (2 * i + 1) / 8;
        const SDL_Rect r{cx - button / 2, H - menuH + (menuH - button) / 2, button, button};
        canvas.Draw(art.Get(bottomButtons[i], button, button), r);
        if (i == 2) {
            const int badge = button * 45 / 100;
            canvas.Draw(art.Get("ui/badge.svg", badge, badge),
                        SDL_Rect{r.x + r.w - badge * 3 / 4, r.y - badge / 4, badge, badge});
            // At scale 2 the digit is 10 x 14 pixels, so 5 and 7 move it from the badge's centre
            // to its top-left corner.
            canvas.Text(r.x + r.w - badge * 3 / 4 + badge / 2 - 5, r.y - badge / 4 + badge / 2 - 7,
                        2, "4", 0xFF, 0xFF, 0xFF);
        }
    }
    const int top = W * 12 / 100;
    canvas.Draw(art.Get("ui/button_menu.svg", top, top), SDL_Rect{W / 40, W / 40, top, top});
    canvas.Draw(art.Get("ui/button_sound_on.svg", top, top),
                SDL_Rect{W - top - W / 40, W / 40, top, top});
    // Comes after the interface so that its dark layer covers the field and the buttons; the level
    // title and the saving follow, so the title stays undimmed.
    if (o.complete) {
        DrawCompletion(canvas, art, o);
    }
    const std::string level = "LEVEL 361";
    // Half a character is 9 pixels wide at scale 3, so 9 per character centres the text; 10 is
    // about half its height of 21.
    canvas.Text(W / 2 - static_cast<int>(level.size()) * 9, W / 40 + top / 2 - 10, 3, level, 0x2B,
                0x3A, 0x55);
    canvas.SavePng(out);
}

}  // namespace aq::art_sheet

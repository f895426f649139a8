#pragma once
// The real field tile drawn alone through the engine's draw list and the game's rasteriser on
// SDL's offscreen software renderer, one cell filling the window, so each pipe slot's openings
// can be read off the window's edges and held against the cell model's joints, and its
// colours compared dry and wet.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_config.hpp"
#include "game/tile_prefab.hpp"
#include "platform/draw/colour_vision.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/pipe_openings.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "play/pipe_behaviour.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/pipe_block.hpp"

namespace aq::art_test {

// One cell the game can show: the joints of each of its pipes in model order.
struct CellCase {
    std::vector<std::vector<Vector2>> pipes;
    // The water source: an end that shows the scene's start picture in slot 0.
    bool start = false;
};

inline std::string DirectionName(Vector2 d) {
    if (d == Vector2{0, 1}) {
        return "up";
    }
    if (d == Vector2{1, 0}) {
        return "right";
    }
    if (d == Vector2{0, -1}) {
        return "down";
    }
    if (d == Vector2{-1, 0}) {
        return "left";
    }
    std::ostringstream s;
    s << '(' << d.x << ',' << d.y << ')';
    return s.str();
}

inline std::string JointsText(const std::vector<std::vector<Vector2>>& pipes) {
    std::string out;
    for (const auto& pipe : pipes) {
        out += out.empty() ? "[" : " [";
        for (std::size_t i = 0; i < pipe.size(); ++i) {
            out += (i ? "," : "") + DirectionName(pipe[i]);
        }
        out += ']';
    }
    return out;
}

// The model's joints as the sides of the cell that a picture must open to.
inline std::vector<Side> SidesOf(const Pipe::JointList& joints) {
    std::vector<Side> sides;
    for (const Vector2& d : joints) {
        if (d == Vector2{0, 1}) {
            sides.push_back(Side::Up);
        } else if (d == Vector2{1, 0}) {
            sides.push_back(Side::Right);
        } else if (d == Vector2{0, -1}) {
            sides.push_back(Side::Down);
        } else if (d == Vector2{-1, 0}) {
            sides.push_back(Side::Left);
        }
    }
    return sides;
}

// The tile the level controller makes for one cell, alone in an engine with a camera that
// frames exactly that cell. Wet, every pipe slot is given the first water colour as the water
// check gives it.
class TileScene {
  public:
    TileScene(const SceneConfig& config, const CellCase& cell, bool wet = false)
        : block_({0.0f, 0.0f}, GameTypes::BlockType::PIPE) {
        GameObject* eye = engine.CreateObject("Camera");
        eye->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = config.cellSize * 0.5f;
        camera->cullingMask = 1u << kFieldLayer;

        for (const auto& joints : cell.pipes) {
            Pipe pipe;
            for (const Vector2& d : joints) {
                pipe.AddJoint(d);
            }
            block_.AddPipe(pipe);
        }
        tile = engine.Instantiate<PipeBehaviour>(MakeTilePrefab(config, nullptr, nullptr));
        if (!tile) {
            return;
        }
        tile->pipeBlock = &block_;
        tile->DefinePipeType();
        tile->RotateGraphic();
        if (cell.start) {
            // As the scene does once the level has started.
            tile->SetOwnPicture(
                0, Sprite{config.startPicture, {config.cellSize, config.cellSize}, {0.5f, 0.5f}});
        }
        const Color water = config.pipeColors.empty() ? Color::white() : config.pipeColors[0];
        for (std::size_t i = 0; wet && i < block_.pipesList.size(); ++i) {
            tile->ShowWater(i, true, water);
        }
        tile->gameObject()->GetComponent<SpriteRenderer>()->SetEnabled(false);  // the face
        engine.Tick(0.0f);
    }
    TileScene(const TileScene&) = delete;
    TileScene& operator=(const TileScene&) = delete;

    const PipeBlock& block() const { return block_; }
    // Shows only pipe slot `slot` (every slot for npos) and builds the draw list.
    const DrawList& DrawSlot(std::size_t slot) {
        for (std::size_t j = 0; tile && j < tile->spritesGraphic.size(); ++j) {
            tile->spritesGraphic[j]->gameObject()->SetActive(
                (slot == std::string::npos || j == slot) && j < block_.pipesList.size());
        }
        engine.BuildDrawList();
        return engine.drawList();
    }
    // A tap, and the tile left to rest on the quarter turn past the tap's tween.
    void Tap() {
        tile->RotatePipe();
        engine.Tick(PipeBehaviour::kTapTurnSeconds * 2.0f);
    }

    Engine engine;
    PipeBehaviour* tile = nullptr;

  private:
    PipeBlock block_;
};

class TileDrawing {
  public:
    // A window of exactly one cell of `cellPixels`; fails the test when it cannot be opened.
    explicit TileDrawing(int cellPixels) : n_(cellPixels) {
        WindowOptions o;
        o.width = n_;
        o.height = n_;
        o.offscreen = true;
        o.renderer = WindowOptions::Renderer::Software;
        o.vsync = false;
        std::string error;
        opened_ = sdl_.Open(o, &error);
        EXPECT_TRUE(opened_) << error;
    }
    bool opened() const { return opened_; }

    // Builds the tile as the level controller does for this cell, then checks every pipe slot
    // after 0..3 taps, dry or wet. Each problem names the shape, the slot, its picture, the
    // model's joints, the turn, the pixel size and the side.
    std::vector<std::string> Check(const SceneConfig& config, const CellCase& cell,
                                   bool wet = false) {
        std::vector<std::string> problems;
        TileScene scene(config, cell, wet);
        PipeBehaviour* tile = scene.tile;
        if (!tile) {
            return {"the tile prefab builds no tile"};
        }
        const PipeBlock& block = scene.block();
        const std::string shape = std::string(Name(tile->pipeType)) +
                                  (cell.start ? " (start cell)" : "") + (wet ? " wet" : "");
        std::vector<bool> shown;
        for (SpriteRenderer* slot : tile->spritesGraphic) {
            shown.push_back(slot->gameObject()->activeSelf());
        }
        for (int turn = 0; turn < 4; ++turn) {
            if (turn > 0) {
                scene.Tap();
            }
            for (std::size_t i = 0; i < block.pipesList.size(); ++i) {
                const std::string picture = i < tile->spritesGraphic.size() && shown[i]
                                                ? tile->spritesGraphic[i]->sprite.name
                                                : std::string("no picture");
                const std::string where = shape + " pipe slot " + std::to_string(i) + " (" +
                                          picture + "), joints " + JointsText(Joints(block)) +
                                          ", turn " + std::to_string(turn) + ", " +
                                          std::to_string(n_) + " px: ";
                if (picture == "no picture") {
                    problems.push_back(where + "the slot shows nothing");
                    continue;
                }
                SDL_Surface* drawn = Draw(scene.DrawSlot(i));
                if (!drawn) {
                    problems.push_back(where + "cannot read the window back: " + SDL_GetError());
                    continue;
                }
                int width = 0;
                for (const std::string& p :
                     CheckOpenings(drawn, SidesOf(block.pipesList[i].jointDirection), &width)) {
                    problems.push_back(where + p);
                }
                SDL_FreeSurface(drawn);
            }
        }
        return problems;
    }

    // The draw list's colours with straight alpha, row by row: linear RGB and coverage per
    // pixel. Empty when the window cannot be read back.
    struct Pixels {
        std::vector<std::array<double, 3>> linear;
        std::vector<double> alpha;
    };
    Pixels DrawColours(const DrawList& list) {
        Pixels out;
        if (!ReadBack(list)) {
            return out;
        }
        out.linear.resize(black_.size());
        out.alpha.resize(black_.size());
        for (std::size_t k = 0; k < black_.size(); ++k) {
            int see = 0;
            for (int shift : {0, 8, 16}) {
                see = std::max(see, static_cast<int>((white_[k] >> shift) & 0xff) -
                                        static_cast<int>((black_[k] >> shift) & 0xff));
            }
            const double a = 1.0 - std::clamp(see, 0, 255) / 255.0;
            out.alpha[k] = a;
            for (int c = 0; c < 3; ++c) {
                // Over black, what is seen is the colour times its coverage.
                const double premultiplied = ((black_[k] >> (16 - 8 * c)) & 0xff) / 255.0;
                out.linear[k][static_cast<std::size_t>(c)] =
                    a > 0.0 ? LinearFromSrgb(std::min(1.0, premultiplied / a)) : 0.0;
            }
        }
        return out;
    }
    int pixels() const { return n_; }

  private:
    static std::vector<std::vector<Vector2>> Joints(const PipeBlock& block) {
        std::vector<std::vector<Vector2>> out;
        for (const Pipe& pipe : block.pipesList) {
            out.emplace_back(pipe.jointDirection.begin(), pipe.jointDirection.end());
        }
        return out;
    }

    // The draw list over black and over white (ARGB8888): a pixel's coverage is what the
    // backdrop does not change, whatever the renderer keeps in the window's alpha.
    bool ReadBack(const DrawList& list) {
        const std::size_t count = static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_);
        black_.resize(count);
        white_.resize(count);
        for (auto [clear, out] :
             {std::pair{Color{0, 0, 0, 1}, &black_}, {Color{1, 1, 1, 1}, &white_}}) {
            sdl_.rasterizer().Draw(list, clear);
            if (SDL_RenderReadPixels(sdl_.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     out->data(), n_ * 4) != 0) {
                return false;
            }
        }
        return true;
    }

    // The coverage of the draw list: RGBA32, white.
    SDL_Surface* Draw(const DrawList& list) {
        if (!ReadBack(list)) {
            return nullptr;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n_, n_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            return nullptr;
        }
        for (int y = 0; y < n_; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
            for (int x = 0; x < n_; ++x) {
                const std::size_t k = static_cast<std::size_t>(y * n_ + x);
                int see = 0;
                for (int shift : {0, 8, 16}) {
                    see = std::max(see, static_cast<int>((white_[k] >> shift) & 0xff) -
                                            static_cast<int>((black_[k] >> shift) & 0xff));
                }
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                row[x * 4 + 3] = static_cast<Uint8>(255 - std::clamp(see, 0, 255));
            }
        }
        return s;
    }

    int n_;
    bool opened_ = false;
    SdlBackend sdl_;
    std::vector<uint32_t> black_;
    std::vector<uint32_t> white_;
};

}  // namespace aq::art_test

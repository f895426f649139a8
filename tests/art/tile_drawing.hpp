#pragma once
// The real field tile drawn alone through the engine's draw list and the game's rasteriser on
// SDL's offscreen software renderer, one cell filling the window, so each pipe slot's openings
// can be read off the window's edges and held against the cell model's joints.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_config.hpp"
#include "game/tile_prefab.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/sdl/pipe_openings.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/engine/transform.hpp"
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
    // after 0..3 taps. Each problem names the shape, the slot, its picture, the model's joints,
    // the turn, the pixel size and the side.
    std::vector<std::string> Check(const SceneConfig& config, const CellCase& cell) {
        std::vector<std::string> problems;
        Engine engine;
        GameObject* eye = engine.CreateObject("Camera");
        eye->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = config.cellSize * 0.5f;
        camera->cullingMask = 1u << kFieldLayer;

        PipeBlock block({0.0f, 0.0f}, GameTypes::BlockType::PIPE);
        for (const auto& joints : cell.pipes) {
            Pipe pipe;
            for (const Vector2& d : joints) {
                pipe.AddJoint(d);
            }
            block.AddPipe(pipe);
        }
        auto* tile = engine.Instantiate<PipeBehaviour>(MakeTilePrefab(config, nullptr, nullptr));
        if (!tile) {
            return {"the tile prefab builds no tile"};
        }
        tile->pipeBlock = &block;
        tile->DefinePipeType();
        tile->RotateGraphic();
        if (cell.start && !tile->spritesGraphic.empty()) {
            // As the scene does once the level has started.
            tile->spritesGraphic[0]->SetSprite(
                Sprite{config.startPicture, {config.cellSize, config.cellSize}, {0.5f, 0.5f}});
        }
        const std::string shape =
            std::string(Name(tile->pipeType)) + (cell.start ? " (start cell)" : "");
        auto* face = tile->gameObject()->GetComponent<SpriteRenderer>();
        face->SetEnabled(false);
        std::vector<bool> shown;
        for (SpriteRenderer* slot : tile->spritesGraphic) {
            shown.push_back(slot->gameObject()->activeSelf());
        }

        engine.Tick(0.0f);
        for (int turn = 0; turn < 4; ++turn) {
            if (turn > 0) {
                tile->RotatePipe();
                // Past the tap's tween, so the tile rests on the quarter turn.
                engine.Tick(PipeBehaviour::kTapTurnSeconds * 2.0f);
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
                for (std::size_t j = 0; j < tile->spritesGraphic.size(); ++j) {
                    tile->spritesGraphic[j]->gameObject()->SetActive(j == i);
                }
                engine.BuildDrawList();
                SDL_Surface* drawn = Draw(engine.drawList());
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

  private:
    static std::vector<std::vector<Vector2>> Joints(const PipeBlock& block) {
        std::vector<std::vector<Vector2>> out;
        for (const Pipe& pipe : block.pipesList) {
            out.emplace_back(pipe.jointDirection.begin(), pipe.jointDirection.end());
        }
        return out;
    }

    // The draw list over black and over white: a pixel's coverage is what the backdrop does
    // not change, whatever the renderer keeps in the window's alpha. RGBA32, white.
    SDL_Surface* Draw(const DrawList& list) {
        const std::size_t count = static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_);
        black_.resize(count);
        white_.resize(count);
        for (auto [clear, out] :
             {std::pair{Color{0, 0, 0, 1}, &black_}, {Color{1, 1, 1, 1}, &white_}}) {
            sdl_.rasterizer().Draw(list, clear);
            if (SDL_RenderReadPixels(sdl_.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     out->data(), n_ * 4) != 0) {
                return nullptr;
            }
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

#pragma once
// Draws an engine draw list with an SDL renderer, command by command in list order (the
// cameras' layers by depth, then the interface canvases on top). Engine screen points have
// their origin at the bottom left; SDL's is at the top left, so every y is flipped against
// the output height.

#include <SDL.h>

#include <optional>

#include <vector>

#include "platform/draw/draw_list.hpp"
#include "platform/sdl/mesh_tiling.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/sdl/tinted_copies.hpp"

namespace aq {

class DrawListRasterizer {
  public:
    explicit DrawListRasterizer(SDL_Renderer* renderer);
    ~DrawListRasterizer();
    DrawListRasterizer(const DrawListRasterizer&) = delete;
    DrawListRasterizer& operator=(const DrawListRasterizer&) = delete;

    // Clears the output to `clear` and draws every command, `left` pixels to the right (where
    // the stage starts in a wide window); does not present. Given the list drawn last into the
    // same pixels (which the software renderer's window keeps), only the area where the two
    // differ is cleared and drawn again.
    void Draw(const DrawList& list, Color clear = {0.0f, 0.0f, 0.0f, 1.0f},
              const DrawList* last = nullptr, float left = 0.0f);

    // Makes every picture the list's commands will ask for when drawn `left` pixels to the
    // right, at once on several threads (a whole frame does this itself).
    void Prefetch(const DrawList& list, float left = 0.0f);

    // The rectangles of the output (SDL's pixels) that the last Draw changed; null when it drew
    // all of it. A window need only be updated there.
    const std::vector<SDL_Rect>* ChangedPixels() const {
        return drewAll_ ? nullptr : &changedPixels_;
    }

    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }

    // The engine time of the next Draw: what it draws counts as drawn then (the caches free
    // what has not been drawn for a few seconds of it). Before any call, time stands at 0.
    void BeginFrame(double now);
    // Between drawn frames: frees what has not been drawn for long enough by `now`.
    void Trim(double now);
    // When Trim next has something to free (infinity when nothing waits to age).
    double NextTrimAt() const;
    // Bytes the caches freed since the last call.
    std::size_t TakeFreedBytes();
    // Byte budgets of the caches for an output of this many pixels.
    void SetBudgets(long pixels);
    // What the caches hold, for the log: "pictures: ...; tinted copies: ...; texts: ...".
    std::string Describe() const;

  private:
    // Sets areas_ to SDL's pixels covering every command that differs between the lists, in
    // a few separate rectangles (none when nothing changed); false when some command cannot
    // be bounded (draw it all).
    bool ChangedAreas(const DrawList& before, const DrawList& after, int width, int height);
    // Sets areas_ to a few rectangles covering the commands (and every resampled picture of
    // `list` they cut into); false when some command cannot be bounded.
    bool AreasCovering(const std::vector<const DrawCommand*>& commands, const DrawList& list,
                       int width, int height);
    // Whether drawing `c` may take a picture or copy that drawing `maker` made.
    bool MayShowMade(const DrawCommand& c, const DrawCommand& maker) const;
    // Whether the command lies inside one of the areas this Draw has drawn.
    bool DrawnWhole(const DrawCommand& c);
    // Draws the list again inside each of areas_, and notes them as changed.
    void DrawAreas(const DrawList& list, Color clear);
    // Entries the picture and tinted caches have taken in so far.
    uint64_t madeSoFar() const { return pictures_.budget().made() + tinted_.budget().made(); }
    // Whether the command surely draws nothing inside the area.
    bool Outside(const DrawCommand& c, const SDL_Rect& area);
    // Whether drawing the command scales or turns a texture (rather than copying pixels).
    bool Resampled(const DrawCommand& c);
    // Where a command may touch, in SDL's pixels; none when unknown.
    std::optional<SDL_FRect> PixelBounds(const DrawCommand& c);
    // Sets stage_ from the screen the list is laid out on, when it is smaller than the output.
    void FindStage(const DrawList& list);
    // The part of `area` (all of the output when none) inside the stage.
    static std::optional<SDL_Rect> Within(const std::optional<SDL_Rect>& area,
                                          const SDL_Rect& stage);
    // Clips what follows to `clip` (nothing when none).
    void ClipTo(const std::optional<SDL_Rect>& clip);
    // Clears (the clip area, when one is set) and draws every command, those cut at the
    // screen's edges cut at the stage's.
    void DrawCommands(const DrawList& list, Color clear);
    // Runs what the renderer queued and clips the window's pixels as the renderer clips.
    void FlushToWindowSurface();
    void DrawQuad(const DrawCommand& c);
    void DrawPlainQuad(const DrawCommand& c);
    void DrawParticles(const DrawCommand& c);
    void DrawMesh(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    bool DrawRepeatedRect(const DrawCommand& c, SDL_Texture* t);
    // How a mesh that is an upright rectangle with its texture upright too lays its copies
    // out: the rectangle's bottom-left corner and texture coordinates along its edges, and
    // pixels per repeat.
    struct TileGrid {
        float xLo, yLo;
        float uAt[2], vAt[2];
        float pxPerU, pxPerV;
    };
    static std::optional<TileGrid> RepeatedRectGrid(const DrawCommand& c);
    // One copy or part of one, in SDL's pixels: the part of the texture (fractions across and
    // down), the piece's edges and the whole tile it belongs to.
    struct TilePiece {
        float across[2], down[2];
        float left, right, top, bottom;
        SDL_Rect tile;
    };
    template <class Piece>
    void ForEachTilePiece(const TileGrid& g, Piece&& piece) const;
    // Whether every piece of the mesh would be blitted from a copy at its tile's size.
    bool TilesCopiedStraight(const DrawCommand& c);
    // One piece of a repeated picture from a copy at the whole tile's size; false, drawing
    // nothing, while there is none.
    bool BlitTilePiece(const DrawCommand& c, SDL_Rect tile, SDL_Rect piece);
    // The name of an exact copy's pixels, for the tinted copies made of it.
    const std::string& CopyKey(std::string_view picture, int width, int height, Orientation o);
    // Blits a surface onto the window's pixels at `at` (its size), with the tint baked into a
    // copy unless plain; false, drawing nothing, while no such copy is made yet.
    bool BlitTinted(SDL_Surface* s, std::string_view key, Color tint, const SDL_Rect* from,
                    SDL_Rect at);
    struct UprightPlacement {
        Orientation orientation;
        SDL_Rect pixels;  // empty when it misses the output
    };
    // Where the software renderer copies a picture on a quarter turn; none on other turns, or
    // on other renderers.
    std::optional<UprightPlacement> PlaceUpright(const DrawCommand& c) const;
    // Takes the output's size (and the window's pixels, for the software renderer).
    void SetOutput(float left);
    // Prefetch's work once the output is set.
    void MakePictures(const DrawList& list);
    // What a picture on a quarter turn asks of the picture cache.
    static PictureRequest UprightRequest(std::string_view picture, const UprightPlacement& placed);
    // What a sprite, image, mesh or particle command asks of the picture cache when drawn.
    PictureRequest Request(const DrawCommand& c) const;
    // Notes the large opaque areas that commands blitted onto the window's pixels will cover.
    void FindOccluders(const DrawList& list);
    // Sets pieces_ to what of `area` no later occluder covers.
    void Uncovered(SDL_Rect area);
    SDL_FPoint ToSdl(Vector2 p) const { return {left_ + p.x, outputHeight_ - p.y}; }
    // Whether a rectangle in SDL's pixels shows any of the output (as SDL decides it).
    bool Overlaps(const SDL_FRect& r) const {
        return r.x < outputWidth_ && r.y < outputHeight_ && r.x + r.w > 0.0f && r.y + r.h > 0.0f;
    }

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
    TintedCopies tinted_;
    std::string tintKey_;
    SDL_Texture* disc_ = nullptr;
    bool software_ = false;
    Uint32 outputFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // the window's pixels, software only
    SDL_Surface* windowSurface_ = nullptr;           // what the software renderer draws into
    std::optional<SDL_Rect> clip_;                   // the area being drawn, if not all
    std::optional<SDL_Rect> stage_;                  // the screen in a wider output
    std::vector<SDL_Rect> areas_;                    // what changed since the last Draw
    std::vector<SDL_Rect> changedPixels_;            // what the last Draw drew, unless all
    bool drewAll_ = true;
    std::vector<const DrawCommand*> covered_;
    // While drawing only what changed: the commands whose drawing made a picture or a copy.
    bool noteMakers_ = false;
    std::vector<const DrawCommand*> makers_;
    float outputWidth_ = 0.0f;
    float outputHeight_ = 0.0f;
    float left_ = 0.0f;
    struct Occluder {
        std::size_t index;  // of its command
        SDL_Rect area;      // every pixel opaque, in SDL's pixels
    };
    std::vector<Occluder> occluders_;
    std::vector<PictureRequest> requests_;
    std::size_t current_ = 0;  // the command being drawn
    std::vector<SDL_Rect> pieces_;
    std::vector<SDL_Rect> spare_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<TiledVertex> tiled_;
};

// The soft round dot drawn for each particle: white, opaque in the middle, fading at the rim.
SDL_Surface* MakeDiscSurface(int diameter);

}  // namespace aq

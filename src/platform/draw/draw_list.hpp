#pragma once
// One frame's picture as plain data: what to draw, where on the screen and in which order.
// The engine builds it at the end of every Tick; a backend rasterises the commands in order
// (first is furthest back) and tests inspect them. Screen coordinates are pixels from the
// bottom left, y up.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"

namespace aq {

class GameObject;

enum class DrawKind : uint8_t {
    Sprite,     // a picture on a rotated, scaled rectangle
    Particles,  // a group of round dots (one particle effect)
    Mesh,       // textured triangles
    Image,      // an interface picture or plain rectangle
    Text,       // an interface text label
};

enum class TextAlignment : uint8_t { Left, Center, Right };

struct ParticleDot {
    Vector2 center{};  // screen pixels
    float size = 0;    // diameter in screen pixels
    Color color{};
    bool operator==(const ParticleDot&) const = default;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    // The layer of the drawing camera (-1 for the interface) and its depth.
    int layer = 0;
    float cameraDepth = 0.0f;
    int sortingOrder = 0;
    // Cut at the screen's edges, so that none of it shows in the window's margins beside a
    // stage: what the cameras draw of the world and the field. The backdrop and the interface
    // may reach past the screen.
    bool cutAtScreen = false;
    // What is drawn; valid until the next Tick. Only for identifying, never for ownership.
    const GameObject* object = nullptr;

    std::string picture;  // picture id (sprite, image, particle dot) or main texture of a mesh
    std::string text;     // text labels
    Color color{};

    // The drawn rectangle: corners bottom-left, bottom-right, top-right, top-left of the
    // unrotated picture, after every transform, in screen pixels. For an unskewed placement it
    // is also described by centre, size, rotation and flips.
    std::array<Vector2, 4> corners{};
    Vector2 center;
    Vector2 size;
    float rotation = 0.0f;  // degrees, counter-clockwise on screen
    bool flipX = false;
    bool flipY = false;
    // The rectangle's axis-aligned box in the drawing camera's world units (sprites).
    Bounds worldBounds;

    float fontSize = 0.0f;  // text labels, in screen pixels
    TextAlignment alignment = TextAlignment::Center;

    // Meshes: vertices in screen pixels, texture coordinates and triangle indices.
    std::vector<Vector2> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    Vector2 textureScale{1.0f, 1.0f};
    Vector2 textureOffset;

    // Particle effects.
    std::vector<ParticleDot> particles;

    // Equal commands draw the same pixels.
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    uint64_t frame = 0;
    double time = 0.0;
    // The screen the commands are laid out on (a stage, in a wide window), in pixels; zero when
    // not known, and then nothing is cut at its edges.
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    std::vector<DrawCommand> commands;

    // The first command showing this picture, or null.
    const DrawCommand* FindPicture(std::string_view picture) const {
        for (const auto& c : commands) {
            if (c.picture == picture) {
                return &c;
            }
        }
        return nullptr;
    }
    // The first text label showing exactly this text, or null.
    const DrawCommand* FindText(std::string_view text) const {
        for (const auto& c : commands) {
            if (c.kind == DrawKind::Text && c.text == text) {
                return &c;
            }
        }
        return nullptr;
    }
    std::size_t Count(DrawKind kind) const {
        std::size_t n = 0;
        for (const auto& c : commands) {
            n += c.kind == kind ? 1 : 0;
        }
        return n;
    }
};

}  // namespace aq

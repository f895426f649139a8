#pragma once
// Reading the scene file's settings, shared by the readers of its sections (one file each:
// scene_config_field.cpp, scene_config_world.cpp, and the interface in scene_config.cpp). Every
// getter names the key path it reads, so a failure says where:
// "assets/scene.json: field.cellSize: expected a number above 0".

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/picture_catalogue.hpp"
#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "platform/device/platform_links.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/game_variables.hpp"

namespace aq {

using json = nlohmann::json;

// Walks the document, naming every key it reads so that a failure can say where.
class SceneReader {
  public:
    explicit SceneReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& path, std::string_view expected) const {
        throw SceneDataError(file_ + ": " + path + ": expected " + std::string(expected));
    }

    static std::string Key(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    const json& Object(const json& value, const std::string& path) const {
        if (!value.is_object()) {
            Fail(path, "an object");
        }
        return value;
    }
    const json& Array(const json& value, const std::string& path) const {
        if (!value.is_array()) {
            Fail(path, "a list");
        }
        return value;
    }
    const json& Member(const json& object, const std::string& path, std::string_view key) const {
        const json& o = Object(object, path);
        const auto it = o.find(key);
        if (it == o.end()) {
            Fail(Key(path, key), "a value (the key is missing)");
        }
        return *it;
    }
    const json* Optional(const json& object, const std::string& path, std::string_view key) const {
        const json& o = Object(object, path);
        const auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }

    float Number(const json& value, const std::string& path) const {
        if (!value.is_number()) {
            Fail(path, "a number");
        }
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            Fail(path, "a finite number");
        }
        return static_cast<float>(d);
    }
    float Positive(const json& value, const std::string& path) const {
        const float f = Number(value, path);
        if (!(f > 0.0f)) {
            Fail(path, "a number above 0");
        }
        return f;
    }
    int32_t Int(const json& value, const std::string& path, int32_t min, int32_t max) const {
        if (!value.is_number_integer()) {
            Fail(path, "a whole number");
        }
        const auto i = value.get<int64_t>();
        if (i < min || i > max) {
            Fail(path, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        }
        return static_cast<int32_t>(i);
    }
    bool Bool(const json& value, const std::string& path) const {
        if (!value.is_boolean()) {
            Fail(path, "true or false");
        }
        return value.get<bool>();
    }
    std::string Text(const json& value, const std::string& path) const {
        if (!value.is_string()) {
            Fail(path, "a text");
        }
        return value.get<std::string>();
    }
    // A picture id: an .svg or .png path inside assets/, never reaching out of it.
    std::string Picture(const json& value, const std::string& path) const {
        const std::string text = Text(value, path);
        if (!IsPictureName(text)) {
            Fail(path, "a picture path inside the assets folder (.svg or .png)");
        }
        return text;
    }
    // An address the browser is asked to open: http or https only, no spaces or controls.
    std::string WebAddress(const json& value, const std::string& path) const {
        const std::string text = Text(value, path);
        const bool scheme = text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
        const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
        });
        if (!scheme || !clean || text.size() <= std::string_view("https://").size()) {
            Fail(path, "a web address starting with https:// or http://");
        }
        return text;
    }
    // A web address, or a page shipped with the game ("privacy.html", "privacy.html#ads").
    std::string PageAddress(const json& value, const std::string& path) const {
        if (value.is_string() && IsShippedPage(value.get<std::string>())) {
            return value.get<std::string>();
        }
        return WebAddress(value, path);
    }
    std::vector<float> Numbers(const json& value, const std::string& path, std::size_t minCount,
                               std::size_t maxCount, std::string_view expected) const {
        if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
            Fail(path, expected);
        }
        std::vector<float> out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.push_back(Number(value[i], Index(path, i)));
        }
        return out;
    }
    Vector2 Vec2(const json& value, const std::string& path) const {
        const auto n = Numbers(value, path, 2, 2, "a list of two numbers [x, y]");
        return {n[0], n[1]};
    }
    Vector3 Vec3(const json& value, const std::string& path) const {
        const auto n = Numbers(value, path, 2, 3, "a list of two or three numbers [x, y, z]");
        return {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
    }
    Color ColorOf(const json& value, const std::string& path) const {
        const auto n =
            Numbers(value, path, 3, 4, "a colour [red, green, blue] or [red, green, blue, alpha]");
        for (std::size_t i = 0; i < n.size(); ++i) {
            if (n[i] < 0.0f || n[i] > 1.0f) {
                Fail(Index(path, i), "a colour component from 0 to 1");
            }
        }
        return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
    }
    Vector2 Direction(const json& value, const std::string& path) const {
        const std::string name = value.is_string() ? value.get<std::string>() : std::string();
        if (name == "up") {
            return Vector2::up();
        }
        if (name == "right") {
            return Vector2::right();
        }
        if (name == "down") {
            return Vector2::down();
        }
        if (name == "left") {
            return Vector2::left();
        }
        Fail(path, "a direction: \"up\", \"right\", \"down\" or \"left\"");
    }
    std::vector<Vector2> Directions(const json& value, const std::string& path,
                                    std::size_t maxCount) const {
        Array(value, path);
        if (value.empty() || value.size() > maxCount) {
            Fail(path, "a list of 1 to " + std::to_string(maxCount) + " directions");
        }
        std::vector<Vector2> out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Vector2 d = Direction(value[i], Index(path, i));
            if (std::find(out.begin(), out.end(), d) != out.end()) {
                Fail(Index(path, i), "a direction not listed before in the same list");
            }
            out.push_back(d);
        }
        return out;
    }
    GameTypes::PipeType Type(const json& value, const std::string& path) const {
        if (value.is_string()) {
            if (const auto t = ParseIn(kPipeTypes, value.get<std::string>())) {
                return *t;
            }
        }
        Fail(path, "a pipe type: " + NamesIn(kPipeTypes));
    }
    GameVariables::Biom Biom(const json& value, const std::string& path) const {
        if (value.is_string()) {
            if (const std::optional<GameVariables::Biom> b = ParseBiom(value.get<std::string>())) {
                return *b;
            }
        }
        Fail(path, "a biome: " + BiomNames());
    }

  private:
    std::string file_;
};

// The readers of the sections; each throws SceneDataError naming the key it could not use.
void ReadField(const SceneReader& r, const json& field, SceneConfig& out);
std::vector<ParticleConfig> ReadParticles(const SceneReader& r, const json& v,
                                          const std::string& path);
void ReadWorld(const SceneReader& r, const json& world, SceneConfig& out);

}  // namespace aq

#include "game/scene_config.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "game/picture_catalogue.hpp"
#include "game/scene_data_error.hpp"
#include "game/scene_json.hpp"
#include "platform/engine/resources.hpp"
#include "puzzle/game_variables.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/pipe_block.hpp"

namespace aq {

namespace {

using json = nlohmann::json;
using PipeType = GameTypes::PipeType;

// Walks the document, naming every key it reads so that a failure can say where.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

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
    PipeType Type(const json& value, const std::string& path) const {
        if (value.is_string()) {
            for (int i = 0; i <= static_cast<int>(PipeType::EMPTY); ++i) {
                const auto t = static_cast<PipeType>(i);
                if (value.get<std::string>() == Name(t)) {
                    return t;
                }
            }
        }
        Fail(path,
             "a pipe type: LINE, ROUND, CROSS_DIAGONAL, CROSS, CROSS_TWO_PIPES, THREE_PIPES, "
             "END, START or EMPTY");
    }
    GameVariables::Biom Biom(const json& value, const std::string& path) const {
        if (value.is_string()) {
            for (int i = 0; i < 5; ++i) {
                const auto b = static_cast<GameVariables::Biom>(i);
                if (value.get<std::string>() == Name(b)) {
                    return b;
                }
            }
        }
        Fail(path, "a biome: Desert, London, Mountains, Paris or Tokio");
    }

  private:
    std::string file_;
};

// --- the field -------------------------------------------------------------------------------

// The shape PipeBlock gives to these pipes, or nullopt when no rule classifies them.
std::optional<PipeType> ShapeOf(const std::vector<PipeBehaviour::PipeStruct>& pipes) {
    PipeBlock block({0.0f, 0.0f}, GameTypes::BlockType::EMPTY);
    block.pipeType = PipeType::EMPTY;
    for (const auto& p : pipes) {
        Pipe pipe;
        for (const Vector2& d : p.directions) {
            pipe.jointDirection.push_back(d);
        }
        block.AddPipe(pipe);
    }
    block.DefinePipeType();
    if (block.pipeType == PipeType::EMPTY && !pipes.empty()) {
        return std::nullopt;
    }
    return block.pipeType;
}

void ReadSprites(const Reader& r, const json& list, const std::string& path, float cellSize,
                 SceneConfig& out) {
    r.Array(list, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Reader::Index(path, i);
        PipeBehaviour::SpriteType s;
        s.type = r.Type(r.Member(list[i], at, "type"), Reader::Key(at, "type"));
        for (const auto& other : out.sprites) {
            if (other.type == s.type) {
                r.Fail(Reader::Key(at, "type"), "a type not listed before in " + path);
            }
        }
        const std::string spritePath = Reader::Key(at, "sprite");
        const json& pictures = r.Array(r.Member(list[i], at, "sprite"), spritePath);
        for (std::size_t j = 0; j < pictures.size(); ++j) {
            s.sprite.push_back(Sprite{r.Picture(pictures[j], Reader::Index(spritePath, j)),
                                      {cellSize, cellSize},
                                      {0.5f, 0.5f}});
        }
        s.direction = r.Directions(r.Member(list[i], at, "direction"), Reader::Key(at, "direction"),
                                   Pipe::kMaxJoints);
        out.sprites.push_back(std::move(s));
    }
}

std::size_t PicturesOf(const SceneConfig& config, PipeType type) {
    for (const auto& s : config.sprites) {
        if (s.type == type) {
            return s.sprite.size();
        }
    }
    return 0;
}

void ReadDecoys(const Reader& r, const json& list, const std::string& path, SceneConfig& out) {
    r.Array(list, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Reader::Index(path, i);
        PipeBehaviour::BlockPipePrefab set;
        set.type = r.Type(r.Member(list[i], at, "type"), Reader::Key(at, "type"));
        for (const auto& other : out.pipePrefabs) {
            if (other.type == set.type) {
                r.Fail(Reader::Key(at, "type"), "a type not listed before in " + path);
            }
        }
        const std::string pipesPath = Reader::Key(at, "pipes");
        const json& pipes = r.Array(r.Member(list[i], at, "pipes"), pipesPath);
        if (pipes.empty() || pipes.size() > PipeBlock::kMaxPipes) {
            r.Fail(pipesPath, "a list of 1 to " + std::to_string(PipeBlock::kMaxPipes) +
                                  " pipes, each a list of directions");
        }
        for (std::size_t j = 0; j < pipes.size(); ++j) {
            set.pipes.push_back(
                {r.Directions(pipes[j], Reader::Index(pipesPath, j), Pipe::kMaxJoints)});
        }
        const std::optional<PipeType> shape = ShapeOf(set.pipes);
        if (!shape || *shape != set.type) {
            r.Fail(Reader::Key(at, "type"),
                   "the shape these pipes make" +
                       (shape ? std::string(" (") + std::string(Name(*shape)) + ")"
                              : std::string(" (they make none)")));
        }
        if (PicturesOf(out, set.type) < set.pipes.size()) {
            r.Fail(at, "a decoy whose type has a picture for each of its pipes in field.sprites");
        }
        out.pipePrefabs.push_back(std::move(set));
    }
}

void ReadField(const Reader& r, const json& field, SceneConfig& out) {
    const std::string path = "field";
    r.Object(field, path);
    out.cellSize = r.Positive(r.Member(field, path, "cellSize"), "field.cellSize");
    if (std::fabs(out.cellSize * 100.0f - std::round(out.cellSize * 100.0f)) > 1e-3f) {
        r.Fail("field.cellSize", "a number of whole hundredths (the tile pitch is in hundredths)");
    }
    out.tileFace = r.Picture(r.Member(field, path, "tileFace"), "field.tileFace");
    out.startPicture = r.Picture(r.Member(field, path, "startPicture"), "field.startPicture");
    const json& colours = r.Array(r.Member(field, path, "pipeColors"), "field.pipeColors");
    if (colours.empty()) {
        r.Fail("field.pipeColors", "a list of at least one colour");
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        out.pipeColors.push_back(r.ColorOf(colours[i], Reader::Index("field.pipeColors", i)));
    }
    ReadSprites(r, r.Member(field, path, "sprites"), "field.sprites", out.cellSize, out);
    // Every shape the generator makes needs its pictures: one per pipe of the cell.
    const std::array<std::pair<PipeType, std::size_t>, 6> network = {
        {{PipeType::LINE, 1},
         {PipeType::ROUND, 1},
         {PipeType::THREE_PIPES, 1},
         {PipeType::END, 1},
         {PipeType::CROSS_TWO_PIPES, 2},
         {PipeType::CROSS_DIAGONAL, 2}}};
    for (const auto& [type, pictures] : network) {
        if (PicturesOf(out, type) < pictures) {
            r.Fail("field.sprites", "an entry of type " + std::string(Name(type)) + " with " +
                                        std::to_string(pictures) + " picture(s)");
        }
    }
    ReadDecoys(r, r.Member(field, path, "pipePrefabs"), "field.pipePrefabs", out);
}

// --- effects and the world ---------------------------------------------------------------------

ParticleConfig ReadParticle(const Reader& r, const json& v, const std::string& path) {
    r.Object(v, path);
    ParticleConfig p;
    auto number = [&](std::string_view key, float& target) {
        if (const json* x = r.Optional(v, path, key)) {
            target = r.Number(*x, Reader::Key(path, key));
        }
    };
    if (const json* x = r.Optional(v, path, "startColor")) {
        p.startColor = r.ColorOf(*x, Reader::Key(path, "startColor"));
    }
    number("startLifetime", p.startLifetime);
    number("startSpeed", p.startSpeed);
    number("startSize", p.startSize);
    number("gravityModifier", p.gravityModifier);
    number("coneAngle", p.coneAngle);
    number("duration", p.duration);
    number("rateOverTime", p.rateOverTime);
    number("angle", p.localAngle);
    if (const json* x = r.Optional(v, path, "fadeOut")) {
        p.fadeOut = r.Bool(*x, Reader::Key(path, "fadeOut"));
    }
    if (const json* x = r.Optional(v, path, "loop")) {
        p.loop = r.Bool(*x, Reader::Key(path, "loop"));
    }
    if (const json* x = r.Optional(v, path, "maxParticles")) {
        p.maxParticles = r.Int(*x, Reader::Key(path, "maxParticles"), 1, 100000);
    }
    if (const json* x = r.Optional(v, path, "dotSprite")) {
        p.dotSprite = r.Picture(*x, Reader::Key(path, "dotSprite"));
    }
    if (const json* x = r.Optional(v, path, "position")) {
        p.localPosition = r.Vec3(*x, Reader::Key(path, "position"));
    }
    if (const json* x = r.Optional(v, path, "sortingOrder")) {
        p.sortingOrder = r.Int(*x, Reader::Key(path, "sortingOrder"), -1000, 1000);
    }
    if (const json* x = r.Optional(v, path, "bursts")) {
        const std::string bp = Reader::Key(path, "bursts");
        r.Array(*x, bp);
        for (std::size_t i = 0; i < x->size(); ++i) {
            const std::string at = Reader::Index(bp, i);
            p.bursts.push_back(
                {r.Number(r.Member((*x)[i], at, "time"), Reader::Key(at, "time")),
                 r.Int(r.Member((*x)[i], at, "count"), Reader::Key(at, "count"), 0, 100000)});
        }
    }
    return p;
}

std::vector<ParticleConfig> ReadParticles(const Reader& r, const json& v, const std::string& path) {
    r.Array(v, path);
    if (v.empty()) {
        r.Fail(path, "a list of at least one particle effect");
    }
    std::vector<ParticleConfig> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.push_back(ReadParticle(r, v[i], Reader::Index(path, i)));
    }
    return out;
}

SpriteConfig ReadSprite(const Reader& r, const json& v, const std::string& path,
                        SpriteConfig sprite) {
    r.Object(v, path);
    sprite.picture = r.Picture(r.Member(v, path, "picture"), Reader::Key(path, "picture"));
    if (const json* x = r.Optional(v, path, "size")) {
        sprite.size = r.Vec2(*x, Reader::Key(path, "size"));
    }
    if (const json* x = r.Optional(v, path, "pivot")) {
        sprite.pivot = r.Vec2(*x, Reader::Key(path, "pivot"));
    }
    if (const json* x = r.Optional(v, path, "position")) {
        sprite.localPosition = r.Vec3(*x, Reader::Key(path, "position"));
    }
    if (const json* x = r.Optional(v, path, "color")) {
        sprite.color = r.ColorOf(*x, Reader::Key(path, "color"));
    }
    if (const json* x = r.Optional(v, path, "sortingOrder")) {
        sprite.sortingOrder = r.Int(*x, Reader::Key(path, "sortingOrder"), -1000, 1000);
    }
    return sprite;
}

void ReadWorld(const Reader& r, const json& world, SceneConfig& out) {
    const std::string path = "world";
    r.Object(world, path);
    WorldConfig& w = out.world;

    const json& backgrounds = r.Array(r.Member(world, path, "backgrounds"), "world.backgrounds");
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        const std::string at = Reader::Index("world.backgrounds", i);
        BackgroundConfig b;
        b.biom = r.Biom(r.Member(backgrounds[i], at, "biom"), Reader::Key(at, "biom"));
        const std::string sp = Reader::Key(at, "sprites");
        const json& sprites = r.Array(r.Member(backgrounds[i], at, "sprites"), sp);
        for (std::size_t j = 0; j < sprites.size(); ++j) {
            SpriteConfig standing;
            standing.pivot = {0.5f, 0.0f};  // stands on the background's origin
            b.sprites.push_back(ReadSprite(r, sprites[j], Reader::Index(sp, j), standing));
        }
        w.backgrounds.push_back(std::move(b));
    }
    const json& grounds = r.Array(r.Member(world, path, "grounds"), "world.grounds");
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        const std::string at = Reader::Index("world.grounds", i);
        GroundConfig g;
        g.biom = r.Biom(r.Member(grounds[i], at, "biom"), Reader::Key(at, "biom"));
        g.sprite =
            ReadSprite(r, r.Member(grounds[i], at, "sprite"), Reader::Key(at, "sprite"), g.sprite);
        w.grounds.push_back(std::move(g));
    }
    // Every biome that can be drawn needs its background and a ground.
    if (w.backgrounds.size() < static_cast<std::size_t>(ExternalWorldCreator::kBiomCount)) {
        r.Fail("world.backgrounds", "one background for each of the " +
                                        std::to_string(ExternalWorldCreator::kBiomCount) +
                                        " biomes");
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(ExternalWorldCreator::kBiomCount); ++i) {
        const auto biom = w.backgrounds[i].biom;
        const bool hasGround = std::any_of(w.grounds.begin(), w.grounds.end(),
                                           [&](const GroundConfig& g) { return g.biom == biom; });
        if (!hasGround) {
            r.Fail("world.grounds", "a ground for the biome " + std::string(Name(biom)));
        }
    }

    const json& road = r.Member(world, path, "road");
    w.road.sprite =
        ReadSprite(r, r.Member(road, "world.road", "sprite"), "world.road.sprite", w.road.sprite);
    const json& vehicles = r.Array(r.Member(road, "world.road", "vehicles"), "world.road.vehicles");
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const std::string at = Reader::Index("world.road.vehicles", i);
        VehicleConfig v;
        v.sprite =
            ReadSprite(r, r.Member(vehicles[i], at, "sprite"), Reader::Key(at, "sprite"), v.sprite);
        w.road.vehicles.push_back(std::move(v));
    }
}

BarConfig ReadBar(const Reader& r, const json& v, const std::string& path) {
    BarConfig bar;
    bar.height = r.Positive(r.Member(v, path, "height"), Reader::Key(path, "height"));
    if (const json* x = r.Optional(v, path, "anchoredY")) {
        bar.anchoredY = r.Number(*x, Reader::Key(path, "anchoredY"));
    }
    bar.picture = r.Picture(r.Member(v, path, "picture"), Reader::Key(path, "picture"));
    return bar;
}

void ReadInterface(const Reader& r, const json& ui, SceneConfig& out) {
    const std::string path = "interface";
    r.Object(ui, path);
    out.referenceWidth =
        r.Positive(r.Member(ui, path, "referenceWidth"), "interface.referenceWidth");
    if (const json* height = r.Optional(ui, path, "referenceHeight")) {
        out.referenceHeight = r.Positive(*height, "interface.referenceHeight");
    }
    out.bottomMenu = ReadBar(r, r.Member(ui, path, "bottomMenu"), "interface.bottomMenu");
    out.topBar = ReadBar(r, r.Member(ui, path, "topBar"), "interface.topBar");
    out.focusFrame = r.Picture(r.Member(ui, path, "focusFrame"), "interface.focusFrame");
    out.privacyPolicyUrl =
        r.WebAddress(r.Member(ui, path, "privacyPolicyUrl"), "interface.privacyPolicyUrl");
}

}  // namespace

SceneConfig ParseSceneConfig(std::string_view text, std::string_view fileName) {
    const Reader r{std::string(fileName)};
    const json doc = ParseDataJson(text, fileName);
    r.Object(doc, "the document");
    SceneConfig config;
    ReadField(r, r.Member(doc, "", "field"), config);

    const json& effects = r.Member(doc, "", "effects");
    const json& fountain = r.Member(effects, "effects", "fountain");
    config.fountain.jets =
        ReadParticles(r, r.Member(fountain, "effects.fountain", "jets"), "effects.fountain.jets");
    const json& firework = r.Member(effects, "effects", "firework");
    config.firework.parts =
        ReadParticles(r, r.Member(firework, "effects.firework", "parts"), "effects.firework.parts");
    config.fireworkCount =
        r.Int(r.Member(firework, "effects.firework", "count"), "effects.firework.count", 0, 100);

    ReadWorld(r, r.Member(doc, "", "world"), config);
    ReadInterface(r, r.Member(doc, "", "interface"), config);
    return config;
}

SceneConfig LoadSceneConfig() {
    return ParseSceneConfig(LoadDataText("scene", kSceneFileName), kSceneFileName);
}

}  // namespace aq

// The effects (fountain and fireworks) and the world (backgrounds, grounds, the road) of the
// scene file.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_reader.hpp"

namespace aq {
namespace {

ParticleConfig ReadParticle(const SceneReader& r, const json& v, const std::string& path) {
    r.Object(v, path);
    ParticleConfig p;
    auto number = [&](std::string_view key, float& target) {
        if (const json* x = r.Optional(v, path, key)) {
            target = r.Number(*x, SceneReader::Key(path, key));
        }
    };
    if (const json* x = r.Optional(v, path, "startColor")) {
        p.startColor = r.ColorOf(*x, SceneReader::Key(path, "startColor"));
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
        p.fadeOut = r.Bool(*x, SceneReader::Key(path, "fadeOut"));
    }
    if (const json* x = r.Optional(v, path, "loop")) {
        p.loop = r.Bool(*x, SceneReader::Key(path, "loop"));
    }
    if (const json* x = r.Optional(v, path, "maxParticles")) {
        p.maxParticles = r.Int(*x, SceneReader::Key(path, "maxParticles"), 1, 100000);
    }
    if (const json* x = r.Optional(v, path, "dotSprite")) {
        p.dotSprite = r.Picture(*x, SceneReader::Key(path, "dotSprite"));
    }
    if (const json* x = r.Optional(v, path, "position")) {
        p.localPosition = r.Vec3(*x, SceneReader::Key(path, "position"));
    }
    if (const json* x = r.Optional(v, path, "sortingOrder")) {
        p.sortingOrder = r.Int(*x, SceneReader::Key(path, "sortingOrder"), -1000, 1000);
    }
    if (const json* x = r.Optional(v, path, "bursts")) {
        const std::string bp = SceneReader::Key(path, "bursts");
        r.Array(*x, bp);
        for (std::size_t i = 0; i < x->size(); ++i) {
            const std::string at = SceneReader::Index(bp, i);
            p.bursts.push_back(
                {r.Number(r.Member((*x)[i], at, "time"), SceneReader::Key(at, "time")),
                 r.Int(r.Member((*x)[i], at, "count"), SceneReader::Key(at, "count"), 0, 100000)});
        }
    }
    return p;
}

SpriteConfig ReadSprite(const SceneReader& r, const json& v, const std::string& path,
                        SpriteConfig sprite) {
    r.Object(v, path);
    sprite.picture = r.Picture(r.Member(v, path, "picture"), SceneReader::Key(path, "picture"));
    if (const json* x = r.Optional(v, path, "size")) {
        sprite.size = r.Vec2(*x, SceneReader::Key(path, "size"));
    }
    if (const json* x = r.Optional(v, path, "pivot")) {
        sprite.pivot = r.Vec2(*x, SceneReader::Key(path, "pivot"));
    }
    if (const json* x = r.Optional(v, path, "position")) {
        sprite.localPosition = r.Vec3(*x, SceneReader::Key(path, "position"));
    }
    if (const json* x = r.Optional(v, path, "color")) {
        sprite.color = r.ColorOf(*x, SceneReader::Key(path, "color"));
    }
    if (const json* x = r.Optional(v, path, "sortingOrder")) {
        sprite.sortingOrder = r.Int(*x, SceneReader::Key(path, "sortingOrder"), -1000, 1000);
    }
    return sprite;
}

}  // namespace

std::vector<ParticleConfig> ReadParticles(const SceneReader& r, const json& v,
                                          const std::string& path) {
    r.Array(v, path);
    if (v.empty()) {
        r.Fail(path, "a list of at least one particle effect");
    }
    std::vector<ParticleConfig> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.push_back(ReadParticle(r, v[i], SceneReader::Index(path, i)));
    }
    return out;
}

void ReadWorld(const SceneReader& r, const json& world, SceneConfig& out) {
    const std::string path = "world";
    r.Object(world, path);
    WorldConfig& w = out.world;

    const json& backgrounds = r.Array(r.Member(world, path, "backgrounds"), "world.backgrounds");
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        const std::string at = SceneReader::Index("world.backgrounds", i);
        BackgroundConfig b;
        b.biom = r.Biom(r.Member(backgrounds[i], at, "biom"), SceneReader::Key(at, "biom"));
        const std::string sp = SceneReader::Key(at, "sprites");
        const json& sprites = r.Array(r.Member(backgrounds[i], at, "sprites"), sp);
        for (std::size_t j = 0; j < sprites.size(); ++j) {
            SpriteConfig standing;
            standing.pivot = {0.5f, 0.0f};  // stands on the background's origin
            b.sprites.push_back(ReadSprite(r, sprites[j], SceneReader::Index(sp, j), standing));
        }
        w.backgrounds.push_back(std::move(b));
    }
    const json& grounds = r.Array(r.Member(world, path, "grounds"), "world.grounds");
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        const std::string at = SceneReader::Index("world.grounds", i);
        GroundConfig g;
        g.biom = r.Biom(r.Member(grounds[i], at, "biom"), SceneReader::Key(at, "biom"));
        g.sprite = ReadSprite(r, r.Member(grounds[i], at, "sprite"), SceneReader::Key(at, "sprite"),
                              g.sprite);
        w.grounds.push_back(std::move(g));
    }
    // Every biome that can be drawn needs its background and a ground.
    std::vector<GameVariables::Biom> shown;
    std::vector<GameVariables::Biom> underfoot;
    for (const BackgroundConfig& b : w.backgrounds) {
        shown.push_back(b.biom);
    }
    for (const GroundConfig& g : w.grounds) {
        underfoot.push_back(g.biom);
    }
    switch (const BiomGap gap = FindBiomGap(shown, underfoot); gap.kind) {
        case BiomGap::Kind::TooFewBackgrounds:
            r.Fail("world.backgrounds",
                   "one background for each of the " + std::to_string(kBiomCount) + " biomes");
        case BiomGap::Kind::NoGround:
            r.Fail("world.grounds", "a ground for the biome " +
                                        std::string(Name(w.backgrounds[gap.background].biom)));
        case BiomGap::Kind::None:
            break;
    }

    const json& road = r.Member(world, path, "road");
    w.road.sprite =
        ReadSprite(r, r.Member(road, "world.road", "sprite"), "world.road.sprite", w.road.sprite);
    const json& vehicles = r.Array(r.Member(road, "world.road", "vehicles"), "world.road.vehicles");
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const std::string at = SceneReader::Index("world.road.vehicles", i);
        VehicleConfig v;
        v.sprite = ReadSprite(r, r.Member(vehicles[i], at, "sprite"),
                              SceneReader::Key(at, "sprite"), v.sprite);
        w.road.vehicles.push_back(std::move(v));
    }
}

}  // namespace aq

#include "game/scene_config.hpp"

#include <string>

#include "game/scene_json.hpp"
#include "game/scene_reader.hpp"

namespace aq {
namespace {

BarConfig ReadBar(const SceneReader& r, const json& v, const std::string& path) {
    BarConfig bar;
    bar.height = r.Positive(r.Member(v, path, "height"), SceneReader::Key(path, "height"));
    if (const json* x = r.Optional(v, path, "anchoredY")) {
        bar.anchoredY = r.Number(*x, SceneReader::Key(path, "anchoredY"));
    }
    bar.picture = r.Picture(r.Member(v, path, "picture"), SceneReader::Key(path, "picture"));
    return bar;
}

void ReadInterface(const SceneReader& r, const json& ui, SceneConfig& out) {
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
        r.PageAddress(r.Member(ui, path, "privacyPolicyUrl"), "interface.privacyPolicyUrl");
}

}  // namespace

SceneConfig ParseSceneConfig(std::string_view text, std::string_view fileName) {
    const SceneReader r{std::string(fileName)};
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

#pragma once
// Reads one section of the scene file for the wiring of a subsystem, with the same messages
// as the rest of the scene data: "assets/scene.json: ads.local.fillRate: expected a number
// from 0 to 1". Every getter throws SceneDataError naming the key it could not use.
//
//   const SceneSection ads = SceneSection::Parse(text, kSceneFileName, "ads");
//   float percent = ads.Number("interstitialPercent", 0.0f, 1.0f);

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class SceneSection {
  public:
    // The object under `name` at the top of the document in `text`.
    static SceneSection Parse(std::string_view text, std::string_view fileName,
                              std::string_view name);
    // The same from assets/scene.json.
    static SceneSection Load(std::string_view name);

    bool Has(std::string_view key) const;
    std::string Text(std::string_view key) const;
    // A text without control characters or spaces and at most 200 bytes: keys, hosts, names
    // that go into links.
    std::string Token(std::string_view key) const;
    // http:// or https:// followed by a host, with no spaces or control characters.
    std::string WebAddress(std::string_view key) const;
    // A web address, or a page shipped with the game ("privacy.html", "privacy.html#ads").
    std::string PageAddress(std::string_view key) const;
    // A picture path inside the assets folder.
    std::string Picture(std::string_view key) const;
    float Number(std::string_view key, float min, float max) const;
    int32_t Int(std::string_view key, int32_t min, int32_t max) const;
    bool Bool(std::string_view key) const;
    SceneSection Object(std::string_view key) const;
    std::vector<SceneSection> List(std::string_view key) const;

    // The defaults when the key is absent; a present key must still be right.
    std::string TextOr(std::string_view key, std::string fallback) const;
    float NumberOr(std::string_view key, float min, float max, float fallback) const;
    int32_t IntOr(std::string_view key, int32_t min, int32_t max, int32_t fallback) const;
    bool BoolOr(std::string_view key, bool fallback) const;

    // "ads.local", as messages name this section.
    const std::string& path() const { return path_; }
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;

  private:
    SceneSection(std::shared_ptr<const nlohmann::json> doc, const nlohmann::json* value,
                 std::string file, std::string path);
    const nlohmann::json& Member(std::string_view key) const;
    std::string KeyPath(std::string_view key) const;

    // Keeps the parsed document alive for every section taken from it.
    std::shared_ptr<const nlohmann::json> doc_;
    const nlohmann::json* value_ = nullptr;
    std::string file_;
    std::string path_;
};

}  // namespace aq

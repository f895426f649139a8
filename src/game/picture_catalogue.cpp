#include "game/picture_catalogue.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "game/scene_json.hpp"
#include "platform/engine/resources.hpp"

namespace aq {
namespace {

using json = nlohmann::json;

bool HasPictureExtension(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string ext(text.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "svg" || ext == "png";
}

// Strings that name a picture file inside the assets folder (web addresses are not pictures).
void CollectPictures(const json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.find("://") == std::string::npos && IsPictureName(text)) {
            out.push_back(text);
        }
    } else if (value.is_structured()) {
        for (const json& item : value) {
            CollectPictures(item, out);
        }
    }
}

}  // namespace

bool IsPictureName(std::string_view text) {
    return HasPictureExtension(text) && AssetPath(text).has_value();
}

namespace {

[[noreturn]] void FailCatalogue(const std::string& what) {
    throw SceneDataError(std::string(kArtCatalogueName) + ": " + what);
}

}  // namespace

std::vector<std::string> ShippedPictures(std::string_view manifest, std::string_view scene) {
    std::vector<std::string> pictures;
    const json doc = ParseDataJson(manifest, kArtCatalogueName);
    const auto files = doc.is_object() ? doc.find("files") : doc.end();
    if (!doc.is_object() || files == doc.end() || !files->is_array()) {
        FailCatalogue("files: expected a list");
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
        const json& entry = (*files)[i];
        const std::string at = "files[" + std::to_string(i) + "].file";
        const auto file = entry.is_object() ? entry.find("file") : entry.end();
        if (!entry.is_object() || file == entry.end() || !file->is_string()) {
            FailCatalogue(at + ": expected a file name");
        }
        const std::string id = "art/" + file->get<std::string>();
        if (!AssetPath(id)) {
            FailCatalogue(at + ": expected a path inside the art folder");
        }
        pictures.push_back(id);
    }
    // Read before the scene file is checked: a broken one stops start-up here, with its name.
    CollectPictures(ParseDataJson(scene, kSceneFileName), pictures);
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}

std::vector<std::string> LoadShippedPictures() {
    return ShippedPictures(LoadDataText("art/manifest.json", kArtCatalogueName),
                           LoadDataText("scene", kSceneFileName));
}

}  // namespace aq

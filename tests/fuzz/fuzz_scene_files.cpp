// The scene file readers: the scene settings, a section as the subsystems read it, and the
// picture catalogue with the pictures a scene file names. The first byte picks the reader.
// A SceneDataError is the expected answer to a bad file; anything else is a fault.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/ads_wiring.hpp"
#include "game/picture_catalogue.hpp"
#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "game/scene_section.hpp"
#include "game/services_wiring.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 5) {
            case 0:
                aq::ParseSceneConfig(text, aq::kSceneFileName);
                break;
            case 1:
                aq::ParseServicesConfig(text, aq::kSceneFileName);
                break;
            case 2:
                aq::ParseAdsConfig(text, aq::kSceneFileName);
                break;
            case 3:
                aq::ShippedPictures(text, "{}");
                break;
            default:
                aq::ShippedPictures(R"({"files": []})", text);
                break;
        }
    } catch (const aq::SceneDataError&) {
    }
    return 0;
}

#include "game/scene_section.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/picture_catalogue.hpp"
#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "game/scene_json.hpp"
#include "platform/device/platform_links.hpp"
#include "platform/engine/resources.hpp"

namespace aq {

using json = nlohmann::json;

namespace {

constexpr std::size_t kMaxTokenBytes = 200;

bool Clean(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

std::string RangeText(double min, double max) {
    auto show = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
        return s;
    };
    return show(min) + " to " + show(max);
}

}  // namespace

SceneSection::SceneSection(std::shared_ptr<const json> doc, const json* value, std::string file,
                           std::string path)
    : doc_(std::move(doc)), value_(value), file_(std::move(file)), path_(std::move(path)) {
    if (!value_->is_object()) {
        throw SceneDataError(file_ + ": " + path_ + ": expected an object");
    }
}

SceneSection SceneSection::Parse(std::string_view text, std::string_view fileName,
                                 std::string_view name) {
    auto doc = std::make_shared<json>(ParseDataJson(text, fileName));
    if (!doc->is_object()) {
        throw SceneDataError(std::string(fileName) + ": the document: expected an object");
    }
    const auto it = doc->find(name);
    if (it == doc->end()) {
        throw SceneDataError(std::string(fileName) + ": " + std::string(name) +
                             ": expected a value (the key is missing)");
    }
    const json* value = &*it;
    return SceneSection(std::move(doc), value, std::string(fileName), std::string(name));
}

SceneSection SceneSection::Load(std::string_view name) {
    return Parse(LoadDataText("scene", kSceneFileName), kSceneFileName, name);
}

std::string SceneSection::KeyPath(std::string_view key) const {
    return path_ + "." + std::string(key);
}

void SceneSection::Fail(std::string_view key, std::string_view expected) const {
    throw SceneDataError(file_ + ": " + (key.empty() ? path_ : KeyPath(key)) + ": expected " +
                         std::string(expected));
}

bool SceneSection::Has(std::string_view key) const {
    return value_->find(key) != value_->end();
}

const json& SceneSection::Member(std::string_view key) const {
    const auto it = value_->find(key);
    if (it == value_->end()) {
        Fail(key, "a value (the key is missing)");
    }
    return *it;
}

std::string SceneSection::Text(std::string_view key) const {
    const json& v = Member(key);
    if (!v.is_string()) {
        Fail(key, "a text");
    }
    return v.get<std::string>();
}

std::string SceneSection::Token(std::string_view key) const {
    std::string text = Text(key);
    if (text.empty() || text.size() > kMaxTokenBytes || !Clean(text)) {
        Fail(key, "a text of 1 to 200 characters without spaces");
    }
    return text;
}

std::string SceneSection::WebAddress(std::string_view key) const {
    std::string text = Text(key);
    const bool https = text.rfind("https://", 0) == 0;
    const bool http = text.rfind("http://", 0) == 0;
    const std::size_t scheme = https ? 8 : 7;
    if ((!https && !http) || !Clean(text) || text.size() <= scheme) {
        Fail(key, "a web address starting with https:// or http://");
    }
    return text;
}

std::string SceneSection::PageAddress(std::string_view key) const {
    std::string text = Text(key);
    return IsShippedPage(text) ? text : WebAddress(key);
}

std::string SceneSection::Picture(std::string_view key) const {
    std::string text = Text(key);
    if (!IsPictureName(text)) {
        Fail(key, "a picture path inside the assets folder (.svg or .png)");
    }
    return text;
}

float SceneSection::Number(std::string_view key, float min, float max) const {
    const json& v = Member(key);
    if (!v.is_number()) {
        Fail(key, "a number");
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(key, "a number from " + RangeText(min, max));
    }
    return static_cast<float>(d);
}

int32_t SceneSection::Int(std::string_view key, int32_t min, int32_t max) const {
    const json& v = Member(key);
    if (!v.is_number_integer()) {
        Fail(key, "a whole number");
    }
    const auto i = v.get<int64_t>();
    if (i < min || i > max) {
        Fail(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return static_cast<int32_t>(i);
}

bool SceneSection::Bool(std::string_view key) const {
    const json& v = Member(key);
    if (!v.is_boolean()) {
        Fail(key, "true or false");
    }
    return v.get<bool>();
}

SceneSection SceneSection::Object(std::string_view key) const {
    const json& v = Member(key);
    if (!v.is_object()) {
        Fail(key, "an object");
    }
    return SceneSection(doc_, &v, file_, KeyPath(key));
}

std::vector<SceneSection> SceneSection::List(std::string_view key) const {
    const json& v = Member(key);
    if (!v.is_array()) {
        Fail(key, "a list");
    }
    std::vector<SceneSection> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string at = KeyPath(key) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object()) {
            throw SceneDataError(file_ + ": " + at + ": expected an object");
        }
        out.push_back(SceneSection(doc_, &v[i], file_, at));
    }
    return out;
}

std::string SceneSection::TextOr(std::string_view key, std::string fallback) const {
    return Has(key) ? Text(key) : std::move(fallback);
}

float SceneSection::NumberOr(std::string_view key, float min, float max, float fallback) const {
    return Has(key) ? Number(key, min, max) : fallback;
}

int32_t SceneSection::IntOr(std::string_view key, int32_t min, int32_t max,
                            int32_t fallback) const {
    return Has(key) ? Int(key, min, max) : fallback;
}

bool SceneSection::BoolOr(std::string_view key, bool fallback) const {
    return Has(key) ? Bool(key) : fallback;
}

}  // namespace aq

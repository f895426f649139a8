#pragma once
// Measures the text labels of drawn frames with the font and the wrapping the game draws
// with (the SDL backend's text cache, at each label's pixel size and wrap width), against the
// texts of every language of the text table.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "persistence/localizator.hpp"
#include "platform/draw/draw_list.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/sim/ad_overlay_parts.hpp"

namespace aq::text_fit {

using LanguageTexts = std::map<std::string, std::string>;    // text id -> text
using LanguageTable = std::map<std::string, LanguageTexts>;  // language -> its texts

// Every language column of assets/Languages.csv, read as the game splits it.
inline LanguageTable ReadLanguages() {
    std::ifstream in(std::string(AQ_SOURCE_DIR) + "/assets/Languages.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Localizator::Grid grid = Localizator::SplitCsvGrid(text.str());
    LanguageTable table;
    if (grid.empty()) {
        return table;
    }
    for (std::size_t column = 1; column < grid[0].size(); ++column) {
        const std::string& language = grid[0][column];
        if (language.empty()) {
            continue;
        }
        for (std::size_t row = 1; row < grid.size(); ++row) {
            if (column < grid[row].size()) {
                table[language][grid[row][0]] = grid[row][column];
            }
        }
    }
    return table;
}

inline TextLookup LookupIn(const LanguageTexts& texts) {
    const LanguageTexts* table = &texts;
    return [table](std::string_view id) {
        const auto it = table->find(std::string(id));
        return it == table->end() ? std::string() : it->second;
    };
}

struct ScreenSize {
    int width;
    int height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Two phone screens, small and large.
inline constexpr ScreenSize kPhoneSizes[] = {{540, 1080}, {1080, 2400}};

// The ids whose text `shown` is, also where the caller put a number for "{n}"; none when it
// is no text of the table (a level number, a hint count). Two ids may share a text.
inline std::vector<std::string> TextIdsOf(const LanguageTexts& texts, const std::string& shown) {
    std::vector<std::string> ids;
    for (const auto& [id, text] : texts) {
        const auto at = text.find("{n}");
        if (at == std::string::npos) {
            if (text == shown) {
                ids.push_back(id);
            }
            continue;
        }
        const std::string head = text.substr(0, at);
        const std::string tail = text.substr(at + 3);
        if (shown.size() <= head.size() + tail.size() || shown.compare(0, head.size(), head) != 0 ||
            shown.compare(shown.size() - tail.size(), tail.size(), tail) != 0) {
            continue;
        }
        const std::string number =
            shown.substr(head.size(), shown.size() - head.size() - tail.size());
        if (number.find_first_not_of("0123456789") == std::string::npos) {
            ids.push_back(id);
        }
    }
    return ids;
}

// "Canvas/GameScreen/BottomMenu/.../Caption": where the label sits in the scene.
inline std::string LabelPath(const GameObject* object) {
    std::string path;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        path = t->gameObject()->name() + (path.empty() ? "" : "/") + path;
    }
    return path.empty() ? "(unnamed)" : path;
}

// One SDL_ttf font set and text cache for the whole suite, over a tiny software renderer.
class TextFitTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        texts_ = new TextCache(renderer_);
        ASSERT_TRUE(texts_->hasFont());
    }
    static void TearDownTestSuite() {
        delete texts_;
        texts_ = nullptr;
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    // The label's text as the window draws it: at its pixel size, wrapped at the whole pixels
    // of its width.
    static TextTexture Measure(const DrawCommand& c) {
        const TextTexture t =
            texts_->Get(c.text, c.fontSize, static_cast<int>(std::floor(c.size.x)), c.alignment);
        // Freed every few calls, as a frame would, so the suite keeps few textures.
        texts_->EndFrame();
        return t;
    }

    // Each text label of `frame` fits its rectangle; a failure names the language, the text
    // id, the screen, the label and the overflow. Answers the text ids (and, for texts not in
    // the table, the label paths) of the labels drawn. A label is reported once per `reported` set.
    static std::set<std::string> ExpectLabelsFit(const DrawList& frame, const std::string& language,
                                                 const LanguageTexts& texts, ScreenSize screen,
                                                 std::set<std::string>* reported = nullptr) {
        std::set<std::string> seen;
        for (const DrawCommand& c : frame.commands) {
            if (c.kind != DrawKind::Text || c.text.empty()) {
                continue;
            }
            const std::vector<std::string> ids = TextIdsOf(texts, c.text);
            const std::string path = LabelPath(c.object);
            std::string id;
            for (const std::string& i : ids) {
                seen.insert(i);
                id += (id.empty() ? "" : " or ") + i;
            }
            if (ids.empty()) {
                seen.insert(path);
            }
            const TextTexture t = Measure(c);
            const float across = static_cast<float>(t.width) - c.size.x;
            const float upDown = static_cast<float>(t.height) - c.size.y;
            if (across <= 0.5f && upDown <= 0.5f) {
                continue;
            }
            if (reported && !reported->insert(path + '\x1f' + c.text).second) {
                continue;
            }
            ADD_FAILURE() << language << ", text id " << (id.empty() ? "(none)" : id) << " \""
                          << c.text << "\", " << screen.Name() << ": label " << path
                          << " overflows by " << std::max(0.0f, across) << " px across and "
                          << std::max(0.0f, upDown) << " px up and down (text " << t.width << " x "
                          << t.height << " px at " << c.fontSize << " px in " << c.size.x << " x "
                          << c.size.y << ")";
        }
        return seen;
    }

    static inline SDL_Surface* surface_ = nullptr;
    static inline SDL_Renderer* renderer_ = nullptr;
    static inline TextCache* texts_ = nullptr;
};

}  // namespace aq::text_fit

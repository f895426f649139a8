#pragma once
// Measures the text labels of drawn frames with the font and the wrapping the game draws
// with (the SDL backend's text cache, at each label's pixel size and wrap width), against the
// texts of every language of the text table.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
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
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
#include "platform/sdl/draw_list_rasterizer.hpp"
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
// A portrait tablet, played on the whole screen.
inline constexpr ScreenSize kTabletSize{1536, 2048};

// The ids whose text `shown` is, also where the caller put a number for "{n}" or joined two
// texts with " · "; none when it is no text of the table (a level number, a hint count). Two ids
// may share a text.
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
    // Two texts joined with " · " (a text of the table may hold the sign itself).
    constexpr std::string_view kJoin = " \u00b7 ";
    if (const auto join = shown.find(kJoin); ids.empty() && join != std::string::npos) {
        std::vector<std::string> head = TextIdsOf(texts, shown.substr(0, join));
        const std::vector<std::string> tail = TextIdsOf(texts, shown.substr(join + kJoin.size()));
        if (!head.empty() && !tail.empty()) {
            head.insert(head.end(), tail.begin(), tail.end());
            return head;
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
        // Their pixels, to find where the ink of each text is.
        texts_->KeepSurfaces(true);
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
        std::vector<DrawnLabel> drawn;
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
            if (c.rotation == 0.0f) {
                drawn.push_back({&c, InkBox(c, t), id});
            }
            const std::string label = language + ", text id " + (id.empty() ? "(none)" : id) +
                                      " \"" + c.text + "\", " + screen.Name() + ": label " + path;
            const std::string broken = WordBrokenInside(c);
            if (!broken.empty() && (!reported || reported->insert(path + "\x1fword").second)) {
                ADD_FAILURE() << label << " breaks the word \"" << broken << "\" inside (it needs "
                              << texts_->LineWidth(broken, c.fontSize) << " px at " << c.fontSize
                              << " px, the label is " << c.size.x << " px wide)";
            }
            const float across = static_cast<float>(t.width) - c.size.x;
            const float upDown = static_cast<float>(t.height) - c.size.y;
            if (across <= 0.5f && upDown <= 0.5f) {
                continue;
            }
            if (reported && !reported->insert(path + '\x1f' + c.text).second) {
                continue;
            }
            ADD_FAILURE() << label << " overflows by " << std::max(0.0f, across)
                          << " px across and " << std::max(0.0f, upDown) << " px up and down (text "
                          << t.width << " x " << t.height << " px at " << c.fontSize << " px in "
                          << c.size.x << " x " << c.size.y << ")";
        }
        ExpectApart(frame, drawn, language, screen, reported);
        return seen;
    }

    struct Box {
        float left, bottom, right, top;
    };
    struct DrawnLabel {
        const DrawCommand* command;
        Box box;
        std::string id;
    };

    // The text's inked pixels as the window places them in the label: aligned across,
    // centred up and down.
    static Box InkBox(const DrawCommand& c, const TextTexture& t) {
        const float w = static_cast<float>(t.width);
        const float h = static_cast<float>(t.height);
        const float spare = c.size.x - w;
        const float dx = c.alignment == TextAlignment::Left    ? -spare * 0.5f
                         : c.alignment == TextAlignment::Right ? spare * 0.5f
                                                               : 0.0f;
        const float left = c.center.x + dx - w * 0.5f;
        const float top = c.center.y + h * 0.5f;
        int x0 = t.width, y0 = t.height, x1 = -1, y1 = -1;
        if (SDL_Surface* s = t.surface; s && SDL_LockSurface(s) == 0) {
            for (int y = 0; y < s->h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x) {
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
                    if (a > 64) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                }
            }
            SDL_UnlockSurface(s);
        }
        if (x1 < 0) {
            return {left, top - h, left + w, top};
        }
        return {left + static_cast<float>(x0), top - static_cast<float>(y1 + 1),
                left + static_cast<float>(x1 + 1), top - static_cast<float>(y0)};
    }

    // The first word the wrapping has to cut (wider on its own than the label), or "".
    static std::string WordBrokenInside(const DrawCommand& c) {
        const int wrap = static_cast<int>(std::floor(c.size.x));
        if (wrap <= 0) {
            return {};
        }
        std::size_t at = 0;
        while (at < c.text.size()) {
            const std::size_t start = c.text.find_first_not_of(" \t\r\n", at);
            if (start == std::string::npos) {
                break;
            }
            std::size_t end = c.text.find_first_of(" \t\r\n", start);
            end = end == std::string::npos ? c.text.size() : end;
            const std::string word = c.text.substr(start, end - start);
            if (texts_->LineWidth(word, c.fontSize) > wrap) {
                return word;
            }
            at = end;
        }
        return {};
    }

    // Whether a picture drawn after `from` and before `to` hides all of `box` (a window over
    // the level buttons, a button face over the text behind it).
    static bool Covered(const DrawList& frame, const DrawCommand* from, const DrawCommand* to,
                        const Box& box) {
        bool between = false;
        for (const DrawCommand& c : frame.commands) {
            if (&c == from || &c == to) {
                if (between) {
                    break;
                }
                between = true;
                continue;
            }
            if (!between || (c.kind != DrawKind::Image && c.kind != DrawKind::Mesh) ||
                c.color.a < 0.9f) {
                continue;
            }
            Box p{c.corners[0].x, c.corners[0].y, c.corners[0].x, c.corners[0].y};
            const auto take = [&p](Vector2 v) {
                p = {std::min(p.left, v.x), std::min(p.bottom, v.y), std::max(p.right, v.x),
                     std::max(p.top, v.y)};
            };
            if (c.kind == DrawKind::Mesh && !c.vertices.empty()) {
                p = {c.vertices[0].x, c.vertices[0].y, c.vertices[0].x, c.vertices[0].y};
                for (const Vector2& v : c.vertices) {
                    take(v);
                }
            } else {
                for (const Vector2& v : c.corners) {
                    take(v);
                }
            }
            if (p.left <= box.left && p.right >= box.right && p.bottom <= box.bottom &&
                p.top >= box.top) {
                return true;
            }
        }
        return false;
    }

    // Labels made to be read as one ("Level" and its number).
    static bool ReadTogether(const std::string& a, const std::string& b) {
        static const std::set<std::pair<std::string, std::string>> kPairs = {
            {"LevelCaption", "LevelNumber"}};
        return kPairs.count({a, b}) || kPairs.count({b, a});
    }

    // No two texts in sight run into each other or touch: at least a pixel between their ink,
    // and a space's width between texts side by side.
    static void ExpectApart(const DrawList& frame, const std::vector<DrawnLabel>& drawn,
                            const std::string& language, ScreenSize screen,
                            std::set<std::string>* reported) {
        constexpr float kGap = 1.0f;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Box& a = drawn[i].box;
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Box& b = drawn[j].box;
                const float across = std::max(a.left, b.left) - std::min(a.right, b.right);
                const float upDown = std::max(a.bottom, b.bottom) - std::min(a.top, b.top);
                // Side by side, two texts closer than a space read as one.
                const float space = static_cast<float>(texts_->LineWidth(
                    " ", std::min(drawn[i].command->fontSize, drawn[j].command->fontSize)));
                const bool sideBySide = upDown < 0.0f && across < std::max(kGap, space);
                if ((!sideBySide && (across >= kGap || upDown >= kGap)) ||
                    drawn[i].command->object == drawn[j].command->object ||
                    ReadTogether(drawn[i].command->object->name(),
                                 drawn[j].command->object->name())) {
                    continue;
                }
                const Box meet{std::min(a.right, b.right), std::min(a.top, b.top),
                               std::max(a.left, b.left), std::max(a.bottom, b.bottom)};
                const Box where{std::min(meet.left, meet.right), std::min(meet.bottom, meet.top),
                                std::max(meet.left, meet.right), std::max(meet.bottom, meet.top)};
                if (Covered(frame, drawn[i].command, drawn[j].command, where)) {
                    continue;
                }
                const std::string pathA = LabelPath(drawn[i].command->object);
                const std::string pathB = LabelPath(drawn[j].command->object);
                if (reported && !reported->insert(pathA + '\x1f' + pathB).second) {
                    continue;
                }
                ADD_FAILURE() << language << ", " << screen.Name() << ": \""
                              << drawn[i].command->text << "\" (" << pathA << ") and \""
                              << drawn[j].command->text << "\" (" << pathB << ") "
                              << (across < 0.0f && upDown < 0.0f ? "overlap" : "touch") << " ("
                              << std::max(0.0f, across) << " px apart across, "
                              << std::max(0.0f, upDown) << " px up and down)";
            }
        }
    }

    // With AQ_TEXT_FIT_SHOTS set to a folder, each checked frame is saved there as a PNG, to
    // look at what a failure names.
    static void SaveShot(const DrawList& frame, ScreenSize screen, const std::string& name) {
        const char* folder = std::getenv("AQ_TEXT_FIT_SHOTS");
        if (!folder || !*folder) {
            return;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        {
            DrawListRasterizer rasterizer(r);
            rasterizer.Draw(frame, {0.0f, 0.0f, 0.0f, 1.0f}, nullptr, Screen::Instance().stage().x);
        }
        std::string file = std::string(folder) + "/" + name + ".png";
        for (char& c : file) {
            c = c == ' ' || c == ',' ? '_' : c;
        }
        IMG_SavePNG(s, file.c_str());
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }

    static inline SDL_Surface* surface_ = nullptr;
    static inline SDL_Renderer* renderer_ = nullptr;
    static inline TextCache* texts_ = nullptr;
};

}  // namespace aq::text_fit

#include "game/test_report.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "game/game_scene.hpp"
#include "game/keyboard_play.hpp"
#include "game/save_notice.hpp"
#include "persistence/localizator.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "scenery/random_image_color.hpp"
#include "screens/day_level_button.hpp"
#include "screens/level_button.hpp"
#include "screens/level_complete_star.hpp"
#include "screens/levels_list.hpp"

namespace aq {

namespace {

using nlohmann::json;

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

// A screen point (bottom-left origin) in window pixels (top-left origin).
json WindowPoint(Vector2 screen) {
    const Screen& s = Screen::Instance();
    const float height = static_cast<float>(s.height());
    return json::array({std::lround(s.stage().x + screen.x), std::lround(height - screen.y)});
}

// The centre of a control that a tap there would reach.
std::optional<Vector2> Reachable(const Engine& engine, const Selectable* control) {
    if (!control || !control->IsUsable() || !control->rectTransform()) {
        return std::nullopt;
    }
    const auto corners = control->rectTransform()->GetWorldCorners();
    const Vector2 centre = ((corners[0] + corners[2]) * 0.5f).xy();
    if (engine.HitTest(centre).control != control) {
        return std::nullopt;
    }
    return centre;
}

void AddControl(json& buttons, const std::string& name, const Selectable* control) {
    if (!control) {
        return;
    }
    if (const auto centre = Reachable(control->engine(), control)) {
        buttons[name] = WindowPoint(*centre);
    }
}

// The tiles of the level's network, each once, in hint order.
std::vector<const PipeBehaviour*> TilesOf(const LevelManager& lm) {
    std::vector<const PipeBehaviour*> tiles;
    if (!lm.createLevel()) {
        return tiles;
    }
    std::vector<Vector2> seen;
    for (const Vector2& cell : lm.createLevel()->pipesListToCheck) {
        if (std::find(seen.begin(), seen.end(), cell) != seen.end()) {
            continue;
        }
        seen.push_back(cell);
        const auto it = lm.pipesList.find(cell);
        if (it != lm.pipesList.end() && it->second && it->second->thisTransform) {
            tiles.push_back(it->second);
        }
    }
    return tiles;
}

// The colours the ornaments on `root` took, in the order they were made, to three places.
json OrnamentColours(const Engine& engine, const GameObject* root) {
    json colours = json::array();
    const auto rounded = [](float v) {
        return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    };
    for (GameObject* object : engine.Objects()) {
        const auto* image = object->GetComponent<Image>();
        if (!image || !object->GetComponent<RandomImageColor>() || !Shown(object) || !root ||
            !object->transform()->IsChildOf(root->transform())) {
            continue;
        }
        colours.push_back(json::array(
            {rounded(image->color.r), rounded(image->color.g), rounded(image->color.b)}));
    }
    return colours;
}

std::string LabelText(const Text* text) {
    return text ? text->text : std::string();
}

// The save notice's message while it shows, which covers no control.
std::string NoticeText(const GameScene& s) {
    const SaveNotice* notice = s.saveNotice;
    return notice && notice->message && Shown(notice->panel) ? notice->message->text
                                                             : std::string();
}

// What the completion window says of a share of the level of the day.
std::string ShareNoticeText(const GameScene& s) {
    const Text* notice = s.complete.shareNotice;
    return notice && Shown(notice->gameObject()) ? notice->text : std::string();
}

}  // namespace

int TestReport::TapsToPlace(int32_t rotatedAngle) {
    const int quarters = ((-rotatedAngle / 90) % 4 + 4) % 4;
    return (4 - quarters) % 4;
}

bool TestReport::Open(const std::filesystem::path& file) {
    out_.open(file, std::ios::out | std::ios::trunc);
    return out_.good();
}

std::string TestReport::ScreenName() const {
    const GameScene& s = *scene;
    if (Shown(s.menuPanel.root)) {
        return "menu";
    }
    if (Shown(s.hintOffer.root)) {
        return "hintOffer";
    }
    if (Shown(s.complete.root)) {
        // Reported once it has come to rest; a sliding window is not yet where it is clicked.
        const Vector3 at = s.complete.root->transform()->localPosition();
        return at.x == 0.0f && at.y == 0.0f ? "complete" : "";
    }
    if (Shown(s.selection.root)) {
        return "selection";
    }
    if (Shown(s.gameScreen)) {
        return "game";
    }
    return "";
}

std::string TestReport::Snapshot(const std::string& screen) const {
    const GameScene& s = *scene;
    json line;
    line["screen"] = screen;
    line["level"] = LevelManager::currentLevelNumber;
    // The date of the level of the day in play, or empty.
    line["day"] = s.levelManager && s.levelManager->dayDate()
                      ? IsoDateText(*s.levelManager->dayDate())
                      : std::string();
    line["starts"] = starts_;
    line["size"] = json::array({Screen::Instance().width(), Screen::Instance().height()});
    // The whole window, and the stage's left edge in it.
    line["window"] =
        json::array({Screen::Instance().window().width, Screen::Instance().window().height,
                     std::lround(Screen::Instance().stage().x)});
    line["labels"] = {{"level", LabelText(s.topBar.levelNumberLabel)},
                      {"hints", LabelText(s.topBar.hintCountLabel)}};
    // The interface language, and a text in it that the selection's title shows.
    line["language"] = Localizator::SystemLanguage();
    line["title"] = Localizator::GetText("levels_title");
    json buttons = json::object();
    if (screen == "selection") {
        const LevelsList* list = s.selection.levelsList;
        for (int r = 0; list && r < LevelsList::height; ++r) {
            for (int c = 0; c < LevelsList::width; ++c) {
                const LevelButton* b = list->ButtonAt(r, c);
                if (b) {
                    AddControl(buttons, "level " + std::to_string(b->levelNumber), b->button);
                }
            }
        }
        AddControl(buttons, "day", s.selection.dayButton);
        line["dayStar"] = s.selection.dayLevelButton && Shown(s.selection.dayLevelButton->star);
        AddControl(buttons, "prevGroup", s.selection.prevGroupButton);
        AddControl(buttons, "nextGroup", s.selection.nextGroupButton);
        line["ornaments"] = OrnamentColours(engine(), s.selection.root);
    } else if (screen == "game") {
        AddControl(buttons, "menu", s.topBar.menuButton);
        AddControl(buttons, "hint", s.topBar.hintButton);
        AddControl(buttons, "prev", s.bottomBar.prevButton);
        AddControl(buttons, "restart", s.bottomBar.restartButton);
        AddControl(buttons, "next", s.bottomBar.nextButton);
        AddControl(buttons, "soundOn", s.bottomBar.soundOnButton);
        AddControl(buttons, "soundOff", s.bottomBar.soundOffButton);
    } else if (screen == "complete") {
        AddControl(buttons, "next", s.complete.nextButton);
        AddControl(buttons, "levels", s.complete.levelsButton);
        AddControl(buttons, "share", s.complete.shareButton);
        line["shareNotice"] = ShareNoticeText(s);
        line["star"] = s.complete.star && Shown(s.complete.star->gameObject());
    } else if (screen == "menu") {
        AddControl(buttons, "resume", s.menuPanel.resumeButton);
        AddControl(buttons, "levels", s.menuPanel.levelsButton);
        AddControl(buttons, "sound", s.menuPanel.soundToggle);
        AddControl(buttons, "privacy", s.menuPanel.privacyButton);
        AddControl(buttons, "quit", s.menuPanel.quitButton);
    } else if (screen == "hintOffer") {
        AddControl(buttons, "watch", s.hintOffer.watchButton);
        AddControl(buttons, "close", s.hintOffer.closeButton);
    }
    line["buttons"] = std::move(buttons);
    line["reachable"] = ReachableButtons();
    if (const std::string notice = NoticeText(s); !notice.empty()) {
        line["notice"] = notice;
    }

    json tiles = json::array();
    const LevelManager* lm = s.levelManager;
    if (screen == "game" && lm && s.pipeCamera) {
        for (const PipeBehaviour* tile : TilesOf(*lm)) {
            const Vector2 cell = tile->pipeBlock ? tile->pipeBlock->position : Vector2{};
            const Vector3 at = s.pipeCamera->WorldToScreenPoint(tile->thisTransform->position());
            json entry = {{"cell", json::array({std::lround(cell.x), std::lround(cell.y)})},
                          {"at", WindowPoint(at.xy())},
                          {"taps", TapsToPlace(tile->rotatedAngle)}};
            if (tile->locked()) {
                entry["locked"] = true;
            }
            tiles.push_back(std::move(entry));
        }
    }
    line["tiles"] = std::move(tiles);
    if (screen == "game" && s.keyboard) {
        const Vector2Int focus = s.keyboard->fieldFocus();
        line["focus"] = json::array({focus.x, focus.y});
    }
    return line.dump();
}

json TestReport::ReachableButtons() const {
    json all = json::object();
    for (GameObject* object : engine().Objects()) {
        const auto* button = object->GetComponent<Button>();
        if (!button || all.contains(object->name())) {
            continue;
        }
        if (const auto centre = Reachable(engine(), button)) {
            all[object->name()] = WindowPoint(*centre);
        }
    }
    return all;
}

void TestReport::Update(float /*dt*/) {
    if (!scene || !out_.is_open()) {
        return;
    }
    const std::string screen = ScreenName();
    if (screen.empty()) {
        return;
    }
    // Another part of the game (a window, an ad) covering or freeing controls counts as a
    // change of screen too.
    std::string key = screen + "|" + std::to_string(LevelManager::currentLevelNumber) + "|" +
                      std::to_string(starts_);
    const json reachable = ReachableButtons();
    for (const auto& [name, at] : reachable.items()) {
        key += "|" + name;
    }
    key += "|" + NoticeText(*scene) + "|" + ShareNoticeText(*scene);
    // And so does a new window size.
    key += "|" + std::to_string(Screen::Instance().window().width) + "x" +
           std::to_string(Screen::Instance().window().height);
    // And so does a new hint count (a hint used, a reward given).
    key += "|" + LabelText(scene->topBar.hintCountLabel);
    // And so does every turn of a tile, and every tile locked or unlocked, so the newest line
    // always tells the taps still needed and what stands in their way.
    const LevelManager* lm = scene->levelManager;
    if (screen == "game" && lm) {
        key += "|";
        for (const PipeBehaviour* tile : TilesOf(*lm)) {
            key += static_cast<char>('0' + TapsToPlace(tile->rotatedAngle));
            if (tile->locked()) {
                key += 'L';
            }
        }
    }
    if (key == last_) {
        return;
    }
    // A screen is written on its second frame, once the interface has been laid out around
    // whatever the first one made.
    if (key != candidate_) {
        candidate_ = key;
        return;
    }
    last_ = key;
    out_ << Snapshot(screen) << '\n';
    out_.flush();
}

TestReport* AttachTestReport(Engine& engine, const GameScene& scene,
                             const std::filesystem::path& file, std::string* error) {
    auto* report = engine.CreateObject("TestReport")->AddComponent<TestReport>();
    if (!report->Open(file)) {
        if (error) {
            *error = "cannot write the test report " + file.string();
        }
        engine.Destroy(report->gameObject());
        return nullptr;
    }
    report->scene = &scene;
    if (scene.levelManager) {
        scene.levelManager->onStartLevel.AddListener([report] { report->CountStart(); });
    }
    return report;
}

}  // namespace aq

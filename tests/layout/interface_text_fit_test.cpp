// Every text label of the game, in every language of the text table, at a small and a large
// phone screen, a portrait tablet, a wide and a square window, measured with the font and
// wrapping the game draws with. The real scene is walked the way a player walks it: the greeting
// windows, level selection on its last group, a played level with its bars, the sound switch in
// both states, the menu, the hint offer offline and online, the rewarded video, the completion
// window and the interstitial that leaving it may bring.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "../game/wired_scene_fixture.hpp"
#include "ads/ad_interstitial.hpp"
#include "game/save_notice.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/sim/ad_overlay.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "play/pipe_behaviour.hpp"
#include "services/vote_manager.hpp"
#include "text_fit_fixture.hpp"

namespace aq {
namespace {

using testing_wired::kVideoSeconds;
using testing_wired::WiredScene;
using text_fit::LanguageTexts;
using text_fit::ScreenSize;

// Ids of the table that no label draws: not yet, or texts that are shared, not drawn.
const std::set<std::string> kNotShown = {"back", "close", "day_share_line",
                                         "day_share_line_hinted"};

// A tap on the first scrambled tile of the network, through the real scene.
void TapOneScrambledTile(WiredScene& w) {
    for (const Vector2& cell : w.level().createLevel()->pipesListToCheck) {
        PipeBehaviour* tile = w.level().pipesList.at(cell);
        if (tile->rotatedAngle != 0 && tile->rotatedAngle != -360) {
            const Vector3 at =
                w.scene.pipeCamera->WorldToScreenPoint(tile->thisTransform->position());
            ASSERT_EQ(w.app().engine().HitTest(at.xy()).tap, tile->GetComponent<TapControl>());
            w.app().Tap(at.xy());
            w.Settle();
            ASSERT_EQ(w.level().moves.turns(), 1);
            return;
        }
    }
    FAIL() << "no scrambled tile to turn";
}

Button* ButtonUnder(WiredScene& w, const char* root, const char* name) {
    GameObject* object = w.app().engine().Find(root);
    if (!object) {
        return nullptr;
    }
    for (Button* b : object->GetComponentsInChildren<Button>(true)) {
        if (b->gameObject()->name() == name) {
            return b;
        }
    }
    return nullptr;
}

bool Tappable(WiredScene& w, const Button* button) {
    const auto corners = button->rectTransform()->GetWorldCorners();
    return w.app().engine().HitTest(((corners[0] + corners[2]) * 0.5f).xy()).control == button;
}

// Completes the level in play with hints and waits for its window.
void CompleteWithHints(WiredScene& w) {
    w.level().SetQuestions(60);
    for (int i = 0; i < 60 && !w.level().levelComplete; ++i) {
        w.level().Question();
    }
    ASSERT_TRUE(w.level().levelComplete);
    // The window slides in after the last turn and the fireworks.
    for (int i = 0; i < 50 && !Tappable(w, w.scene.complete.levelsButton); ++i) {
        w.app().Advance(0.1f);
    }
    w.Settle();
    ASSERT_TRUE(w.scene.complete.root->activeInHierarchy());
}

class InterfaceTextFit : public text_fit::TextFitTest {
  protected:
    void Visit(ScreenSize screen, const std::string& language, const LanguageTexts& texts) {
        MemoryPreferenceStore prefs;
        // A launch on which the rating prompt is due; nothing answered yet.
        prefs.SetInt(VoteManager::kCycleCountKey, 1000);
        WiredScene w(prefs, std::nullopt, screen.width, screen.height, language);
        std::set<std::string> seen;
        std::set<std::string> reported;
        auto check = [&](const char* where) {
            SCOPED_TRACE(where);
            SaveShot(w.app().lastFrame(), screen, language + "-" + screen.Name() + "-" + where);
            const auto ids =
                ExpectLabelsFit(w.app().lastFrame(), language, texts, screen, &reported);
            seen.insert(ids.begin(), ids.end());
        };
        auto tap = [&](Button* button, const char* what) {
            SCOPED_TRACE(what);
            ASSERT_NE(button, nullptr);
            ASSERT_NO_FATAL_FAILURE(w.TapButton(button));
        };

        // The greeting windows over level selection, answered one by one.
        check("start-up windows");
        ASSERT_NO_FATAL_FAILURE(tap(ButtonUnder(w, "ConsentDialog", "Accept"), "consent accept"));
        check("after consent");
        ASSERT_NO_FATAL_FAILURE(tap(ButtonUnder(w, "PrivacyPolicy", "Agree"), "privacy agree"));
        check("after privacy");
        ASSERT_NO_FATAL_FAILURE(tap(ButtonUnder(w, "RatingWindow", "Later"), "rating later"));

        // The last group of levels, reached with the group slider the step buttons move.
        Slider* slider = w.scene.selection.slider;
        ASSERT_NE(slider, nullptr);
        slider->SetValue(slider->maxValue());
        w.Settle();
        check("level selection, last group");

        // A level completed and its window, then back to level selection: the first chance of
        // an interstitial loads one, the second shows it.
        AdInterstitial::_random = 0.0f;
        for (const int32_t number : {1, 2}) {
            w.PlayLevel(number);
            CompleteWithHints(w);
            check("completion window");
            ASSERT_NO_FATAL_FAILURE(tap(w.scene.complete.levelsButton, "completion levels"));
            w.Settle();
        }
        AdInterstitial::_random = 1.0f;
        ASSERT_TRUE(w.ads->display().interstitialShowing);
        // Its close button shows a moment after it.
        w.app().Advance(AdOverlay::kInterstitialCloseSeconds);
        w.Settle();
        check("interstitial");
        ASSERT_NO_FATAL_FAILURE(tap(ButtonUnder(w, "AdOverlay", "Close"), "interstitial close"));

        // A level of many tiles with one turn of the player's: the window counts one turn.
        w.PlayLevel(40);
        TapOneScrambledTile(w);
        CompleteWithHints(w);
        check("completion window, one turn");
        tap(w.scene.complete.levelsButton, "completion levels, one turn");
        w.Settle();

        // The level of the day, its completion window with the share button, and what the
        // notice under it says when the share went to the clipboard or nowhere.
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.selection.dayButton, "level of the day"));
        w.Settle();
        CompleteWithHints(w);
        ASSERT_TRUE(Tappable(w, w.scene.complete.shareButton));
        check("completion window, level of the day");
        for (const ShareOutcome outcome : {ShareOutcome::Copied, ShareOutcome::Failed}) {
            w.app().app().shares().SetOutcome(outcome);
            ASSERT_NO_FATAL_FAILURE(tap(w.scene.complete.shareButton, "share"));
            w.Settle();
            check("completion window, level of the day, shared");
        }
        tap(w.scene.complete.levelsButton, "completion levels, level of the day");
        w.Settle();

        // The last level: the top bar's widest number, the bottom bar and the banner.
        w.PlayLevel(LevelManager::maxLevels);
        w.Settle();
        EXPECT_TRUE(w.ads->display().bannerVisible);
        check("game screen, sound on");
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.bottomBar.soundOnButton, "sound on"));
        check("game screen, sound off");
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.bottomBar.soundOffButton, "sound off"));

        ASSERT_NO_FATAL_FAILURE(tap(w.scene.topBar.menuButton, "menu"));
        ASSERT_TRUE(w.scene.menuPanel.root->activeInHierarchy());
        check("menu panel");
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.menuPanel.howToPlayButton, "menu how to play"));
        check("how to play");
        ASSERT_NO_FATAL_FAILURE(tap(ButtonUnder(w, "HowToPlay", "Close"), "how to play close"));
        // The card again on a touch screen, worded for fingers.
        w.app().SetPointerKind(PointerKind::Touch);
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.topBar.menuButton, "menu by touch"));
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.menuPanel.howToPlayButton, "how to play by touch"));
        check("how to play, touch");
        ASSERT_NO_FATAL_FAILURE(tap(ButtonUnder(w, "HowToPlay", "Close"), "touch close"));
        w.app().SetPointerKind(PointerKind::Mouse);
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.topBar.menuButton, "menu again"));
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.menuPanel.resumeButton, "menu resume"));

        // No hints left: the badge's "+", the offer offline (its notice), then online.
        w.level().SetQuestions(0);
        w.Settle();
        check("no hints left");
        w.app().app().SetInternetReachability(NetworkReachability::NotReachable);
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.topBar.hintButton, "hint"));
        ASSERT_TRUE(w.scene.hintOffer.root->activeInHierarchy());
        w.app().Advance(1.05f);
        check("hint offer, offline");
        w.app().app().SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        w.app().Advance(1.05f);
        w.Settle();
        check("hint offer, online");
        ASSERT_NO_FATAL_FAILURE(tap(w.scene.hintOffer.watchButton, "watch video"));
        ASSERT_TRUE(w.ads->display().rewardedVideoShowing);
        check("rewarded video");
        w.app().Advance(kVideoSeconds * 0.5f);
        check("rewarded video, later");
        ASSERT_NO_FATAL_FAILURE(tap(ButtonUnder(w, "AdOverlay", "Skip"), "video skip"));

        // The save notice, for each reason a save can fail and for a damaged save moved aside.
        const std::string folder = "/home/player/.local/share/aqueduct";
        for (const SaveFailure failure :
             {SaveFailure::DiskFull, SaveFailure::ReadOnly, SaveFailure::Locked,
              SaveFailure::NotAFile, SaveFailure::Other, SaveFailure::Unreadable,
              SaveFailure::Refused, SaveFailure::None}) {
            MemoryPreferenceStore told;
            told.MarkSaveFailure(failure, folder);
            if (failure == SaveFailure::None) {
                told.MarkMovedAside(folder + "/prefs.sqlite3.broken-20261225T040000Z-2");
            }
            w.scene.saveNotice->Forget();
            ASSERT_TRUE(w.scene.saveNotice->Check(told));
            w.app().Step();
            check("save notice");
        }
        {
            // The spell of failures over: what was held is on disk.
            MemoryPreferenceStore told;
            told.MarkSaveFailure(SaveFailure::DiskFull, folder);
            w.scene.saveNotice->Forget();
            ASSERT_TRUE(w.scene.saveNotice->Check(told));
            told.ClearSaveFailure();
            ASSERT_TRUE(w.scene.saveNotice->Check(told));
            w.app().Step();
            check("save notice, saved again");
        }
        {
            MemoryPreferenceStore told;
            told.MarkMovedAside(folder + "/prefs.sqlite3.broken-20261225T040000Z-2", 3061);
            w.scene.saveNotice->Forget();
            ASSERT_TRUE(w.scene.saveNotice->Check(told));
            w.app().Step();
            check("save notice, records recovered");
        }

        for (const auto& [id, text] : texts) {
            // page_ texts belong to the browser's page around the game and are drawn by it.
            if (!kNotShown.count(id) && id.rfind("page_", 0) != 0) {
                EXPECT_TRUE(seen.count(id)) << language << ", " << screen.Name() << ": text id "
                                            << id << " was drawn on no screen visited";
            }
        }
        for (const char* label : {"LevelNumber", "QuestionsCount", "Number"}) {
            bool drawn = false;
            const std::string end = std::string("/") + label;
            for (const std::string& s : seen) {
                drawn = drawn || (s.size() >= end.size() &&
                                  s.compare(s.size() - end.size(), end.size(), end) == 0);
            }
            EXPECT_TRUE(drawn) << language << ", " << screen.Name() << ": no " << label
                               << " label was drawn";
        }
    }
};

TEST_F(InterfaceTextFit, EveryLabelFitsInEveryLanguageOnPhonesAndAWideWindow) {
    const text_fit::LanguageTable table = text_fit::ReadLanguages();
    ASSERT_GE(table.size(), 8u);
    for (const ScreenSize screen :
         {text_fit::kPhoneSizes[0], text_fit::kPhoneSizes[1], text_fit::kTabletSize,
          ScreenSize{1600, 900}, ScreenSize{1000, 1000}}) {
        for (const auto& [language, texts] : table) {
            SCOPED_TRACE(language + " at " + screen.Name());
            ASSERT_NO_FATAL_FAILURE(Visit(screen, language, texts));
        }
    }
}

}  // namespace
}  // namespace aq

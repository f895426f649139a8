#include "screens/audio_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "screens/screens_prefabs.hpp"
#include "screens_fixture.hpp"

namespace aq::test {
namespace {

std::shared_ptr<const AudioClip> Clip(std::string name) {
    return std::make_shared<AudioClip>(std::move(name), 44100, 1, std::vector<float>(441, 0.1f));
}

class AudioManagerTest : public ScreensTest {
  protected:
    // A started sound manager with the bottom bar's sound controls, as the game has it.
    AudioManager* Start() {
        bar_ = BuildBottomBar(engine(), Canvas(), BottomBarConfig{});
        audio_ = CreateAudioManager(engine());
        BindSoundControls(bar_, audio_);
        app_.Step();
        return audio_;
    }
    // The game closed and started again on the same store.
    AudioManager* Restart() {
        engine().Clear();
        canvas_ = nullptr;
        return Start();
    }
    bool OnShown() const { return bar_.soundOnButton->gameObject()->activeSelf(); }
    bool OffShown() const { return bar_.soundOffButton->gameObject()->activeSelf(); }
    const std::vector<RecordingAudioSink::Played>& played() { return app_.audio().played(); }

    BottomBar bar_;
    AudioManager* audio_ = nullptr;
};

TEST_F(AudioManagerTest, AFreshInstallationHasSoundOnAndStoresIt) {
    EXPECT_FALSE(prefs_.HasKey("Sound"));
    Start();
    EXPECT_TRUE(audio_->sound());
    EXPECT_TRUE(OnShown());
    EXPECT_FALSE(OffShown());
    EXPECT_EQ(prefs_.GetString("Sound"), "True");
}

TEST_F(AudioManagerTest, SwitchingOffLastsAcrossARestart) {
    Start();
    app_.Tap(CentreOf(bar_.soundOnButton->rectTransform()));
    EXPECT_FALSE(audio_->sound());
    EXPECT_EQ(prefs_.GetString("Sound"), "False");
    EXPECT_TRUE(OffShown());
    EXPECT_FALSE(OnShown());

    Restart();
    EXPECT_FALSE(audio_->sound());
    EXPECT_TRUE(OffShown());
    EXPECT_FALSE(OnShown());
    audio_->PlayButtonSound();
    audio_->PlayPipeSound();
    audio_->PlayCompleteSound();
    EXPECT_TRUE(played().empty());

    app_.Tap(CentreOf(bar_.soundOffButton->rectTransform()));
    EXPECT_TRUE(audio_->sound());
    EXPECT_EQ(prefs_.GetString("Sound"), "True");
}

TEST_F(AudioManagerTest, TheStoredSwitchIsReadInAnyLetterCase) {
    struct Case {
        const char* stored;
        bool on;
    };
    for (const Case c : {Case{"false", false}, Case{"FALSE", false}, Case{"fAlSe", false},
                         Case{"False", false}, Case{"true", true}, Case{"TRUE", true}}) {
        SCOPED_TRACE(c.stored);
        prefs_.SetString("Sound", c.stored);
        Restart();
        EXPECT_EQ(audio_->sound(), c.on);
        EXPECT_EQ(OnShown(), c.on);
        EXPECT_EQ(OffShown(), !c.on);
        EXPECT_EQ(prefs_.GetString("Sound"), c.on ? "True" : "False");
    }
}

TEST_F(AudioManagerTest, AnUnreadableSwitchLeavesSoundOnAndTouchesNothing) {
    prefs_.SetString("Sound", "maybe");
    bar_ = BuildBottomBar(engine(), Canvas(), BottomBarConfig{});
    bar_.soundOffButton->gameObject()->SetActive(true);  // both shown, to see neither changes
    audio_ = CreateAudioManager(engine());
    BindSoundControls(bar_, audio_);
    app_.Step();
    EXPECT_TRUE(audio_->sound());
    EXPECT_EQ(prefs_.GetString("Sound"), "maybe");
    EXPECT_TRUE(OnShown());
    EXPECT_TRUE(OffShown());
    audio_->PlayButtonSound();
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(AudioManagerTest, EveryClipOfAListIsPickedAndAOneClipListAlwaysPlaysIt) {
    Start();
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        audio_->PlayButtonSound();
        names.insert(played().back().clip);
    }
    EXPECT_EQ(names, (std::set<std::string>{"click-1", "click-2", "click-3"}));

    audio_->pipe = {Clip("only")};
    app_.audio().Clear();
    for (int i = 0; i < 20; ++i) {
        audio_->PlayPipeSound();
    }
    EXPECT_EQ(app_.audio().CountOf("only"), 20u);
}

TEST_F(AudioManagerTest, BoundButtonsPlayTheButtonSound) {
    Start();
    BindButtonSounds(bar_.rect->gameObject(), audio_);
    app_.Tap(CentreOf(bar_.restartButton->rectTransform()));
    // The hidden sound-off control is bound too: a tap on sound-on shows it.
    app_.Tap(CentreOf(bar_.soundOnButton->rectTransform()));
    app_.Tap(CentreOf(bar_.soundOffButton->rectTransform()));
    ASSERT_EQ(played().size(), 2u);  // the click while sound was off stayed quiet
    EXPECT_EQ(played()[0].clip.rfind("click-", 0), 0u);
}

TEST_F(AudioManagerTest, AnEmptyListPlaysNothing) {
    Start();
    audio_->button.clear();
    audio_->buttonClips = nullptr;  // nor any clicks still to come
    audio_->complete.clear();
    audio_->completeClips = nullptr;
    audio_->PlayButtonSound();
    audio_->PlayCompleteSound();
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(app_.log().Contains("complete sound"));
}

TEST_F(AudioManagerTest, TapsShareASourceAndTheChimeHasItsOwn) {
    Start();
    audio_->button = {Clip("tap")};
    audio_->pipe = {Clip("turn")};
    audio_->complete = {Clip("chime")};
    audio_->PlayCompleteSound();
    audio_->PlayButtonSound();
    audio_->PlayPipeSound();
    ASSERT_EQ(played().size(), 3u);
    const uint64_t chime = played()[0].voice;
    const uint64_t taps = played()[1].voice;
    EXPECT_NE(chime, taps);
    EXPECT_EQ(played()[2].voice, taps);
    EXPECT_EQ(app_.audio().Current(taps), "turn");
    EXPECT_EQ(app_.audio().Current(chime), "chime");

    // The chosen clip, then the fixed line.
    const auto lines = app_.log().lines();
    ASSERT_GE(lines.size(), 2u);
    auto it = std::find(lines.begin(), lines.end(), "chime");
    ASSERT_NE(it, lines.end());
    ASSERT_NE(it + 1, lines.end());
    EXPECT_EQ(*(it + 1), "complete sound");
}

}  // namespace
}  // namespace aq::test

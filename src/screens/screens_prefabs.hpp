#pragma once
// Builders for the interface screens, from plain settings that scene data fills. Picture ids
// are paths under assets/ ("art/ui/button_next.svg"); text ids are rows of Languages.csv, and
// every caption is a label with a LocalizedTextField (or a TextUpdater where it follows an
// event). Sizes and positions are interface units for a 1080 x 1920 reference canvas; a
// rectangle's position is its anchored position, from the anchor point named in its config.
//
// Each builder places its screen under `parent` (an object under the canvas) and answers the
// controls the scene assembly binds. Controls whose only job is inside the screen (the group
// slider, the menu's own commands when a MenuManager is given) are bound here; everything that
// reaches the level controller is left to the assembly. What the game expects there:
//   selection.onLevelButtonClick   hide the selection screen, show the game screen
//   onStartLevel, onCompleteLevel  Check of bottom.prevLevelButton, bottom.nextLevelButton and
//                                  complete.nextLevelButton (they follow saved progress)
//   onCompleteLevel                menu->LevelComplete(), audio->PlayCompleteSound()
//   top.menuButton                 menu->OpenMenu(panel.root)
//   top.hintButton                 menu->QuestionButtonClick(offer.root)
//   bottom prev / restart / next   menu->PrevLevel() / RestartLevel() / NextLevel()
//   complete.nextButton            menu->CloseMenu(complete.root), then menu->NextLevel()
//   complete / panel levelsButton  close the window or panel, show the selection screen
// with menu->levelCompleteWindow = complete.root and menu->privacyPolicyUrl from scene data.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/hook.hpp"
#include "platform/base/math.hpp"
#include "platform/base/part_walk.hpp"
#include "platform/draw/draw_list.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/ui/widget_builders.hpp"
#include "puzzle/game_types.hpp"

namespace aq {

class AudioManager;
class Button;
class ButtonDisabler;
class DayLevelButton;
class Engine;
class GameObject;
class HowToPlayCard;
class Image;
class LevelButton;
class LevelCompleteStar;
class LevelCompleteWindow;
class LevelManager;
class LevelsList;
class MenuManager;
class NextLevelButton;
class PrevLevelButton;
class RectTransform;
class SelectionLayout;
class Slider;
class SliderController;
class Text;
class TextUpdater;
class Toggle;
class Transform;

// The shadow under white text that stands on the scenery rather than on a bar or a panel.
inline constexpr Color kSceneryTextShadow{0.1f, 0.14f, 0.24f, 0.85f};
inline LabelConfig OverScenery(LabelConfig c) {
    c.shadow = kSceneryTextShadow;
    return c;
}

// Dark text for the cream panels.
inline constexpr Color kPanelTextColor{0.2f, 0.2f, 0.2f, 1.0f};
// A caption just under its button.
inline LabelConfig CaptionBelow(std::string textId, float fontSize = 24.0f, float width = 240.0f) {
    return LabelOf(std::move(textId), Placement{{0.5f, 0.0f}, {0.5f, 1.0f}, {}, {width, 44.0f}},
                   fontSize);
}
// A caption across the face of a text button of the given size.
inline LabelConfig CaptionOn(std::string textId, Vector2 buttonSize, float fontSize) {
    return LabelOf(std::move(textId),
                   CentreAt({0.5f, 0.5f}, {0.0f, 4.0f}, {buttonSize.x - 24.0f, buttonSize.y}),
                   fontSize);
}

// A picture button, optionally with a caption placed relative to the button.
inline ButtonConfig IconButton(std::string picture, Placement place, LabelConfig caption = {}) {
    return ButtonConfig{std::move(picture), place, std::move(caption)};
}
// A text button on the generic button face.
inline ButtonConfig FaceButton(std::string textId, Placement place, float fontSize = 40.0f) {
    LabelConfig caption = CaptionOn(std::move(textId), place.size, fontSize);
    return ButtonConfig{"art/ui/button_face.svg", place, std::move(caption)};
}

// One button of the level grid. `cell` is the pitch of the grid (buttons touch, there is no
// gap), the face is drawn centred in it.
struct LevelButtonConfig {
    Vector2 cell{240.0f, 240.0f};
    Vector2 faceSize{208.0f, 208.0f};
    std::string openPicture = "art/ui/button_level_open.svg";
    std::string lockedPicture = "art/ui/button_level_locked.svg";
    std::string starPicture = "art/ui/star.svg";
    // Inside the face's lower half, clear of its edge (and so of the focus frame) and of the
    // number.
    Vector2 starSize{68.0f, 68.0f};
    // From the face's centre.
    Vector2 starPosition{0.0f, -58.0f};
    // Solved in the fewest turns: a small seal in the face's top right corner, clear of the
    // number, the padlock and the star.
    std::string fewestPicture = "art/ui/fewest_mark.svg";
    Vector2 fewestSize{40.0f, 40.0f};
    Vector2 fewestPosition{76.0f, 80.0f};
    // The number sits high, clear of the locked face's padlock and of the star.
    Vector2 numberPosition{0.0f, 30.0f};
    float fontSize = 60.0f;
    Color textColor = Color::white();
};

// A copy is a LevelButton over a face button. A tap starts its level (LevelButton::Click) and
// then invokes `afterClick`, when given (the assembly closes the selection screen there).
Prefab MakeLevelButtonPrefab(LevelButtonConfig config, LevelManager* levelManager,
                             std::shared_ptr<Hook<>> afterClick = nullptr);

// Two blocks at the reference width inside the safe area (SelectionLayout fits them to the
// screen): the title, grid and slider from the top of the grid block, the keyboard help (and
// the outreach rows the assembly adds) from the bottom of the rows block.
struct LevelSelectionConfig {
    // Down to the group captions' lower edge; up to the top of the share row's title.
    Vector2 gridBlockSize{1080.0f, 1856.0f};
    Vector2 rowsBlockSize{1080.0f, 304.0f};
    // Covers the whole screen behind the grid and keeps taps from the field.
    Color backdrop{0.16f, 0.42f, 0.62f, 1.0f};
    // The title across the top, between the corner ornaments; under it the continue button
    // and the level of the day side by side.
    LabelConfig title =
        LabelOf("levels_title", CentreAt({0.5f, 1.0f}, {0.0f, -62.0f}, {820.0f, 110.0f}), 64.0f);
    ButtonConfig continueButton = FaceButton(
        "levels_continue", CentreAt({0.5f, 1.0f}, {-225.0f, -176.0f}, kTopButton), 36.0f);
    ButtonConfig dayButton =
        FaceButton("levels_day", CentreAt({0.5f, 1.0f}, {225.0f, -176.0f}, kTopButton), 36.0f);
    // Badges over the day button's top corners: the day's star at the right, its seal for the
    // fewest turns at the left.
    Placement dayStar = CentreAt({1.0f, 1.0f}, {-6.0f, -4.0f}, {60.0f, 60.0f});
    Placement dayFewest = CentreAt({0.0f, 1.0f}, {6.0f, -4.0f}, {44.0f, 44.0f});
    // 4 x 6 buttons of the default cell: 24 levels per group. The grid fills it from its
    // top-left corner.
    Placement buttonsArea = PlaceAt({0.5f, 1.0f}, {0.0f, -240.0f}, {960.0f, 1440.0f});
    LevelButtonConfig button;
    std::string sliderTrack = "art/ui/slider_track.svg";
    std::string sliderKnob = "art/ui/slider_knob.svg";
    Placement slider = CentreAt({0.5f, 1.0f}, {0.0f, -1750.0f}, {600.0f, 60.0f});
    Vector2 knobSize{84.0f, 84.0f};
    float sliderMinimum = 0.0f;
    ButtonConfig prevGroup = IconButton(
        "art/ui/button_prev.svg", CentreAt({0.5f, 1.0f}, {-400.0f, -1750.0f}, {128.0f, 128.0f}),
        CaptionBelow("levels_prev", 34.0f));
    ButtonConfig nextGroup = IconButton(
        "art/ui/button_next.svg", CentreAt({0.5f, 1.0f}, {400.0f, -1750.0f}, {128.0f, 128.0f}),
        CaptionBelow("levels_next", 34.0f));
    LabelConfig keysHelp =
        LabelOf("keys_help", PlaceAt({0.5f, 0.0f}, {0.0f, 8.0f}, {1040.0f, 44.0f}), 30.0f);
    // The keyboard help line, left out on a device without a keyboard (a phone).
    bool showKeysHelp = true;

    static constexpr Vector2 kTopButton{420.0f, 104.0f};
};

struct LevelSelectionScreen {
    GameObject* root = nullptr;
    LevelsList* levelsList = nullptr;
    // Fits the screen's blocks to the screen, and widens the grid on a wide one.
    SelectionLayout* layout = nullptr;
    Slider* slider = nullptr;
    SliderController* sliderController = nullptr;
    // Step the slider (and so the group) down and up.
    Button* prevGroupButton = nullptr;
    Button* nextGroupButton = nullptr;
    // Starts the furthest open level, as its own button would.
    Button* continueButton = nullptr;
    // Starts the level of today's date (DayLevelButton).
    Button* dayButton = nullptr;
    DayLevelButton* dayLevelButton = nullptr;
    // Where rows along the bottom of the screen go (from its bottom centre, 1080 units wide).
    Transform* rowsArea = nullptr;
    // Invoked after every level button's own tap handling; owned with the prefab.
    std::shared_ptr<Hook<>> onLevelButtonClick;

    void Parts(PartWalk& walk) const {
        walk("root", root);
        walk("levelsList", levelsList);
        walk("layout", layout);
        walk("slider", slider);
        walk("sliderController", sliderController);
        walk("prevGroupButton", prevGroupButton);
        walk("nextGroupButton", nextGroupButton);
        walk("continueButton", continueButton);
        walk("dayButton", dayButton);
        walk("dayLevelButton", dayLevelButton);
        walk("rowsArea", rowsArea);
        walk("onLevelButtonClick", onLevelButtonClick);
    }
};

// The selection screen, shown. The grid is worked out when it first becomes active.
LevelSelectionScreen BuildLevelSelectionScreen(Engine& engine, Transform* parent,
                                               const LevelSelectionConfig& config,
                                               LevelManager* levelManager);

struct TopBarConfig {
    float height = 170.0f;
    // No bar picture when empty; a clear colour draws nothing.
    std::string picture;
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    ButtonConfig menu = IconButton("art/ui/button_menu.svg",
                                   PlaceAt({0.0f, 0.5f}, {60.0f, 0.0f}, {128.0f, 128.0f}));
    // "Level" and the number beside it, which follows UPDATE_LEVELS_NUMBER_TEXT; a little left
    // of the middle, clear of the redo and undo buttons.
    LabelConfig levelCaption = OverScenery(
        LabelOf("level", Placement{{0.5f, 0.5f}, {1.0f, 0.5f}, {-88.0f, 0.0f}, {300.0f, 90.0f}},
                52.0f, TextAlignment::Right));
    LabelConfig levelNumber = OverScenery(
        LabelOf("", Placement{{0.5f, 0.5f}, {0.0f, 0.5f}, {-72.0f, 0.0f}, {200.0f, 90.0f}}, 52.0f,
                TextAlignment::Left));
    // In their place during the level of the day, between the menu and the redo button: its
    // name, not the number of the level it happens to be.
    LabelConfig dayCaption = OverScenery(
        LabelOf("levels_day", CentreAt({0.5f, 0.5f}, {-136.0f, 0.0f}, {440.0f, 90.0f}), 42.0f));
    // Left of the undo button, without a caption: the undo arrow turned forward.
    ButtonConfig redo = IconButton("art/ui/button_redo.svg",
                                   PlaceAt({1.0f, 0.5f}, {-364.0f, 0.0f}, {96.0f, 96.0f}));
    // Left of the hint button; both captions small enough that the longest words of every
    // language stay a space apart.
    ButtonConfig undo = IconButton("art/ui/button_undo.svg",
                                   PlaceAt({1.0f, 0.5f}, {-248.0f, 0.0f}, {104.0f, 104.0f}),
                                   OverScenery(CaptionBelow("undo", 24.0f, 190.0f)));
    ButtonConfig hint = IconButton("art/ui/button_hint.svg",
                                   PlaceAt({1.0f, 0.5f}, {-60.0f, 0.0f}, {128.0f, 128.0f}),
                                   OverScenery(CaptionBelow("hint", 24.0f)));
    // How many ends have water ("5 / 9"), after the end's picture, under the level number.
    std::string endsPicture = "art/pipes/terminal_end.svg";
    Placement endsIcon = CentreAt({0.5f, 0.5f}, {-126.0f, -70.0f}, {46.0f, 46.0f});
    LabelConfig endsCount = OverScenery(
        LabelOf("", Placement{{0.5f, 0.5f}, {0.0f, 0.5f}, {-96.0f, -70.0f}, {220.0f, 46.0f}}, 32.0f,
                TextAlignment::Left));
    // The hint count (or "+"), which follows UPDATE_QUESTIONS_TEXT, on its badge.
    std::string badgePicture = "art/ui/badge.svg";
    Placement badge = CentreAt({1.0f, 1.0f}, {-10.0f, -10.0f}, {56.0f, 56.0f});
    float badgeFontSize = 34.0f;
};

struct TopBar {
    RectTransform* rect = nullptr;
    Button* menuButton = nullptr;
    Text* levelCaption = nullptr;
    Text* levelNumberLabel = nullptr;
    TextUpdater* levelNumberUpdater = nullptr;
    // Shown instead of the caption and the number during the level of the day.
    Text* dayCaption = nullptr;
    Button* hintButton = nullptr;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    Text* hintCountLabel = nullptr;
    TextUpdater* hintCountUpdater = nullptr;
    // Set by every water check (EndsText).
    Text* endsLabel = nullptr;

    void Parts(PartWalk& walk) const {
        walk("rect", rect);
        walk("menuButton", menuButton);
        walk("levelCaption", levelCaption);
        walk("levelNumberLabel", levelNumberLabel);
        walk("levelNumberUpdater", levelNumberUpdater);
        walk("dayCaption", dayCaption);
        walk("hintButton", hintButton);
        walk("undoButton", undoButton);
        walk("redoButton", redoButton);
        walk("hintCountLabel", hintCountLabel);
        walk("hintCountUpdater", hintCountUpdater);
        walk("endsLabel", endsLabel);
    }
};

// The ends counter's text: "5 / 9".
std::string EndsText(int32_t wet, int32_t all);

// The top bar names the level in play: "Level" and its number, or the level of the day.
void ShowLevelTitle(const TopBar& bar, bool dayLevel);

// The game screen's top bar, across the top of `parent`.
TopBar BuildTopBar(Engine& engine, Transform* parent, const TopBarConfig& config);

// Four places evenly across the bar: sound, previous, restart, next.
struct BottomBarConfig {
    float height = 184.0f;
    std::string picture = "art/ui/menu_bar.svg";
    ButtonConfig prev =
        IconButton("art/ui/button_prev.svg", CentreAt({0.5f, 0.5f}, {-130.0f, 18.0f}, kIcon),
                   CaptionBelow("prev_level"));
    ButtonConfig restart =
        IconButton("art/ui/button_restart.svg", CentreAt({0.5f, 0.5f}, {130.0f, 18.0f}, kIcon),
                   CaptionBelow("restart"));
    ButtonConfig next =
        IconButton("art/ui/button_next.svg", CentreAt({0.5f, 0.5f}, {390.0f, 18.0f}, kIcon),
                   CaptionBelow("next_level"));
    // Both sit in one place; one is shown at a time. By the screen's edge there is room for a
    // caption a little wider than the others (the places are 260 apart), which the longest
    // one needs on one line ("Sonido desactivado").
    ButtonConfig soundOn =
        IconButton("art/ui/button_sound_on.svg", CentreAt({0.5f, 0.5f}, {-390.0f, 18.0f}, kIcon),
                   CaptionBelow("sound_on", 24.0f, kSoundCaptionWidth));
    ButtonConfig soundOff =
        IconButton("art/ui/button_sound_off.svg", CentreAt({0.5f, 0.5f}, {-390.0f, 18.0f}, kIcon),
                   CaptionBelow("sound_off", 24.0f, kSoundCaptionWidth));

    static constexpr Vector2 kIcon{112.0f, 112.0f};
    static constexpr float kSoundCaptionWidth = 288.0f;
};

struct BottomBar {
    RectTransform* rect = nullptr;
    Button* prevButton = nullptr;
    // Checks belong after every level start and completion.
    PrevLevelButton* prevLevelButton = nullptr;
    Button* restartButton = nullptr;
    Button* nextButton = nullptr;
    NextLevelButton* nextLevelButton = nullptr;
    Button* soundOnButton = nullptr;
    Button* soundOffButton = nullptr;

    void Parts(PartWalk& walk) const {
        walk("rect", rect);
        walk("prevButton", prevButton);
        walk("prevLevelButton", prevLevelButton);
        walk("restartButton", restartButton);
        walk("nextButton", nextButton);
        walk("nextLevelButton", nextLevelButton);
        walk("soundOnButton", soundOnButton);
        walk("soundOffButton", soundOffButton);
    }
};

// The game screen's bottom menu, across the bottom of `parent`. A tap on one sound control
// swaps it for the other; BindSoundControls ties them to the sound switch.
BottomBar BuildBottomBar(Engine& engine, Transform* parent, const BottomBarConfig& config);

// An AudioManager with its two sources and the synthesised clips of every list.
AudioManager* CreateAudioManager(Engine& engine, Transform* parent = nullptr);
// The bottom bar's sound controls switch the sound manager's switch and are shown by it.
void BindSoundControls(const BottomBar& bar, AudioManager* audio);
// Every button under `root` (hidden ones too) plays the button sound when tapped.
void BindButtonSounds(GameObject* root, AudioManager* audio);

// Positions follow the window picture: title ribbon, star area, button row.
struct LevelCompleteConfig {
    // Dims the game behind the window while it is shown.
    Color dim{0.06f, 0.09f, 0.16f, 0.45f};
    std::string picture = "art/ui/window_complete.svg";
    Vector2 size{920.0f, 805.0f};
    LabelConfig title =
        LabelOf("level_complete", CentreAt({0.5f, 1.0f}, {0.0f, -92.0f}, {740.0f, 100.0f}), 52.0f);
    std::string starSlotPicture = "art/ui/star_slot.svg";
    std::string starPicture = "art/ui/star.svg";
    Placement star = CentreAt({0.5f, 0.5f}, {0.0f, 21.0f}, {290.0f, 290.0f});
    // The turns the level took, between the star and the buttons; one line for three-digit
    // figures (a level of the day) in every language.
    LabelConfig turns = LabelOf("", CentreAt({0.5f, 0.0f}, {0.0f, 236.0f}, {760.0f, 56.0f}), 30.0f,
                                TextAlignment::Center, kPanelTextColor);
    ButtonConfig levels = FaceButton("level_complete_levels",
                                     CentreAt({0.5f, 0.0f}, {-210.0f, 137.0f}, kButton), 30.0f);
    ButtonConfig next =
        FaceButton("level_complete_next", CentreAt({0.5f, 0.0f}, {210.0f, 137.0f}, kButton), 30.0f);
    // In the next button's place for the level of the day.
    ButtonConfig share =
        FaceButton("day_share", CentreAt({0.5f, 0.0f}, {210.0f, 137.0f}, kButton), 30.0f);
    // Just under the window, over the dimmed game: what became of a share.
    LabelConfig shareNotice =
        OverScenery(LabelOf("", CentreAt({0.5f, 0.0f}, {0.0f, -52.0f}, {860.0f, 60.0f}), 34.0f));

    static constexpr Vector2 kButton{400.0f, 112.0f};
};

struct LevelCompleteParts {
    // The window itself; hidden until shown (MenuManager::LevelComplete).
    GameObject* root = nullptr;
    LevelCompleteWindow* window = nullptr;
    LevelCompleteStar* star = nullptr;
    // Set to TurnsText when the level completes.
    Text* turnsLabel = nullptr;
    Button* levelsButton = nullptr;
    Button* nextButton = nullptr;
    NextLevelButton* nextLevelButton = nullptr;
    // Shown instead of nextButton after the level of the day; hidden until then.
    Button* shareButton = nullptr;
    // Hidden until a share is copied or fails.
    Text* shareNotice = nullptr;

    void Parts(PartWalk& walk) const {
        walk("root", root);
        walk("window", window);
        walk("shareButton", shareButton);
        walk("shareNotice", shareNotice);
        walk("star", star);
        walk("turnsLabel", turnsLabel);
        walk("levelsButton", levelsButton);
        walk("nextButton", nextButton);
        walk("nextLevelButton", nextLevelButton);
    }
};

// The level-complete window, centred in `parent` and hidden.
LevelCompleteParts BuildLevelCompleteWindow(Engine& engine, Transform* parent,
                                            const LevelCompleteConfig& config);

// The rows sit in the panel picture's lighter area below its title band, one every 128 units.
struct MenuPanelConfig {
    Color dim{0.06f, 0.09f, 0.16f, 0.55f};
    std::string picture = "art/ui/window_menu.svg";
    Vector2 size{960.0f, 1140.0f};
    LabelConfig title =
        LabelOf("menu", CentreAt({0.5f, 1.0f}, {0.0f, -93.0f}, {800.0f, 120.0f}), 64.0f);
    ButtonConfig resume =
        FaceButton("menu_resume", CentreAt({0.5f, 1.0f}, {0.0f, -310.0f}, kButton), 44.0f);
    ButtonConfig howToPlay =
        FaceButton("menu_how_to_play", CentreAt({0.5f, 1.0f}, {0.0f, -438.0f}, kButton), 44.0f);
    ButtonConfig levels =
        FaceButton("menu_levels", CentreAt({0.5f, 1.0f}, {0.0f, -566.0f}, kButton), 44.0f);
    // The toggle's face while off; the on picture is its check mark, shown while on.
    std::string soundOffPicture = "art/ui/button_sound_off.svg";
    std::string soundOnPicture = "art/ui/button_sound_on.svg";
    Placement soundToggle = CentreAt({0.5f, 1.0f}, {-150.0f, -694.0f}, {100.0f, 100.0f});
    LabelConfig soundLabel =
        LabelOf("sound", Placement{{0.5f, 1.0f}, {0.0f, 0.5f}, {-80.0f, -694.0f}, {330.0f, 100.0f}},
                44.0f, TextAlignment::Left, kPanelTextColor);
    ButtonConfig privacy =
        FaceButton("menu_privacy", CentreAt({0.5f, 1.0f}, {0.0f, -822.0f}, kButton), 38.0f);
    ButtonConfig quit =
        FaceButton("menu_quit", CentreAt({0.5f, 1.0f}, {0.0f, -950.0f}, kButton), 44.0f);

    static constexpr Vector2 kButton{580.0f, 104.0f};
};
struct MenuPanel {
    // Hidden until opened (MenuManager::OpenMenu).
    GameObject* root = nullptr;
    Button* resumeButton = nullptr;
    // Left to the assembly: it closes the panel and shows the how-to-play card.
    Button* howToPlayButton = nullptr;
    Button* levelsButton = nullptr;
    Toggle* soundToggle = nullptr;
    Button* privacyButton = nullptr;
    Button* quitButton = nullptr;

    void Parts(PartWalk& walk) const {
        walk("root", root);
        walk("resumeButton", resumeButton);
        walk("howToPlayButton", howToPlayButton);
        walk("levelsButton", levelsButton);
        walk("soundToggle", soundToggle);
        walk("privacyButton", privacyButton);
        walk("quitButton", quitButton);
    }
};

// The in-game menu panel, hidden. With `menu`, its own commands are bound: continue closes the
// panel, the toggle stores its state, privacy opens the policy, quit quits. "Levels" is left
// to the assembly (it closes the panel and shows level selection).
MenuPanel BuildMenuPanel(Engine& engine, Transform* parent, const MenuPanelConfig& config,
                         MenuManager* menu);

// Positions follow the offer picture: title band, video and hint pictures, text, buttons.
struct HintOfferConfig {
    Color dim{0.06f, 0.09f, 0.16f, 0.55f};
    std::string picture = "art/ui/panel_offer.svg";
    Vector2 size{840.0f, 728.0f};
    LabelConfig title = LabelOf("hint_offer_title",
                                CentreAt({0.5f, 1.0f}, {0.0f, -78.0f}, {800.0f, 100.0f}), 48.0f);
    LabelConfig text =
        LabelOf("hint_offer_text", CentreAt({0.5f, 1.0f}, {0.0f, -450.0f}, {760.0f, 140.0f}), 36.0f,
                TextAlignment::Center, kPanelTextColor);
    ButtonConfig watch =
        FaceButton("hint_offer_watch", CentreAt({0.5f, 0.0f}, {-200.0f, 92.0f}, kButton), 34.0f);
    ButtonConfig close =
        FaceButton("hint_offer_no", CentreAt({0.5f, 0.0f}, {200.0f, 92.0f}, kButton), 34.0f);

    static constexpr Vector2 kButton{380.0f, 112.0f};
};

struct HintOfferPanel {
    // Hidden until the hint button finds no hints left.
    GameObject* root = nullptr;
    // Locked by SHOW_QUESTION_AD; whoever learns that a video can play again unlocks it.
    Button* watchButton = nullptr;
    ButtonDisabler* watchDisabler = nullptr;
    Button* closeButton = nullptr;

    void Parts(PartWalk& walk) const {
        walk("root", root);
        walk("watchButton", watchButton);
        walk("watchDisabler", watchDisabler);
        walk("closeButton", closeButton);
    }
};

// What completes a level, and how to turn, lock and undo, on the menu's window picture.
struct HowToPlayConfig {
    Color dim{0.06f, 0.09f, 0.16f, 0.55f};
    std::string picture = "art/ui/window_menu.svg";
    Vector2 size{960.0f, 1140.0f};
    LabelConfig title = LabelOf("how_to_play_title",
                                CentreAt({0.5f, 1.0f}, {0.0f, -93.0f}, {800.0f, 120.0f}), 60.0f);
    // What the pictures of the field are: each on a tile, its name under it.
    struct Example {
        std::string captionId;
        std::string picture;
        Color tint = Color::white();
        // Drawn over the picture (the lock of a locked tile).
        std::string mark;
    };
    std::string tilePicture = "art/pipes/tile.svg";
    std::vector<Example> examples{
        {"how_to_play_source", "art/pipes/terminal_source.svg", Color::white(), ""},
        {"how_to_play_end", "art/pipes/terminal_end.svg", Color::white(), ""},
        {"how_to_play_dry", "art/pipes/pipe_bend.svg", Color::white(), ""},
        {"how_to_play_wet", "art/pipes/pipe_bend_wet.svg", Color{0.06f, 0.46f, 0.8f, 1.0f}, ""},
        {"how_to_play_locked", "art/pipes/pipe_straight.svg", Color::white(),
         "art/pipes/lock_mark.svg"},
    };
    float exampleTop = -200.0f;
    Vector2 exampleTile{124.0f, 124.0f};
    float examplePitch = 166.0f;
    float exampleFontSize = 24.0f;
    // Its text is the card's, for the device in hand: one of the two below.
    LabelConfig text = LabelOf("", CentreAt({0.5f, 1.0f}, {0.0f, -672.0f}, {800.0f, 520.0f}), 40.0f,
                               TextAlignment::Center, kPanelTextColor);
    std::string touchTextId = "how_to_play_touch";
    std::string mouseTextId = "how_to_play_mouse";
    ButtonConfig ok =
        FaceButton("how_to_play_ok", CentreAt({0.5f, 1.0f}, {0.0f, -990.0f}, kButton), 44.0f);

    static constexpr Vector2 kButton{580.0f, 104.0f};
};

// The how-to-play card, hidden; a tap on it (its backdrop, its face or its button) dismisses it.
HowToPlayCard* BuildHowToPlayCard(Engine& engine, Transform* parent, const HowToPlayConfig& config);

// The hint offer panel, hidden. With `menu`, watch asks for a video
// (MenuManager::QuestionShopButtonClick) and close closes the panel.
HintOfferPanel BuildHintOfferPanel(Engine& engine, Transform* parent, const HintOfferConfig& config,
                                   MenuManager* menu);

}  // namespace aq

/*
 * Builds the interface from config structs: level selection, the two bars, the level-complete
 * window, the menu and the hint offer, along with the audio manager. The screen builders create
 * objects under a parent, add components, set the pointers between them and return a struct of
 * pointers for further binding. Listeners that need only what a builder has at hand are attached
 * there; BindSoundControls and BindButtonSounds add the audio ones once both the buttons and the
 * manager exist. In level selection the slider is the one source of the current group: the step
 * buttons move it, and its change event makes the list show that group.
 */
#include "screens/screens_prefabs.hpp"

#include <utility>

#include "persistence/localized_text_field.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/button.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/widget_builders.hpp"
#include "play/level_manager.hpp"
#include "screens/audio_manager.hpp"
#include "screens/button_disabler.hpp"
#include "screens/level_button.hpp"
#include "screens/level_complete_star.hpp"
#include "screens/level_complete_window.hpp"
#include "screens/levels_list.hpp"
#include "screens/menu_manager.hpp"
#include "screens/next_level_button.hpp"
#include "screens/prev_level_button.hpp"
#include "screens/safe_area_inset.hpp"
#include "screens/selection_layout.hpp"
#include "screens/slider_controller.hpp"
#include "screens/sound_clips.hpp"
#include "screens/text_updater.hpp"

namespace aq {

namespace {

// Keeps a slider's knob over its value: the knob is a child anchored along the track.
class SliderKnob : public Component {
  public:
    // Both pointers are set after the component is added; Place does nothing while either is null.
    Slider* slider = nullptr;
    RectTransform* knob = nullptr;

  protected:
    void Start() override { Place(); }
    void Update(float /*dt*/) override { Place(); }

  private:
    void Place() {
        if (!slider || !knob) {
            return;
        }
        // The knob sits at zero offset from its anchor, so the anchor alone places it: n = 0.25 on
        // a track 400 units wide puts the knob's centre 100 units from the left end.
        const float n = slider->normalizedValue();
        // The value is polled each frame, not taken from the change event, so a change of the
        // slider's limits moves the knob too. The anchors are written only when n differs.
        if (knob->anchorMin().x != n) {
            knob->SetAnchors({n, 0.5f}, {n, 0.5f});
        }
    }
};

RectTransform* AddRect(Engine& engine, std::string name, Transform* parent,
                       const Placement& place) {
    GameObject* object = engine.CreateObject(std::move(name), parent);
    object->SetLayer(kInterfaceLayer);
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchor corners are the same point, so the size set below is the rectangle's real size,
    // whatever the parent's. Callers that want a stretched rectangle widen the anchors afterwards.
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

// A rectangle over the whole of its parent.
RectTransform* AddFill(Engine& engine, std::string name, Transform* parent) {
    GameObject* object = engine.CreateObject(std::move(name), parent);
    object->SetLayer(kInterfaceLayer);
    auto* rect = object->AddComponent<RectTransform>();
    // With the anchors on the parent's corners and no extra size, the rectangle equals the parent
    // and follows it when it is resized.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

// A label with its text from the table (once, when first active), or none when no id.
Text* AddLabel(Engine& engine, std::string name, Transform* parent, const LabelConfig& config) {
    RectTransform* rect = AddRect(engine, std::move(name), parent, config.place);
    Text* text = AddText(rect, config.fontSize, config.color);
    text->alignment = config.alignment;
    // A label without an id gets no LocalizedTextField and keeps whatever text the caller gives
    // it.
    if (!config.textId.empty()) {
        rect->gameObject()->AddComponent<LocalizedTextField>()->fieldId = config.textId;
    }
    return text;
}

// A label that shows every broadcast of `event`.
TextUpdater* AddLiveLabel(Engine& engine, std::string name, Transform* parent,
                          const LabelConfig& config, GameTypes::Events event) {
    RectTransform* rect = AddRect(engine, std::move(name), parent, config.place);
    AddText(rect, config.fontSize, config.color)->alignment = config.alignment;
    // The Text is added before the updater, since callers read the updater's textField() as soon
    // as they have it.
    return rect->gameObject()->AddComponent<TextUpdater>(event);
}

Button* AddButton(Engine& engine, std::string name, Transform* parent,
                  const IconButtonConfig& config) {
    // `name` is copied here and not moved, because the caption below is named after it.
    RectTransform* rect = AddRect(engine, name, parent, config.place);
    AddImage(rect, config.picture);
    auto* button = rect->gameObject()->AddComponent<Button>();
    if (!config.caption.textId.empty()) {
        AddLabel(engine, name + " Caption", rect->transform(), config.caption);
    }
    return button;
}

// Makes a bar along `edge` grow by the safe-area inset there; answers the rectangle of the
// bar's own height, on the side away from the edge, that holds its controls.
Transform* AddInsetContent(Engine& engine, RectTransform* bar, SafeAreaInset::Edge edge,
                           float height) {
    // The contents hang on the bar's inner edge, the one that moves away from the screen's edge as
    // the bar grows: its bottom (0) for a top bar, its top (1) for a bottom bar.
    const float y = edge == SafeAreaInset::Edge::Top ? 0.0f : 1.0f;
    RectTransform* content =
        AddRect(engine, "Content", bar->transform(), Placement{{0.5f, y}, {0.5f, y}, {}, {}});
    content->SetAnchors({0.0f, y}, {1.0f, y});
    // Zero extra width across anchors that span the bar means the full width; the height stays
    // that of the bar without its inset.
    content->SetSizeDelta({0.0f, height});
    auto* inset = bar->gameObject()->AddComponent<SafeAreaInset>();
    inset->bar = bar;
    inset->edge = edge;
    inset->height = height;
    // Needs the three fields above. Calling it now gives the bar its grown size without waiting
    // for the first update.
    inset->Apply();
    return content->transform();
}

// A screen-wide dimmed layer under a panel; it also keeps taps from what lies behind.
void AddDim(Engine& engine, Transform* parent, Color color) {
    // Far larger than any screen, so it covers everything whatever the panel's position.
    RectTransform* dim = AddRect(engine, "Dim", parent,
                                 Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {8000.0f, 8000.0f}});
    AddImage(dim, {}, color);
}

// A hidden panel: a root the size of the panel, the dim layer and the panel picture. Answers
// the picture's rectangle, where the contents go.
RectTransform* AddPanel(Engine& engine, std::string name, Transform* parent, Vector2 size,
                        Color dim, const std::string& picture, GameObject** root) {
    // The root has the panel's own size and is centred in the parent. It is what callers show and
    // hide, so the dim layer and the face always go together.
    RectTransform* rect =
        AddRect(engine, std::move(name), parent, Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, size});
    // Added ahead of the face so that it lies behind it.
    AddDim(engine, rect->transform(), dim);
    RectTransform* face = AddFill(engine, "Panel", rect->transform());
    AddImage(face, picture);
    *root = rect->gameObject();
    // The root is handed back still active; each builder hides it when its contents are in place.
    return face;
}

}  // namespace

// Returns a function that builds one new button per call. The config is moved into it, so the
// caller's copy need not live on, but `levelManager` is held as a plain pointer and must outlive
// the prefab and its buttons.
Prefab MakeLevelButtonPrefab(LevelButtonConfig config, LevelManager* levelManager,
                             std::shared_ptr<Hook<>> afterClick) {
    return [config = std::move(config), levelManager,
            afterClick = std::move(afterClick)](Engine& engine) {
        // The root is one grid cell, pivot at its top-left corner, as the grid places it.
        GameObject* root = engine.CreateObject("LevelButton");
        root->SetLayer(kInterfaceLayer);
        auto* rect = root->AddComponent<RectTransform>();
        rect->SetPivot({0.0f, 1.0f});
        // LevelsList measures this size as the distance between neighbouring buttons, so it is the
        // cell that sets the grid's spacing, not the picture.
        rect->SetSizeDelta(config.cell);
        auto* levelButton = root->AddComponent<LevelButton>();
        levelButton->thisRectTransform = rect;
        levelButton->thisGameObject = root;
        levelButton->levelManager = levelManager;
        levelButton->activeSprite = Sprite{config.openPicture, {1.0f, 1.0f}, {0.5f, 0.5f}};
        levelButton->notActiveSprite = Sprite{config.lockedPicture, {1.0f, 1.0f}, {0.5f, 0.5f}};

        // The face is centred in the cell and may be smaller, which is what leaves a gap: faces
        // 160 wide in cells 200 wide stand 40 apart. Only the face has the Button; the root around
        // it carries no picture.
        RectTransform* face = AddRect(engine, "Face", root->transform(),
                                      Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, config.faceSize});
        levelButton->image = AddImage(face, config.openPicture);
        levelButton->button = face->gameObject()->AddComponent<Button>();

        RectTransform* label =
            AddRect(engine, "Number", face->transform(),
                    CentreAt({0.5f, 0.5f}, config.numberPosition, config.faceSize));
        levelButton->text = AddText(label, config.fontSize, config.textColor);

        RectTransform* star =
            AddRect(engine, "Star", face->transform(),
                    Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, config.starPosition, config.starSize});
        AddImage(star, config.starPicture);
        // The star starts hidden, and levelButton keeps its object so that it can be shown later.
        star->gameObject()->SetActive(false);
        levelButton->star = star->gameObject();

        // The button's own click is handled first, so whoever listens to the hook runs after the
        // level button has acted. Each listener holds a share of the hook, which keeps it alive as
        // long as the button; a null hook is allowed.
        levelButton->button->onClick.AddListener([levelButton, afterClick] {
            levelButton->Click();
            if (afterClick) {
                afterClick->Invoke();
            }
        });
        return root;
    };
}

LevelSelectionScreen BuildLevelSelectionScreen(Engine& engine, Transform* parent,
                                               const LevelSelectionConfig& config,
                                               LevelManager* levelManager) {
    LevelSelectionScreen screen;
    // Made before the list's prefab, which captures it. Because the hook is shared, a listener
    // that the caller adds to the returned screen is also heard by buttons made later.
    screen.onLevelButtonClick = std::make_shared<Hook<>>();

    RectTransform* root = AddFill(engine, "LevelSelection", parent);
    screen.root = root->gameObject();
    AddImage(root, {}, config.backdrop);
    // The backdrop covers the screen; everything else keeps to the safe area, in two blocks.
    auto* layout = root->gameObject()->AddComponent<SelectionLayout>();
    layout->safeArea = AddRect(engine, "SafeArea", root->transform(), Placement{});
    layout->gridBlock = AddRect(engine, "GridBlock", layout->safeArea->transform(),
                                PlaceAt({0.5f, 1.0f}, {}, config.gridBlockSize));
    layout->rowsBlock = AddRect(engine, "RowsBlock", layout->safeArea->transform(),
                                PlaceAt({0.5f, 0.0f}, {}, config.rowsBlockSize));
    // Runs after the layout has all three of its rectangles, and before the screen's contents are
    // added to the blocks.
    layout->Apply();
    Transform* top = layout->gridBlock->transform();
    screen.rowsArea = layout->rowsBlock->transform();
    AddLabel(engine, "Title", top, config.title);
    AddLabel(engine, "KeysHelp", screen.rowsArea, config.keysHelp);

    // The grid grows from the area's top-left corner, whatever the config's pivot.
    RectTransform* frame = AddRect(engine, "ButtonsFrame", top, config.buttonsArea);
    // The frame is placed by the config and keeps the config's pivot. A second rectangle filling
    // it can take the top-left pivot the grid needs without disturbing that placement.
    RectTransform* area = AddFill(engine, "Buttons", frame->transform());
    area->SetPivot({0.0f, 1.0f});

    RectTransform* sliderRect = AddRect(engine, "Slider", top, config.slider);
    AddImage(sliderRect, config.sliderTrack);
    screen.slider = sliderRect->gameObject()->AddComponent<Slider>();
    // Set before the change listener is attached further down, so preparing the slider builds no
    // buttons. The maximum is left to LevelsList.
    screen.slider->SetMinValue(config.sliderMinimum);
    // The list truncates the value to a group number, so whole steps give one stop per group and
    // no stretch of track where the knob moves but the group stays.
    screen.slider->SetWholeNumbers(true);
    // Starts at the left end of the track; SliderKnob then moves its anchors to match the value.
    RectTransform* knob = AddRect(engine, "Knob", sliderRect->transform(),
                                  Placement{{0.0f, 0.5f}, {0.5f, 0.5f}, {}, config.knobSize});
    AddImage(knob, config.sliderKnob);
    auto* knobMover = sliderRect->gameObject()->AddComponent<SliderKnob>();
    knobMover->slider = screen.slider;
    knobMover->knob = knob;

    screen.sliderController = root->gameObject()->AddComponent<SliderController>();
    screen.sliderController->slider = screen.slider;
    screen.prevGroupButton = AddButton(engine, "PrevGroup", top, config.prevGroup);
    screen.nextGroupButton = AddButton(engine, "NextGroup", top, config.nextGroup);

    LevelsList* list = root->gameObject()->AddComponent<LevelsList>();
    screen.levelsList = list;
    list->levelsNumber = LevelManager::maxLevels;
    list->maxLevelsNumber = LevelManager::maxLevels;
    list->levelButtonPrefab =
        MakeLevelButtonPrefab(config.button, levelManager, screen.onLevelButtonClick);
    list->buttonsParent = area;
    // The list must have its prefab, parent and slider before its Start runs or the slider's
    // listener calls it.
    list->slider = screen.slider;

    Slider* slider = screen.slider;
    // A value of 2 with 20 buttons per group shows levels 41 to 60. The pointers are captured by
    // value because `screen` is a local that is returned.
    slider->onValueChanged.AddListener([list, slider](float) { list->CreateButtons(slider); });
    // The step buttons move the slider, so the knob and the group stay together.
    SliderController* steps = screen.sliderController;
    screen.prevGroupButton->onClick.AddListener([steps] { steps->SlideDown(); });
    screen.nextGroupButton->onClick.AddListener([steps] { steps->SlideUp(); });
    return screen;
}

TopBar BuildTopBar(Engine& engine, Transform* parent, const TopBarConfig& config) {
    TopBar bar;
    bar.rect = AddRect(engine, "TopMenu", parent,
                       Placement{{0.5f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, config.height}});
    // The width of 0 given above becomes the parent's full width once the anchors span it. Both
    // anchors have y = 1, so the height is still the configured one, measured down from the top.
    bar.rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // A bar with neither a picture nor a visible colour gets no image at all.
    if (!config.picture.empty() || config.color.a > 0.0f) {
        AddImage(bar.rect, config.picture, config.color);
    }
    // The controls go under `t`, not under the bar itself, so they stay put when the bar grows by
    // the inset.
    Transform* t = AddInsetContent(engine, bar.rect, SafeAreaInset::Edge::Top, config.height);
    bar.menuButton = AddButton(engine, "MenuButton", t, config.menu);
    AddLabel(engine, "LevelCaption", t, config.levelCaption);
    bar.levelNumberUpdater = AddLiveLabel(engine, "LevelNumber", t, config.levelNumber,
                                          GameTypes::Events::UPDATE_LEVELS_NUMBER_TEXT);
    bar.levelNumberLabel = bar.levelNumberUpdater->textField();
    bar.hintButton = AddButton(engine, "QuestionButton", t, config.hint);
    // A child of the hint button, so the badge moves and hides with it.
    RectTransform* badge = AddRect(engine, "Badge", bar.hintButton->transform(), config.badge);
    AddImage(badge, config.badgePicture);
    // This label has no config of its own. Its box is the badge's size and centred on it; the
    // fields not set here keep LabelConfig's defaults.
    LabelConfig count;
    count.place = Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, config.badge.size};
    count.fontSize = config.badgeFontSize;
    bar.hintCountUpdater = AddLiveLabel(engine, "QuestionsCount", badge->transform(), count,
                                        GameTypes::Events::UPDATE_QUESTIONS_TEXT);
    bar.hintCountLabel = bar.hintCountUpdater->textField();
    return bar;
}

BottomBar BuildBottomBar(Engine& engine, Transform* parent, const BottomBarConfig& config) {
    BottomBar bar;
    bar.rect = AddRect(engine, "BottomMenu", parent,
                       Placement{{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, config.height}});
    // Stretches the bar across the bottom as the top bar is stretched across the top: zero extra
    // width, with the height measured up from the edge.
    bar.rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    AddImage(bar.rect, config.picture);
    Transform* t = AddInsetContent(engine, bar.rect, SafeAreaInset::Edge::Bottom, config.height);
    bar.prevButton = AddButton(engine, "PrevLevel", t, config.prev);
    // The check component needs its `button` set, since Check does nothing without it. Check is
    // not called here, so the button keeps its starting state until someone runs it.
    bar.prevLevelButton = bar.prevButton->gameObject()->AddComponent<PrevLevelButton>();
    bar.prevLevelButton->button = bar.prevButton;
    bar.restartButton = AddButton(engine, "RestartLevel", t, config.restart);
    bar.nextButton = AddButton(engine, "NextLevel", t, config.next);
    bar.nextLevelButton = bar.nextButton->gameObject()->AddComponent<NextLevelButton>();
    bar.nextLevelButton->button = bar.nextButton;
    bar.soundOnButton = AddButton(engine, "SoundOn", t, config.soundOn);
    bar.soundOffButton = AddButton(engine, "SoundOff", t, config.soundOff);
    // The sound buttons are a pair with one shown at a time, and the pair starts out showing the
    // sound-on one.
    bar.soundOffButton->gameObject()->SetActive(false);

    GameObject* on = bar.soundOnButton->gameObject();
    GameObject* off = bar.soundOffButton->gameObject();
    // Each button hides itself and shows its partner, so one of them stays visible. This only
    // swaps the pictures; the sound itself is switched by the listeners BindSoundControls adds.
    bar.soundOnButton->onClick.AddListener([on, off] {
        on->SetActive(false);
        off->SetActive(true);
    });
    bar.soundOffButton->onClick.AddListener([on, off] {
        off->SetActive(false);
        on->SetActive(true);
    });
    return bar;
}

AudioManager* CreateAudioManager(Engine& engine, Transform* parent) {
    GameObject* object = engine.CreateObject("AudioManager", parent);
    auto* audio = object->AddComponent<AudioManager>();
    // Two separate sources on child objects, so the settings of one do not touch the other.
    audio->audioSource =
        engine.CreateObject("AudioSource", object->transform())->AddComponent<AudioSource>();
    audio->completeAudioSource = engine.CreateObject("CompleteAudioSource", object->transform())
                                     ->AddComponent<AudioSource>();
    // The clips are set here, but soundOnButton and soundOffButton are not; BindSoundControls
    // fills those in once the bottom bar exists.
    audio->button = ToAudioClips(ButtonClickClips());
    audio->pipe = ToAudioClips(PipeTurnClips());
    audio->complete = ToAudioClips(CompleteChimeClips());
    return audio;
}

void BindSoundControls(const BottomBar& bar, AudioManager* audio) {
    // All or nothing: if any of the three is missing, neither button is bound and the manager is
    // left unchanged.
    if (!audio || !bar.soundOnButton || !bar.soundOffButton) {
        return;
    }
    audio->soundOnButton = bar.soundOnButton->gameObject();
    audio->soundOffButton = bar.soundOffButton->gameObject();
    // Each button shows the present state, so tapping it asks for the opposite: a tap on sound-on
    // passes false, a tap on sound-off passes true. `audio` must outlive the buttons.
    bar.soundOnButton->onClick.AddListener([audio] { audio->SoundOnOff(false); });
    bar.soundOffButton->onClick.AddListener([audio] { audio->SoundOnOff(true); });
}

void BindButtonSounds(GameObject* root, AudioManager* audio) {
    if (!root || !audio) {
        return;
    }
    // The `true` includes inactive objects, so buttons in panels that are still hidden get their
    // sound too. Only buttons that exist at this moment are covered; level buttons made later by
    // the grid report through onLevelButtonClick. A second call over the same root would add a
    // second listener to each button.
    for (Button* button : root->GetComponentsInChildren<Button>(true)) {
        button->onClick.AddListener([audio] { audio->PlayButtonSound(); });
    }
}

LevelCompleteParts BuildLevelCompleteWindow(Engine& engine, Transform* parent,
                                            const LevelCompleteConfig& config) {
    LevelCompleteParts parts;
    RectTransform* face = AddPanel(engine, "LevelCompleteWindow", parent, config.size, config.dim,
                                   config.picture, &parts.root);
    Transform* t = face->transform();
    AddLabel(engine, "Title", t, config.title);
    // The slot picture stays visible as the empty place, and the star fills the slot on top of it
    // when shown.
    RectTransform* slot = AddRect(engine, "StarSlot", t, config.star);
    AddImage(slot, config.starSlotPicture);
    RectTransform* star = AddFill(engine, "Star", slot->transform());
    AddImage(star, config.starPicture);
    parts.star = star->gameObject()->AddComponent<LevelCompleteStar>();
    parts.star->thisTransform = star;
    parts.star->thisGameObject = star->gameObject();
    // Hidden only after its component has its pointers; LevelCompleteWindow reaches the star
    // through parts.star.
    star->gameObject()->SetActive(false);

    parts.levelsButton = AddButton(engine, "LevelsButton", t, config.levels);
    parts.nextButton = AddButton(engine, "NextLevelButton", t, config.next);
    // This is a separate component from the bottom bar's NextLevelButton, so it needs its own call
    // to Check.
    parts.nextLevelButton = parts.nextButton->gameObject()->AddComponent<NextLevelButton>();
    parts.nextLevelButton->button = parts.nextButton;

    // Hidden before the window component exists, so building it starts no slide.
    parts.root->SetActive(false);
    // The window's fields are set while its root is inactive, so they are all in place when it is
    // first shown. The window must stay the last part added for this to hold.
    parts.window = parts.root->AddComponent<LevelCompleteWindow>();
    parts.window->thisTransform = parts.root->transform()->rectTransform();
    parts.window->thisGameObject = parts.root;
    parts.window->levelCompleteStar = parts.star;
    return parts;
}

MenuPanel BuildMenuPanel(Engine& engine, Transform* parent, const MenuPanelConfig& config,
                         MenuManager* menu) {
    MenuPanel panel;
    RectTransform* face =
        AddPanel(engine, "MenuPanel", parent, config.size, config.dim, config.picture, &panel.root);
    Transform* t = face->transform();
    AddLabel(engine, "Title", t, config.title);
    panel.resumeButton = AddButton(engine, "Resume", t, config.resume);
    panel.levelsButton = AddButton(engine, "Levels", t, config.levels);

    RectTransform* toggleRect = AddRect(engine, "SoundToggle", t, config.soundToggle);
    AddImage(toggleRect, config.soundOffPicture);
    RectTransform* check = AddFill(engine, "SoundOnMark", toggleRect->transform());
    Image* mark = AddImage(check, config.soundOnPicture);
    // The mark covers the toggle completely; if it took taps itself, they would not land on the
    // toggle's own picture.
    mark->raycastTarget = false;
    panel.soundToggle = toggleRect->gameObject()->AddComponent<Toggle>();
    panel.soundToggle->graphic = mark;
    // Loads the saved setting silently, so that building the panel is not taken for a click and
    // stored again.
    panel.soundToggle->SetIsOnWithoutNotify(SaverLoader::sounds());
    AddLabel(engine, "SoundLabel", t, config.soundLabel);

    panel.privacyButton = AddButton(engine, "Privacy", t, config.privacy);
    panel.quitButton = AddButton(engine, "Quit", t, config.quit);
    panel.root->SetActive(false);

    // With a null `menu` the panel is still built and returned, but its controls do nothing until
    // the caller binds them. The levels button is left to the caller in either case.
    if (menu) {
        GameObject* root = panel.root;
        Toggle* toggle = panel.soundToggle;
        panel.resumeButton->onClick.AddListener([menu, root] { menu->CloseMenu(root); });
        // The new value is ignored because SoundButtonClick reads the state from the toggle
        // itself.
        toggle->onValueChanged.AddListener(
            [menu, toggle](bool) { menu->SoundButtonClick(toggle); });
        panel.privacyButton->onClick.AddListener([menu] { menu->PrivacyPolicy(); });
        panel.quitButton->onClick.AddListener([menu] { menu->CloseGame(); });
    }
    return panel;
}

HintOfferPanel BuildHintOfferPanel(Engine& engine, Transform* parent, const HintOfferConfig& config,
                                   MenuManager* menu) {
    HintOfferPanel panel;
    RectTransform* face = AddPanel(engine, "QuestionOffer", parent, config.size, config.dim,
                                   config.picture, &panel.root);
    Transform* t = face->transform();
    AddLabel(engine, "Title", t, config.title);
    AddLabel(engine, "Text", t, config.text);
    panel.watchButton = AddButton(engine, "QuestionShopButton", t, config.watch);
    // Made after the button, so that it finds the button when it is created.
    panel.watchDisabler = panel.watchButton->gameObject()->AddComponent<ButtonDisabler>(
        GameTypes::Events::SHOW_QUESTION_AD);
    panel.closeButton = AddButton(engine, "Close", t, config.close);
    // Hidden after the watch button and its disabler are complete, so both are created while the
    // panel is active.
    panel.root->SetActive(false);

    if (menu) {
        GameObject* root = panel.root;
        // The click broadcasts SHOW_QUESTION_AD, the same event the disabler above was given, and
        // then hides the panel. The order lives in QuestionShopButtonClick, so the listener passes
        // only the root.
        panel.watchButton->onClick.AddListener(
            [menu, root] { menu->QuestionShopButtonClick(root); });
        // Closing just hides the panel and sends no event, so the watch button is not locked by
        // it.
        panel.closeButton->onClick.AddListener([menu, root] { menu->CloseMenu(root); });
    }
    return panel;
}

}  // namespace aq

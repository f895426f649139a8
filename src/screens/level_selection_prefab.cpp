#include "screens/screens_prefabs.hpp"

#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/widget_builders.hpp"
#include "play/level_manager.hpp"
#include "screens/day_level_button.hpp"
#include "screens/level_button.hpp"
#include "screens/levels_list.hpp"
#include "screens/screen_parts.hpp"
#include "screens/selection_layout.hpp"
#include "screens/slider_controller.hpp"

namespace aq {

namespace {

// Keeps a slider's knob over its value: the knob is a child anchored along the track.
class SliderKnob : public Component {
  public:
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
        const float n = slider->normalizedValue();
        if (knob->anchorMin().x != n) {
            knob->SetAnchors({n, 0.5f}, {n, 0.5f});
        }
    }
};

}  // namespace

Prefab MakeLevelButtonPrefab(LevelButtonConfig config, LevelManager* levelManager,
                             std::shared_ptr<Hook<>> afterClick) {
    return [config = std::move(config), levelManager,
            afterClick = std::move(afterClick)](Engine& engine) {
        // The root is one grid cell, pivot at its top-left corner, as the grid places it.
        GameObject* root = engine.CreateObject("LevelButton");
        root->SetLayer(kInterfaceLayer);
        auto* rect = root->AddComponent<RectTransform>();
        rect->SetPivot({0.0f, 1.0f});
        rect->SetSizeDelta(config.cell);
        auto* levelButton = root->AddComponent<LevelButton>();
        levelButton->thisRectTransform = rect;
        levelButton->thisGameObject = root;
        levelButton->levelManager = levelManager;
        levelButton->activeSprite = Sprite{config.openPicture, {1.0f, 1.0f}, {0.5f, 0.5f}};
        levelButton->notActiveSprite = Sprite{config.lockedPicture, {1.0f, 1.0f}, {0.5f, 0.5f}};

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
        star->gameObject()->SetActive(false);
        levelButton->star = star->gameObject();
        RectTransform* fewest = AddRect(
            engine, "Fewest", face->transform(),
            Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, config.fewestPosition, config.fewestSize});
        AddImage(fewest, config.fewestPicture);
        fewest->gameObject()->SetActive(false);
        levelButton->fewestMark = fewest->gameObject();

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
    screen.onLevelButtonClick = std::make_shared<Hook<>>();

    RectTransform* root = AddFill(engine, "LevelSelection", parent);
    screen.root = root->gameObject();
    AddImage(root, {}, config.backdrop);
    // The backdrop covers the screen; everything else keeps to the safe area, in two blocks.
    auto* layout = root->gameObject()->AddComponent<SelectionLayout>();
    screen.layout = layout;
    layout->safeArea = AddRect(engine, "SafeArea", root->transform(), Placement{});
    layout->gridBlock = AddRect(engine, "GridBlock", layout->safeArea->transform(),
                                PlaceAt({0.5f, 1.0f}, {}, config.gridBlockSize));
    layout->rowsBlock = AddRect(engine, "RowsBlock", layout->safeArea->transform(),
                                PlaceAt({0.5f, 0.0f}, {}, config.rowsBlockSize));
    layout->Apply();
    Transform* top = layout->gridBlock->transform();
    screen.rowsArea = layout->rowsBlock->transform();
    AddLabel(engine, "Title", top, config.title);
    screen.continueButton = AddButton(engine, "Continue", top, config.continueButton);
    screen.dayButton = AddButton(engine, "LevelOfTheDay", top, config.dayButton);
    {
        Transform* face = screen.dayButton->rectTransform()->transform();
        RectTransform* star = AddRect(engine, "DayStar", face, config.dayStar);
        AddImage(star, config.button.starPicture)->raycastTarget = false;
        RectTransform* fewest = AddRect(engine, "DayFewest", face, config.dayFewest);
        AddImage(fewest, config.button.fewestPicture)->raycastTarget = false;
        screen.dayLevelButton = screen.dayButton->gameObject()->AddComponent<DayLevelButton>();
        screen.dayLevelButton->levelManager = levelManager;
        screen.dayLevelButton->star = star->gameObject();
        screen.dayLevelButton->fewestMark = fewest->gameObject();
        screen.dayLevelButton->Check();
    }
    if (config.showKeysHelp) {
        AddLabel(engine, "KeysHelp", screen.rowsArea, config.keysHelp);
    }

    // The grid grows from the area's top-left corner, whatever the config's pivot.
    RectTransform* frame = AddRect(engine, "ButtonsFrame", top, config.buttonsArea);
    RectTransform* area = AddFill(engine, "Buttons", frame->transform());
    area->SetPivot({0.0f, 1.0f});
    layout->buttonsFrame = frame;
    layout->columnWidth = config.button.cell.x + static_cast<float>(LevelsList::padding);
    layout->Apply();

    RectTransform* sliderRect = AddRect(engine, "Slider", top, config.slider);
    AddImage(sliderRect, config.sliderTrack);
    screen.slider = sliderRect->gameObject()->AddComponent<Slider>();
    screen.slider->SetMinValue(config.sliderMinimum);
    screen.slider->SetWholeNumbers(true);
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
    list->slider = screen.slider;

    Slider* slider = screen.slider;
    slider->onValueChanged.AddListener([list, slider](float) { list->CreateButtons(slider); });
    // The step buttons move the slider, so the knob and the group stay together.
    SliderController* steps = screen.sliderController;
    screen.prevGroupButton->onClick.AddListener([steps] { steps->SlideDown(); });
    screen.nextGroupButton->onClick.AddListener([steps] { steps->SlideUp(); });
    const std::shared_ptr<Hook<>> clicked = screen.onLevelButtonClick;
    screen.continueButton->onClick.AddListener([levelManager, clicked] {
        if (levelManager) {
            levelManager->StartLevel(LevelButton::FurthestOpenLevel(LevelManager::maxLevels));
        }
        clicked->Invoke();
    });
    DayLevelButton* day = screen.dayLevelButton;
    screen.dayButton->onClick.AddListener([day, clicked] {
        day->Click();
        clicked->Invoke();
    });
    return screen;
}

}  // namespace aq

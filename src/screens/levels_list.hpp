#pragma once
// The level-selection grid: as many buttons as fit in the buttons area, one group (page) of
// levels at a time. Group g shows levels g * P + 1 to (g + 1) * P, P = width * height, row by
// row from the top left. The buttons are made on first use and relabelled for every group.
//
// Button copies are placed at (c * bw, -r * bh) from the area's origin, so lay the area out
// with its pivot at its top-left corner and the template with its pivot at its own.

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/prefab.hpp"

namespace aq {

class LevelButton;
class RectTransform;
class Slider;

class LevelsList : public Component {
  public:
    // One grid place: the button and a token that expires when the button is destroyed.
    struct Slot {
        LevelButton* button = nullptr;
        std::weak_ptr<const void> alive;
        LevelButton* get() const { return alive.expired() ? nullptr : button; }
    };

    int levelsNumber = 0;
    int maxLevelsNumber = 0;
    // Builds one button: a root with a LevelButton whose thisRectTransform is the root's
    // rectangle. Its size there (without a parent) is the grid pitch.
    Prefab levelButtonPrefab;
    RectTransform* buttonsParent = nullptr;
    // Columns and rows per group, worked out when the screen first becomes active and again
    // by FitToArea.
    static inline int width = 0;
    static inline int height = 0;
    // Gap between buttons; never assigned.
    static inline int padding = 0;
    // Absent until the first group is shown; then height rows of width slots.
    std::optional<std::vector<std::vector<Slot>>> buttonsArray;
    int currentLevelsGroup = 0;
    // Its maximum is set here; its minimum comes from scene data.
    Slider* slider = nullptr;

    void CreateButtons(int groupNumber);
    // The slider's value, truncated toward zero, as the group.
    void CreateButtons(const Slider* changed);
    void NextGroup();
    void PrevGroup();

    // The live button in a slot; null when empty or destroyed.
    LevelButton* ButtonAt(int row, int column) const;

    // After the buttons area changed size (a resized window): works the columns and rows out
    // again as the first showing does. When they differ, the buttons are made anew and the
    // group shown is the one that holds the first level shown before, the slider with it.
    // Nothing before the grid was first shown.
    void FitToArea();

  protected:
    void Start() override;

  private:
    // The template's own size, measured on a throwaway copy.
    Vector2 TemplateSize();
    // Sets width and height for the buttons area's size now, and the slider's maximum.
    void FitGrid();
};

}  // namespace aq

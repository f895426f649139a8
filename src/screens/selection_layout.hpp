#pragma once
// Fits the level-selection screen to any screen shape. The screen is drawn as two blocks at
// the reference width: the grid block (title, grid, group slider) and the rows block (share
// and more-games rows, keyboard help). On tall screens the grid block hangs from the top of
// the safe area and the rows block stands on its bottom; when they would meet, the grid block
// shrinks. On wide screens, where that would leave the grid too small, the grid block stands
// on the left and the rows block on the right, each scaled to fit. A screen wider than the
// grid block needs (a portrait tablet) widens the block, and the buttons' frame in it, by whole
// columns of buttons, so the grid uses the width; that is worked out from the design sizes for
// every new size of the screen, so a resized window widens as a start at its size would.
// LevelsList::FitToArea then gives the grid the columns the frame holds.

#include <optional>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class RectTransform;

class SelectionLayout : public Component {
  public:
    // Follows the screen's safe area; its parent covers the whole screen.
    RectTransform* safeArea = nullptr;
    // Children of safeArea, of their design sizes.
    RectTransform* gridBlock = nullptr;
    RectTransform* rowsBlock = nullptr;
    // A child of gridBlock that holds the level buttons, and the width of one column of them
    // (interface units); without them the grid block keeps its design width.
    RectTransform* buttonsFrame = nullptr;
    float columnWidth = 0.0f;

    // Places both blocks for the current screen now; also done every frame.
    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void Update(float /*dt*/) override { Apply(); }

  private:
    // Whole columns of buttons the screen has room for beyond the design, for a safe area of
    // this size.
    void Widen(Vector2 size, Vector2 rows);
    // The grid block's and the frame's sizes as designed, taken before the first widening.
    std::optional<Vector2> designGrid_;
    Vector2 designFrame_;
    std::optional<Vector2> widenedFor_;
};

}  // namespace aq

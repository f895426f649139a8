#pragma once
// Keyboard play for desktop players. On the level-selection screen the arrow keys move a focus
// over the level buttons (past the first or last column to the group before or after) and
// Space or Enter presses the focused button, D the level of the day's, and Esc goes back to the
// level in play, if any.
// During a level the arrows move a frame over the
// field, Space or Enter turns the framed tile through its own tap control (so the turn, the
// water check and the sound are those of a tap), L locks or unlocks it as a long press does,
// H presses the hint button, Ctrl+Z or U the undo button, 0 resets the field's zoom and Esc the
// menu button. While a panel is
// open Esc closes it and Enter confirms it where it has a default.
//
// Every key acts through the same button or tap hooks a pointer would reach, and only while a
// tap on that control would reach it. Keys are queued and handled in the next frame, inside the
// engine's tick, like taps.

#include <functional>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/key.hpp"

namespace aq {

class Button;
class Camera;
class FieldZoom;
class GameObject;
class LevelManager;
class LevelsList;
class SliderController;
class TapControl;

// Marks a level button: the object drawn over it while the keyboard points at it.
class KeyboardFocusMark : public Component {
  public:
    GameObject* mark = nullptr;
};

class KeyboardPlay : public Component {
  public:
    // A panel that takes the keys while shown; the topmost is listed first.
    struct Panel {
        GameObject* root = nullptr;
        std::function<void()> escape;
        // Enter; nothing when empty. Not Space, which turns tiles: a turn pressed just as the
        // level completes must not skip the completion window.
        std::function<void()> confirm;
    };

    LevelManager* levelManager = nullptr;
    GameObject* selectionRoot = nullptr;
    LevelsList* levelsList = nullptr;
    SliderController* groupSteps = nullptr;
    GameObject* gameScreen = nullptr;
    Button* menuButton = nullptr;
    Button* hintButton = nullptr;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    // The selection's level of the day.
    Button* dayButton = nullptr;
    std::vector<Panel> panels;
    // Esc on the selection screen while a level is in play: back to that level.
    std::function<void()> backToLevel;
    // A child of the tiles' container, moved over the framed tile.
    GameObject* fieldFrame = nullptr;
    // The camera that draws the field, for finding what covers a tile.
    Camera* fieldCamera = nullptr;
    // 0 puts the field back to its normal size; the frame's moves keep it in a zoomed view.
    FieldZoom* fieldZoom = nullptr;

    void OnKey(Key key) { pending_.push_back(key); }
    // Puts the field frame on the level's start cell; bound to every level start.
    void ResetFieldFocus();

    Vector2Int fieldFocus() const { return fieldFocus_; }
    // Row and column of the focused level button in the selection grid.
    Vector2Int selectionFocus() const { return selectionFocus_; }
    // Whether a key has been used this run; the focus is drawn only from then on.
    bool keyboardUsed() const { return keyboardUsed_; }

    // Invokes the button's click when a tap on its centre would reach it: usable, and not
    // covered by anything (a panel, an ad, a window of another part of the game).
    bool Press(Button* button);

  protected:
    void Update(float dt) override;

  private:
    void Handle(Key key);
    // The framed tile's tap control when a tap on the tile would reach it, else null.
    TapControl* FocusedTileTap();
    void MoveSelection(int dx, int dy);
    void PressFocusedLevel();
    void MoveField(int dx, int dy);
    void TurnFocusedTile();
    void PlaceFocus();
    bool SelectionShown() const;
    const Panel* OpenPanel() const;

    std::vector<Key> pending_;
    Vector2Int fieldFocus_;
    Vector2Int selectionFocus_;
    bool keyboardUsed_ = false;
};

}  // namespace aq

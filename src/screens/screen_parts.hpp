#pragma once
// The parts the screen builders share: labels, buttons, bars and panels, each placed from its
// config in one call (the rectangles under them come from the widget builders). Internal to the
// builders; every object goes on the interface layer.

#include <string>

#include "platform/base/math.hpp"
#include "puzzle/game_types.hpp"
#include "screens/safe_area_inset.hpp"
#include "screens/screens_prefabs.hpp"

namespace aq {

class Button;
class Engine;
class GameObject;
class RectTransform;
class Text;
class TextUpdater;
class Transform;

// A label with its text from the table (once, when first active), or none when no id.
Text* AddLabel(Engine& engine, std::string name, Transform* parent, const LabelConfig& config);

// A label that shows every broadcast of `event`.
TextUpdater* AddLiveLabel(Engine& engine, std::string name, Transform* parent,
                          const LabelConfig& config, GameTypes::Events event);

Button* AddButton(Engine& engine, std::string name, Transform* parent, const ButtonConfig& config);

// Makes a bar along `edge` grow by the safe-area inset there; answers the rectangle of the
// bar's own height, on the side away from the edge, that holds its controls.
Transform* AddInsetContent(Engine& engine, RectTransform* bar, SafeAreaInset::Edge edge,
                           float height);

// A hidden panel: a root the size of the panel, the dim layer and the panel picture. Answers
// the picture's rectangle, where the contents go.
RectTransform* AddPanel(Engine& engine, std::string name, Transform* parent, Vector2 size,
                        Color dim, const std::string& picture, GameObject** root);

}  // namespace aq

#pragma once
// Keeps a bar along one screen edge clear of that edge's inset (a notch at the top, a gesture
// bar at the bottom): the bar grows by the inset, so its background still reaches the edge,
// and its controls sit in a content rectangle on the side away from the edge. The bar is
// anchored to its edge of a parent that covers the screen.

#include "platform/engine/component.hpp"

namespace aq {

class RectTransform;

class SafeAreaInset : public Component {
  public:
    enum class Edge { Top, Bottom };

    RectTransform* bar = nullptr;
    Edge edge = Edge::Bottom;
    // The bar's height without the inset, in interface units.
    float height = 0.0f;

    // Sizes the bar for the screen's safe area now; also done every frame.
    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void Update(float /*dt*/) override { Apply(); }
};

}  // namespace aq

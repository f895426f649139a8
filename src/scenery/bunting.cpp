#include "scenery/bunting.hpp"

#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenery/random_color.hpp"

namespace aq {

void Bunting::Start() {
    // RandomColor was added before this component, so its table is filled by now.
    ColourPictures();
}

void Bunting::ColourPictures() {
    const auto* table = GetComponent<RandomColor>();
    if (!table || table->color.empty()) {
        return;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i]) {
            pictures[i]->color = table->color[i % table->color.size()];
        }
    }
}

void Bunting::Nudge(std::size_t i) {
    if (i >= hangers.size() || !hangers[i]) {
        return;
    }
    Rigidbody2D* body = hangers[i];
    const float side = (nudges_++ % 2 == 0) ? 1.0f : -1.0f;
    body->AddImpulse({side * nudgeSpeed * body->mass(), 0.0f});
}

}  // namespace aq

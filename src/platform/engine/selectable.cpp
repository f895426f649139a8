#include "platform/engine/selectable.hpp"

#include "platform/engine/game_object.hpp"

namespace aq {

RectTransform* Selectable::rectTransform() const {
    return transform()->rectTransform();
}

}  // namespace aq

#include "platform/selectable.hpp"

#include "platform/game_object.hpp"

namespace aq {

RectTransform* Selectable::rectTransform() const {
    return transform()->rectTransform();
}

}  // namespace aq

#pragma once
// A button that opens the store page of one fixed app.

#include <string>

#include "platform/engine/component.hpp"

namespace aq {

class GameUrlButton : public Component {
  public:
    // The store link for the other mobile platform; kept, never opened here.
    std::string IOSUrl;
    std::string androidBundleId;

    void Click();
};

}  // namespace aq

#pragma once
// Opening a web address in the player's browser. The backend supplies the implementation;
// the headless backend records the addresses instead.

#include <string_view>

namespace aq {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void OpenURL(std::string_view url) = 0;
};

}  // namespace aq

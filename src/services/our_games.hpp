#pragma once
// A button that opens the store's page listing every app of the maker.

#include <string>

#include "platform/engine/component.hpp"

namespace aq {

class OurGames : public Component {
  public:
    // Settings from scene data: the host of the store's web pages and the maker's name there.
    std::string storeHost;
    std::string developerName;

    // https://HOST/store/apps/developer?id=NAME, the name escaped as a query value; empty
    // without a host or a name.
    static std::string DeveloperPageUrl(std::string_view storeHost, std::string_view developerName);

    void Click();
};

}  // namespace aq

#pragma once
// Application services without a desktop: the screen is the process-wide Screen, links are
// recorded rather than opened, quitting only raises a flag, and the network, the date and what
// a share comes to are whatever the test says.

#include <string>
#include <string_view>

#include "platform/device/app_services.hpp"
#include "platform/device/url_opener.hpp"

namespace aq {

class HeadlessAppServices : public AppServices {
  public:
    std::string productName() const override { return productName_; }
    std::string bundleIdentifier() const override { return bundleIdentifier_; }
    std::string systemLanguage() const override { return systemLanguage_; }

    int screenWidth() const override;
    int screenHeight() const override;
    PixelRect safeArea() const override;
    int targetFrameRate() const override;
    void SetTargetFrameRate(int fps) override;

    NetworkReachability internetReachability() const override { return reachability_; }
    // Every URL asked for is recorded, as it was given.
    void OpenURL(std::string_view url) override { urls_.Open(url); }

    CivilDate localDate() const override { return localDate_; }
    void SetLocalDate(CivilDate date) { localDate_ = date; }
    // Every text is recorded; the outcome is the sharer's (Copied unless set).
    ShareOutcome ShareText(std::string_view text) override { return shares_.Share(text); }
    RecordingTextSharer& shares() { return shares_; }

    void Quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }

    void SetProductName(std::string name) { productName_ = std::move(name); }
    void SetBundleIdentifier(std::string id) { bundleIdentifier_ = std::move(id); }
    void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }
    RecordingUrlOpener& urls() { return urls_; }

  private:
    std::string productName_ = "Aqueduct";
    std::string bundleIdentifier_ = "org.aqueduct.game";
    std::string systemLanguage_ = "English";
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    RecordingUrlOpener urls_;
    CivilDate localDate_{2027, 1, 2};
    RecordingTextSharer shares_;
    bool quitRequested_ = false;
};

}  // namespace aq

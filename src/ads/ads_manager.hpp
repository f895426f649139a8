#pragma once
// Starts the ad service once for the run, after the consent flow: ask the consent manager for
// the player's consent information, load its form, show the form when the manager says it
// must be shown, and then start the service with fixed settings and the reported consent.
//
// The consent callbacks arrive on the consent manager's thread. Their handlers touch only this
// object's plain fields, the log, the consent manager and the ad service; the flow's steps
// follow one another through the callbacks, so no two of them overlap.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/services/consent.hpp"
#include "platform/services/consent_form.hpp"
#include "platform/services/consent_listeners.hpp"

namespace aq {

class ConsentManager;

class AdsManager : public Component, public ConsentInfoUpdateListener, public ConsentFormListener {
  public:
    bool testing = true;
    AdLogLevel logging = AdLogLevel::none;
    // The key used for this run, taken from androidFreeKey when the object is created. Keys
    // are never written to the log.
    std::string appKey;
    std::string androidFreeKey;
    std::string androidProKey;
    std::string iosFreeKey;
    std::string iosProKey;

    void LoadConsentForm();
    // After the form loaded: shows it when the consent manager asks for it, else starts ads.
    void ShouldShowForm();
    void ShowFormAsDialog();
    void ShowFormAsActivity();
    // Starts ads with the consent reported so far, if any.
    void Initialize();
    // Applies the service settings and starts the service; with isConsent, passing the
    // reported consent, else the plain consent flag.
    void InitWithConsent(bool isConsent);

    void OnConsentInfoUpdated(const Consent& consent) override;
    void OnFailedToUpdateConsentInfo(const ConsentManagerError& error) override;
    void OnConsentFormLoaded() override;
    void OnConsentFormError(const ConsentManagerError& error) override;
    void OnConsentFormOpened() override;
    void OnConsentFormClosed(const Consent& consent) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<ConsentForm> consentForm;
    ConsentManager* consentManager = nullptr;
    std::optional<Consent> currentConsent;
};

}  // namespace aq

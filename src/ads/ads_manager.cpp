#include "ads/ads_manager.hpp"

#include "platform/base/log.hpp"
#include "platform/services/consent_manager.hpp"

namespace aq {

void AdsManager::Awake() {
    appKey = androidFreeKey;
}

void AdsManager::Start() {
    consentManager = ConsentManager::Shared();
    if (!consentManager) {
        Log("consent manager is not set up; ads stay off");
        return;
    }
    consentManager->RequestConsentInfoUpdate(appKey, this);
}

void AdsManager::OnDestroy() {
    if (AdService* service = AdService::Shared()) {
        service->Destroy(AdTypeCode::Banner);
    }
    // No consent callback may reach this object once it is gone; these wait for one that is
    // being delivered right now.
    if (consentManager) {
        consentManager->RemoveListener(this);
    }
    if (consentForm) {
        consentForm->RemoveListener();
    }
}

void AdsManager::LoadConsentForm() {
    if (!consentManager) {
        return;
    }
    consentForm = consentManager->FormBuilder().WithListener(this).Build();
    if (consentForm) {
        consentForm->Load();
    }
}

void AdsManager::ShouldShowForm() {
    if (!consentManager) {
        return;
    }
    Log("shouldShowConsentDialog: " +
        std::string(ConsentShouldShowName(consentManager->ShouldShowConsentDialog())));
    if (consentManager->ShouldShowConsentDialog() == ConsentShouldShow::True) {
        ShowFormAsDialog();
    } else {
        InitWithConsent(currentConsent.has_value());
    }
}

void AdsManager::ShowFormAsDialog() {
    if (consentForm) {
        consentForm->ShowAsDialog();
    } else {
        Log("showForm - false");
    }
}

void AdsManager::ShowFormAsActivity() {
    if (consentForm) {
        consentForm->ShowAsActivity();
    } else {
        Log("showForm - false");
    }
}

void AdsManager::Initialize() {
    InitWithConsent(currentConsent.has_value());
}

void AdsManager::InitWithConsent(bool isConsent) {
    AdService* service = AdService::Shared();
    if (!service) {
        Log("ad service is not set up; ads stay off");
        return;
    }
    service->DisableNetwork("facebook");
    service->DisableNetwork("mopub");
    service->SetTesting(testing);
    service->SetLogLevel(logging);
    service->SetUserGender(AdUserGender::other);
    service->DisableLocationPermissionCheck();
    service->SetTriggerOnLoadedOnPrecache(AdTypeCode::Interstitial, true);
    service->SetSmartBanners(true);
    service->SetBannerAnimation(false);
    service->SetTabletBanners(false);
    service->SetBannerBackground(false);
    service->SetChildDirectedTreatment(false);
    service->MuteVideosIfCallsMuted(true);
    service->SetSharedAdsInstanceAcrossActivities(true);
    service->SetAutoCache(AdTypeCode::Interstitial, false);
    service->SetAutoCache(AdTypeCode::RewardedVideo, false);
    service->SetUseSafeArea(true);
    // isConsent without a reported consent (a control calling this directly) falls back to the
    // plain flag rather than passing a consent that does not exist.
    if (isConsent && currentConsent) {
        service->Initialize(appKey, AdTypeCode::All, *currentConsent);
    } else {
        service->Initialize(appKey, AdTypeCode::All, true);
    }
}

void AdsManager::OnConsentInfoUpdated(const Consent& consent) {
    currentConsent = consent;
    LoadConsentForm();
}

void AdsManager::OnFailedToUpdateConsentInfo(const ConsentManagerError& /*error*/) {
    InitWithConsent(currentConsent.has_value());
}

void AdsManager::OnConsentFormLoaded() {
    Log("ConsentFormLoaded");
    ShouldShowForm();
}

void AdsManager::OnConsentFormError(const ConsentManagerError& error) {
    Log("ConsentFormError " + error.reason);
}

void AdsManager::OnConsentFormOpened() {
    Log("ConsentFormOpened");
}

void AdsManager::OnConsentFormClosed(const Consent& consent) {
    currentConsent = consent;
    InitWithConsent(currentConsent.has_value());
    Log("ConsentFormClosed");
}

}  // namespace aq

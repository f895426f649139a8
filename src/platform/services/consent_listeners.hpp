#pragma once
// What the consent manager calls back. Callbacks arrive on a thread of the manager's choosing,
// never inside the call that caused them.

#include <string>

#include "platform/services/consent.hpp"

namespace aq {

// A failure reported by the consent manager, with a reason for the log.
struct ConsentManagerError {
    std::string reason;
};

class ConsentInfoUpdateListener {
  public:
    virtual ~ConsentInfoUpdateListener() = default;
    virtual void OnConsentInfoUpdated(const Consent& consent) = 0;
    virtual void OnFailedToUpdateConsentInfo(const ConsentManagerError& error) = 0;
};

class ConsentFormListener {
  public:
    virtual ~ConsentFormListener() = default;
    virtual void OnConsentFormLoaded() = 0;
    virtual void OnConsentFormError(const ConsentManagerError& error) = 0;
    virtual void OnConsentFormOpened() = 0;
    virtual void OnConsentFormClosed(const Consent& consent) = 0;
};

}  // namespace aq

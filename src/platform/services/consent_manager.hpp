#pragma once
// The consent manager of the ad mediation service, as the game uses it. The game installs one
// implementation for the run (the local one on the desktop) and reaches it through Shared().

#include <memory>
#include <string>

#include "platform/services/consent.hpp"
#include "platform/services/consent_form_builder.hpp"

namespace aq {

class ConsentForm;
class ConsentFormListener;
class ConsentInfoUpdateListener;

class ConsentManager {
  public:
    virtual ~ConsentManager() = default;

    // The manager installed for the run; null before SetShared. Thread-safe.
    static ConsentManager* Shared();
    // Not owned; install before the first use and keep alive until the scene is gone.
    static void SetShared(ConsentManager* manager);

    // Followed by exactly one of the listener's two callbacks.
    virtual void RequestConsentInfoUpdate(const std::string& appKey,
                                          ConsentInfoUpdateListener* listener) = 0;
    ConsentFormBuilder FormBuilder() { return ConsentFormBuilder(this); }
    virtual ConsentShouldShow ShouldShowConsentDialog() = 0;
    // After this returns no update callback reaches the listener; one being delivered on
    // another thread has ended.
    virtual void RemoveListener(ConsentInfoUpdateListener* listener) = 0;

  protected:
    friend class ConsentFormBuilder;
    // Null when no form can be offered.
    virtual std::unique_ptr<ConsentForm> CreateForm(ConsentFormListener* listener) = 0;
};

}  // namespace aq

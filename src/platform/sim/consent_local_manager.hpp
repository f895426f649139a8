#pragma once
// A local stand-in for the ad service's consent manager. Its answers arrive on its own worker
// thread after a set delay; the outcomes (update failing, no form, form failing, the
// should-show answers) are settings, so every branch of the game's consent flow can be played.
// A shown form is plain state (presentation()) that the game draws as a consent dialog, with
// the player's answer as Agree() and Decline().
//
// Forms it builds must be destroyed before it. Every call is recorded in order, without the
// app key (see lastAppKey()).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/hook.hpp"
#include "platform/services/consent_manager.hpp"
#include "platform/sim/ad_worker.hpp"

namespace aq {

class ConsentLocalManager final : public ConsentManager {
  public:
    struct Settings {
        // How long each answer takes, in real seconds.
        double delaySeconds = 0.3;
        // When set, the consent-information update fails with this reason.
        std::optional<std::string> updateError;
        // The form builder offers no form.
        bool noForm = false;
        // When set, loading the form fails with this reason.
        std::optional<std::string> formError;
        // Scripted answers to "should the dialog be shown", used in order; after them the
        // answer is TRUE until the player has answered, FALSE afterwards (and FALSE outside a
        // consent zone).
        std::vector<ConsentShouldShow> shouldShowAnswers;
        // The player's answer from an earlier run (true: agreed), when the game kept one.
        std::optional<bool> storedAnswer;
        ConsentZone zone = ConsentZone::Gdpr;
    };

    enum class Presentation { None, Dialog, FullScreen };

    ConsentLocalManager() : ConsentLocalManager(Settings{}) {}
    explicit ConsentLocalManager(Settings settings);
    // Stops the worker; answers not delivered yet are dropped. Uninstalls itself when shared.
    ~ConsentLocalManager() override;

    void RequestConsentInfoUpdate(const std::string& appKey,
                                  ConsentInfoUpdateListener* listener) override;
    ConsentShouldShow ShouldShowConsentDialog() override;
    void RemoveListener(ConsentInfoUpdateListener* listener) override;

    // What the game draws: whether a form is showing, and how. Thread-safe.
    Presentation presentation() const;
    bool dialogShowing() const { return presentation() != Presentation::None; }
    // The player's answer in the showing form; main thread. Ignored when no form shows.
    void Agree();
    void Decline();
    // The player's answer so far (stored or given this run); thread-safe.
    std::optional<bool> answer() const;
    // Invoked on the main thread with the player's answer, inside Agree or Decline; the game
    // may keep it for the next run.
    Hook<bool> answered;

    std::vector<std::string> calls() const;
    void ClearCalls();
    void SetCallObserver(std::function<void(const std::string&)> observer);
    std::optional<std::string> lastAppKey() const;
    void WaitIdle() { worker_.WaitIdle(); }

    // Used by the forms it built.
    void LoadForm(uint64_t form);
    void ShowForm(uint64_t form, Presentation how);
    bool FormLoaded(uint64_t form) const;
    bool FormShowing(uint64_t form) const;
    void RemoveFormListener(uint64_t form);
    void ReleaseForm(uint64_t form);

  protected:
    std::unique_ptr<ConsentForm> CreateForm(ConsentFormListener* listener) override;

  private:
    struct FormState {
        bool loading = false;
        bool loaded = false;
    };
    using FormDelivery = std::function<void(ConsentFormListener&)>;

    void Record(std::string call);
    Consent ConsentLocked() const;
    void Answer(bool agreed);
    // Runs the delivery on the worker, if the form still has a listener then.
    void DeliverToForm(uint64_t form, FormDelivery delivery);

    mutable std::mutex recordMutex_;
    std::vector<std::string> calls_;
    std::function<void(const std::string&)> observer_;
    std::optional<std::string> lastAppKey_;

    mutable std::mutex state_;
    Settings settings_;
    std::size_t nextAnswer_ = 0;
    std::optional<bool> answer_;
    std::map<uint64_t, FormState> forms_;
    uint64_t nextForm_ = 1;
    uint64_t showingForm_ = 0;
    Presentation presentation_ = Presentation::None;

    // Held while a callback is delivered, so that removing a listener waits for it. Recursive:
    // a listener may call back in from inside its callback.
    mutable std::recursive_mutex delivery_;
    std::vector<ConsentInfoUpdateListener*> updateListeners_;  // one entry per open request
    std::map<uint64_t, ConsentFormListener*> formListeners_;

    AdWorker worker_;
};

}  // namespace aq

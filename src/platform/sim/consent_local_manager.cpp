#include "platform/sim/consent_local_manager.hpp"

#include <algorithm>
#include <utility>

#include "platform/services/consent_listeners.hpp"
#include "platform/sim/consent_local_form.hpp"

namespace aq {

ConsentLocalManager::ConsentLocalManager(Settings settings)
    : settings_(std::move(settings)), answer_(settings_.storedAnswer) {}

ConsentLocalManager::~ConsentLocalManager() {
    if (ConsentManager::Shared() == this) {
        ConsentManager::SetShared(nullptr);
    }
}

void ConsentLocalManager::Record(std::string call) {
    std::lock_guard<std::mutex> lock(recordMutex_);
    calls_.push_back(std::move(call));
    if (observer_) {
        observer_(calls_.back());
    }
}

std::vector<std::string> ConsentLocalManager::calls() const {
    std::lock_guard<std::mutex> lock(recordMutex_);
    return calls_;
}

void ConsentLocalManager::ClearCalls() {
    std::lock_guard<std::mutex> lock(recordMutex_);
    calls_.clear();
}

void ConsentLocalManager::SetCallObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard<std::mutex> lock(recordMutex_);
    observer_ = std::move(observer);
}

std::optional<std::string> ConsentLocalManager::lastAppKey() const {
    std::lock_guard<std::mutex> lock(recordMutex_);
    return lastAppKey_;
}

Consent ConsentLocalManager::ConsentLocked() const {
    ConsentStatus status = ConsentStatus::Unknown;
    if (answer_) {
        status = *answer_ ? ConsentStatus::Personalized : ConsentStatus::NonPersonalized;
    }
    return Consent(status, settings_.zone);
}

void ConsentLocalManager::RequestConsentInfoUpdate(const std::string& appKey,
                                                   ConsentInfoUpdateListener* listener) {
    Record("RequestConsentInfoUpdate()");
    {
        std::lock_guard<std::mutex> lock(recordMutex_);
        lastAppKey_ = appKey;
    }
    if (!listener) {
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(delivery_);
        updateListeners_.push_back(listener);
    }
    std::optional<std::string> error;
    double delay = 0.0;
    {
        std::lock_guard<std::mutex> lock(state_);
        error = settings_.updateError;
        delay = settings_.delaySeconds;
    }
    worker_.Post(delay, [this, listener, error] {
        std::lock_guard<std::recursive_mutex> lock(delivery_);
        auto it = std::find(updateListeners_.begin(), updateListeners_.end(), listener);
        if (it == updateListeners_.end()) {
            return;  // removed meanwhile
        }
        updateListeners_.erase(it);
        if (error) {
            listener->OnFailedToUpdateConsentInfo(ConsentManagerError{*error});
            return;
        }
        Consent consent;
        {
            std::lock_guard<std::mutex> stateLock(state_);
            consent = ConsentLocked();
        }
        listener->OnConsentInfoUpdated(consent);
    });
}

void ConsentLocalManager::RemoveListener(ConsentInfoUpdateListener* listener) {
    std::lock_guard<std::recursive_mutex> lock(delivery_);
    updateListeners_.erase(std::remove(updateListeners_.begin(), updateListeners_.end(), listener),
                           updateListeners_.end());
}

ConsentShouldShow ConsentLocalManager::ShouldShowConsentDialog() {
    ConsentShouldShow result = ConsentShouldShow::False;
    {
        std::lock_guard<std::mutex> lock(state_);
        if (nextAnswer_ < settings_.shouldShowAnswers.size()) {
            result = settings_.shouldShowAnswers[nextAnswer_++];
        } else if (settings_.zone != ConsentZone::None && !answer_) {
            result = ConsentShouldShow::True;
        }
    }
    Record("ShouldShowConsentDialog() -> " + std::string(ConsentShouldShowName(result)));
    return result;
}

std::unique_ptr<ConsentForm> ConsentLocalManager::CreateForm(ConsentFormListener* listener) {
    Record("BuildForm()");
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(state_);
        if (settings_.noForm) {
            return nullptr;
        }
        id = nextForm_++;
        forms_.emplace(id, FormState{});
    }
    {
        std::lock_guard<std::recursive_mutex> lock(delivery_);
        formListeners_[id] = listener;
    }
    return std::make_unique<ConsentLocalForm>(this, id);
}

void ConsentLocalManager::DeliverToForm(uint64_t form, FormDelivery delivery) {
    double delay = 0.0;
    {
        std::lock_guard<std::mutex> lock(state_);
        delay = settings_.delaySeconds;
    }
    worker_.Post(delay, [this, form, delivery = std::move(delivery)] {
        std::lock_guard<std::recursive_mutex> lock(delivery_);
        auto it = formListeners_.find(form);
        if (it != formListeners_.end() && it->second) {
            delivery(*it->second);
        }
    });
}

void ConsentLocalManager::LoadForm(uint64_t form) {
    Record("LoadForm()");
    std::optional<std::string> error;
    {
        std::lock_guard<std::mutex> lock(state_);
        auto it = forms_.find(form);
        if (it == forms_.end() || it->second.loading) {
            return;
        }
        error = settings_.formError;
        it->second.loading = !error;
    }
    if (error) {
        DeliverToForm(form, [reason = *error](ConsentFormListener& l) {
            l.OnConsentFormError(ConsentManagerError{reason});
        });
        return;
    }
    DeliverToForm(form, [this, form](ConsentFormListener& l) {
        {
            std::lock_guard<std::mutex> lock(state_);
            auto it = forms_.find(form);
            if (it == forms_.end()) {
                return;
            }
            it->second.loading = false;
            it->second.loaded = true;
        }
        l.OnConsentFormLoaded();
    });
}

void ConsentLocalManager::ShowForm(uint64_t form, Presentation how) {
    Record(how == Presentation::Dialog ? "ShowAsDialog()" : "ShowAsActivity()");
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(state_);
        auto it = forms_.find(form);
        if (it == forms_.end() || !it->second.loaded) {
            failure = "consent form is not loaded";
        } else if (presentation_ != Presentation::None) {
            failure = "consent form is already showing";
        } else {
            presentation_ = how;
            showingForm_ = form;
        }
    }
    if (!failure.empty()) {
        DeliverToForm(form, [failure](ConsentFormListener& l) {
            l.OnConsentFormError(ConsentManagerError{failure});
        });
        return;
    }
    DeliverToForm(form, [](ConsentFormListener& l) { l.OnConsentFormOpened(); });
}

bool ConsentLocalManager::FormLoaded(uint64_t form) const {
    std::lock_guard<std::mutex> lock(state_);
    auto it = forms_.find(form);
    return it != forms_.end() && it->second.loaded;
}

bool ConsentLocalManager::FormShowing(uint64_t form) const {
    std::lock_guard<std::mutex> lock(state_);
    return presentation_ != Presentation::None && showingForm_ == form;
}

void ConsentLocalManager::RemoveFormListener(uint64_t form) {
    std::lock_guard<std::recursive_mutex> lock(delivery_);
    formListeners_.erase(form);
}

void ConsentLocalManager::ReleaseForm(uint64_t form) {
    RemoveFormListener(form);
    std::lock_guard<std::mutex> lock(state_);
    forms_.erase(form);
    if (showingForm_ == form) {
        showingForm_ = 0;
        presentation_ = Presentation::None;
    }
}

ConsentLocalManager::Presentation ConsentLocalManager::presentation() const {
    std::lock_guard<std::mutex> lock(state_);
    return presentation_;
}

std::optional<bool> ConsentLocalManager::answer() const {
    std::lock_guard<std::mutex> lock(state_);
    return answer_;
}

void ConsentLocalManager::Agree() {
    Answer(true);
}

void ConsentLocalManager::Decline() {
    Answer(false);
}

void ConsentLocalManager::Answer(bool agreed) {
    uint64_t form = 0;
    Consent consent;
    {
        std::lock_guard<std::mutex> lock(state_);
        if (presentation_ == Presentation::None) {
            return;
        }
        answer_ = agreed;
        presentation_ = Presentation::None;
        form = std::exchange(showingForm_, 0);
        consent = ConsentLocked();
    }
    Record(agreed ? "Agree()" : "Decline()");
    DeliverToForm(form, [consent](ConsentFormListener& l) { l.OnConsentFormClosed(consent); });
    answered.Invoke(agreed);
}

}  // namespace aq

#pragma once
// Builds a consent form through the consent manager that made the builder.

#include <memory>

namespace aq {

class ConsentForm;
class ConsentFormListener;
class ConsentManager;

class ConsentFormBuilder {
  public:
    explicit ConsentFormBuilder(ConsentManager* manager) : manager_(manager) {}

    ConsentFormBuilder& WithListener(ConsentFormListener* listener) {
        listener_ = listener;
        return *this;
    }
    // The form, or null when the manager has none to offer.
    std::unique_ptr<ConsentForm> Build() const;

  private:
    ConsentManager* manager_ = nullptr;
    ConsentFormListener* listener_ = nullptr;
};

}  // namespace aq

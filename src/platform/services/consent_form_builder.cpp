/*
 * Passes the stored listener to the manager's CreateForm; a builder without a manager yields null.
 */
#include "platform/services/consent_form_builder.hpp"

#include "platform/services/consent_form.hpp"
#include "platform/services/consent_manager.hpp"

namespace aq {

std::unique_ptr<ConsentForm> ConsentFormBuilder::Build() const {
    if (!manager_) {
        return nullptr;
    }
    return manager_->CreateForm(listener_);
}

}  // namespace aq

#include "platform/sim/consent_local_form.hpp"

#include "platform/sim/consent_local_manager.hpp"

namespace aq {

ConsentLocalForm::~ConsentLocalForm() {
    manager_->ReleaseForm(id_);
}

void ConsentLocalForm::Load() {
    manager_->LoadForm(id_);
}

void ConsentLocalForm::ShowAsDialog() {
    manager_->ShowForm(id_, ConsentLocalManager::Presentation::Dialog);
}

void ConsentLocalForm::ShowAsActivity() {
    manager_->ShowForm(id_, ConsentLocalManager::Presentation::FullScreen);
}

bool ConsentLocalForm::IsLoaded() const {
    return manager_->FormLoaded(id_);
}

bool ConsentLocalForm::IsShowing() const {
    return manager_->FormShowing(id_);
}

void ConsentLocalForm::RemoveListener() {
    manager_->RemoveFormListener(id_);
}

}  // namespace aq

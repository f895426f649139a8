#include "platform/sim/consent_dialog.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/sim/consent_local_manager.hpp"

namespace aq {

void ConsentDialog::Start() {
    OverlayBase::Start();
    Refresh();
}

void ConsentDialog::Update(float /*dt*/) {
    Refresh();
}

void ConsentDialog::Refresh() {
    FitToScreen();
    using Presentation = ConsentLocalManager::Presentation;
    const Presentation how = manager ? manager->presentation() : Presentation::None;
    const bool shown = how != Presentation::None;
    if (dialog && dialog->activeSelf() != shown) {
        dialog->SetActive(shown);
    }
    if (backdrop && shown) {
        backdrop->color = how == Presentation::FullScreen ? fullScreenBackdrop : dialogBackdrop;
    }
}

// The answer closes the form at once, so the dialog goes in the same frame as the tap and a
// second tap cannot answer twice.

void ConsentDialog::TapAgree() {
    if (manager) {
        manager->Agree();
    }
    Refresh();
}

void ConsentDialog::TapDecline() {
    if (manager) {
        manager->Decline();
    }
    Refresh();
}

}  // namespace aq

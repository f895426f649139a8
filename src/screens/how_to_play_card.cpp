#include "screens/how_to_play_card.hpp"

#include "persistence/localizator.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/text.hpp"

namespace aq {

void HowToPlayCard::ShowFirstTime() {
    if (PlayerPrefs().GetInt(kSeenKey, 0) == 0) {
        Show();
    }
}

void HowToPlayCard::Show() {
    if (root) {
        root->SetActive(true);
    }
}

void HowToPlayCard::FollowPointer() {
    const PointerKind kind = Input::lastPointer();
    if (!text || worded_ == kind) {
        return;
    }
    worded_ = kind;
    text->text = Localizator::GetText(kind == PointerKind::Touch ? touchTextId : mouseTextId);
}

void HowToPlayCard::Dismiss() {
    if (root) {
        root->SetActive(false);
    }
    PlayerPrefs().SetInt(kSeenKey, 1);
}

}  // namespace aq

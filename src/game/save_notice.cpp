#include "game/save_notice.hpp"

#include "persistence/localizator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/widget_builders.hpp"

namespace aq {
namespace {

constexpr float kWidth = 1000.0f;
constexpr float kHeight = 170.0f;
constexpr float kGap = 20.0f;
// A long folder path keeps its end, the part that tells one folder from another.
constexpr std::size_t kMaxPathBytes = 60;

std::string PathForShowing(const std::string& path) {
    if (path.size() <= kMaxPathBytes) {
        return path;
    }
    std::size_t from = path.size() - kMaxPathBytes;
    while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80) {
        ++from;
    }
    return "\u2026" + path.substr(from);
}

RectTransform* AddPart(Engine& engine, const char* name, Transform* parent, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 sizeDelta, Vector2 position) {
    GameObject* object = engine.CreateObject(name, parent);
    object->SetLayer(kInterfaceLayer);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

}  // namespace

bool SaveNotice::Check(const PreferenceStore& store) {
    if (!toldMovedAside_ && !store.movedAside().empty()) {
        toldMovedAside_ = true;
        showingFailure_ = false;
        // The count of what was read back, when anything was.
        const std::size_t salvaged = store.salvaged();
        Show(salvaged > 0
                 ? Localizator::GetTextWithNumber("save_salvaged", static_cast<long long>(salvaged))
                 : Localizator::GetText("save_moved_aside"),
             store.movedAside().filename().string());
        return true;
    }
    const SaveFailure failure = store.saveFailure();
    const int spell = store.saveFailureSpell();
    // Good news replaces the failure it ends at once; anything else waits for the notice
    // before it to go.
    const bool sameStore = &store == toldStore_;
    if (failure == SaveFailure::None && sameStore && toldSpell_ > toldRecovered_ &&
        (hideAt_ < 0.0 || showingFailure_)) {
        toldRecovered_ = toldSpell_;
        showingFailure_ = false;
        Show(Localizator::GetText("save_recovered"), store.folder().string());
        return true;
    }
    if (failure != SaveFailure::None && (!sameStore || spell != toldSpell_) && hideAt_ < 0.0) {
        toldStore_ = &store;
        toldSpell_ = spell;
        toldRecovered_ = 0;
        showingFailure_ = true;
        Show(Localizator::GetText(SaveFailureTextId(failure)), store.folder().string());
        return true;
    }
    return false;
}

void SaveNotice::Forget() {
    toldMovedAside_ = false;
    toldStore_ = nullptr;
    toldSpell_ = 0;
    toldRecovered_ = 0;
    showingFailure_ = false;
    hideAt_ = -1.0;
    if (panel) {
        panel->SetActive(false);
    }
}

void SaveNotice::Show(const std::string& text, const std::string& where) {
    if (!panel || !message || !detail) {
        return;
    }
    message->text = text;
    detail->text = PathForShowing(where);
    panel->SetActive(true);
    hideAt_ = engine().time() + kShowSeconds;
    engine().WakeAt(hideAt_);
}

void SaveNotice::Update(float /*dt*/) {
    if (hideAt_ >= 0.0 && engine().time() + 1e-6 >= hideAt_) {
        hideAt_ = -1.0;
        if (panel) {
            panel->SetActive(false);
            showingFailure_ = false;
        }
    }
    if (!retrying_ && PlayerPrefs().heldCount() > 0) {
        retrying_ = true;
        StartCoroutine(RetryHeld());
    }
    Check(PlayerPrefs());
}

void SaveNotice::OnDisable() {
    StopAllCoroutines();
    retrying_ = false;
}

Coroutine SaveNotice::RetryHeld() {
    // A timed wait wakes the lazy frame loop by itself, so this runs with nothing on screen
    // changing; it ends once nothing is held.
    while (PlayerPrefs().heldCount() > 0) {
        co_await WaitSeconds{kRetrySeconds};
        PlayerPrefs().RetryHeld();
    }
    retrying_ = false;
}

SaveNotice* BuildSaveNotice(Engine& engine, RectTransform* canvas, float bottomBarHeight) {
    RectTransform* holder = AddPart(engine, "SaveNotice", canvas->transform(), {0.0f, 0.0f},
                                    {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    RectTransform* panel =
        AddPart(engine, "Panel", holder->transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {kWidth, kHeight},
                {0.0f, bottomBarHeight + kGap + kHeight * 0.5f});
    Image* back = AddImage(panel, "", Color{0.1f, 0.1f, 0.12f, 0.85f});
    back->raycastTarget = false;
    Text* message = AddText(AddPart(engine, "Message", panel->transform(), {0.5f, 1.0f},
                                    {0.5f, 1.0f}, {kWidth - 40.0f, 100.0f}, {0.0f, -60.0f}),
                            34.0f, Color::white());
    Text* detail = AddText(AddPart(engine, "Where", panel->transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                   {kWidth - 40.0f, 44.0f}, {0.0f, 34.0f}),
                           24.0f, Color{0.85f, 0.85f, 0.85f, 1.0f});
    auto* notice = holder->gameObject()->AddComponent<SaveNotice>();
    notice->panel = panel->gameObject();
    notice->message = message;
    notice->detail = detail;
    panel->gameObject()->SetActive(false);
    return notice;
}

}  // namespace aq

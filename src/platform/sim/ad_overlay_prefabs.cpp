/*
 * Builds the object trees for the ad overlay and the consent dialog. Each factory returns a
 * closure holding its own copy of the settings, and BuildAdOverlays instantiates the closures and
 * hands out the finished buttons. A tree starts with a root that carries the canvas and the
 * overlay component; below it, full-screen parts hold a safe-area child, and the controls go under
 * that. Listeners reach the overlay through a bare pointer, and the overlay acts on the service or
 * manager it was given. The parts are switched off once built, while their roots stay active.
 */
#include "platform/sim/ad_overlay_prefabs.hpp"

#include <utility>

#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/sim/ad_local_clock.hpp"
#include "platform/sim/ad_overlay.hpp"
#include "platform/sim/consent_dialog.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace aq {

namespace {

constexpr const char* kAdLabelId = "ad_label";
constexpr const char* kSkipId = "ad_skip";

// The root of an overlay: its own canvas, so it sorts above the game's interface. With
// `clockFor`, the root also runs that service's clock, ahead of the overlay, so that each frame
// shows the video's time after that frame's step.
template <typename T>
T* AddOverlayRoot(Engine& engine, const char* name, int sortingOrder, Vector2 reference,
                  TextLookup texts, AdLocalService* clockFor = nullptr) {
    // The component type T must have the fields that are filled in below: canvas, the reference
    // size and texts. The root sits on the interface layer and gets its RectTransform before the
    // canvas.
    GameObject* root = engine.CreateObject(name);
    root->SetLayer(kInterfaceLayer);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    if (clockFor) {
        root->AddComponent<AdLocalClock>()->service = clockFor;
    }
    T* overlay = root->AddComponent<T>();
    overlay->canvas = canvas;
    overlay->referenceWidth = reference.x;
    overlay->referenceHeight = reference.y;
    // The lookup came in by value, so moving it takes this call's copy and leaves the prefab's
    // settings intact for another build.
    overlay->texts = std::move(texts);
    return overlay;
}

// A part over the whole screen with a child that follows the safe area.
RectTransform* AddSafeArea(OverlayBase& owner, Transform* part) {
    // The rectangle has no size of its own here. Being listed in safeAreas is what lets the
    // overlay find it and fit it, so content that must avoid screen cut-outs belongs under the
    // returned child and not under the part.
    RectTransform* safe = AddRect(owner.gameObject()->engine(), "SafeArea", part,
                                  PlaceAt({0.0f, 0.0f}, {}, {0.0f, 0.0f}));
    owner.safeAreas.push_back(safe);
    return safe;
}

// The part spans the screen but gets neither image nor button; both sit on the strip, so the area
// below the strip is not part of the banner's control.
void BuildBanner(Engine& engine, AdOverlay& o, const AdOverlayConfig& c) {
    RectTransform* part = AddFill(engine, "AdBanner", o.transform());
    RectTransform* safe = AddSafeArea(o, part->transform());
    RectTransform* strip = AddFill(engine, "Strip", safe->transform());
    // Anchored to the top edge from left to right: a width delta of 0 keeps the strip as wide as
    // the safe area, and the pivot at its top makes bannerHeight extend downwards.
    strip->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip->SetPivot({0.5f, 1.0f});
    strip->SetSizeDelta({0.0f, c.bannerHeight});
    strip->SetAnchoredPosition({0.0f, 0.0f});
    overlay::AddImage(strip, c.bannerPicture, c.bannerColor);
    o.bannerButton = strip->gameObject()->AddComponent<Button>();
    overlay::AddLabel(
        o, "Label", strip->transform(),
        LabelOf(kAdLabelId, FillLess(4.0f), c.fontSize, TextAlignment::Center, c.labelColor));
    // The listener keeps the overlay's address by value, so it does not depend on this function's
    // parameters once the build has returned.
    AdOverlay* self = &o;
    o.bannerButton->onClick.AddListener([self] { self->TapBanner(); });
    o.banner = part->gameObject();
}

void BuildInterstitial(Engine& engine, AdOverlay& o, const AdOverlayConfig& c) {
    // The backdrop is the ad: a tap anywhere but the close button is a click on it.
    RectTransform* part = AddFill(engine, "AdInterstitial", o.transform());
    overlay::AddImage(part, {}, c.backdropColor);
    o.interstitialButton = part->gameObject()->AddComponent<Button>();
    RectTransform* safe = AddSafeArea(o, part->transform());
    // Room for the close button with a margin above and below it. With the defaults this is 12 * 2
    // + 64 = 88: the button takes 12 to 76 from the top, and the card starts 12 further down.
    const float inset = c.margin * 2.0f + c.closeSize.y;
    RectTransform* card = AddFill(engine, "Content", safe->transform(), inset);
    overlay::AddImage(card, c.interstitialPicture, c.interstitialColor);
    overlay::AddLabel(
        o, "Label", card->transform(),
        LabelOf(kAdLabelId, PlaceAt({0.0f, 1.0f}, {c.margin, -c.margin}, {120.0f, 40.0f}),
                c.fontSize, TextAlignment::Left));
    // The offset is negative on both axes because it is measured from the top right corner, so it
    // leads left and down into the safe area. The empty last field leaves the button without a
    // caption.
    o.closeButton = overlay::AddButton(
        o, "Close", safe->transform(),
        {c.closePicture, PlaceAt({1.0f, 1.0f}, {-c.margin, -c.margin}, c.closeSize), {}});
    AdOverlay* self = &o;
    o.interstitialButton->onClick.AddListener([self] { self->TapInterstitial(); });
    o.closeButton->onClick.AddListener([self] { self->TapClose(); });
    o.interstitial = part->gameObject();
}

void BuildRewardedVideo(Engine& engine, AdOverlay& o, const AdOverlayConfig& c) {
    RectTransform* part = AddFill(engine, "AdRewardedVideo", o.transform());
    overlay::AddImage(part, {}, c.videoBackdropColor);
    // As with the interstitial, the button sits on the full-screen part, so the area around the
    // picture belongs to the ad as well.
    o.videoButton = part->gameObject()->AddComponent<Button>();
    RectTransform* safe = AddSafeArea(o, part->transform());
    // The same sum as for the interstitial, but with the skip button's height: 12 * 2 + 52 = 76
    // with the defaults.
    const float inset = c.margin * 2.0f + c.skipSize.y;
    RectTransform* screen = AddFill(engine, "Video", safe->transform(), inset);
    overlay::AddImage(screen, c.videoPicture, c.videoColor);
    overlay::AddLabel(o, "Label", screen->transform(),
                      LabelOf(kAdLabelId, PlaceAt({0.5f, 0.5f}, {}, {200.0f, 40.0f}), c.fontSize));
    // Shares its row with the skip button, hence the same height. On a safe area 540 wide, the
    // defaults put the countdown at 12 to 312 and the button at 348 to 528, so they stay 36 apart.
    RectTransform* countdown =
        AddRect(engine, "Countdown", safe->transform(),
                PlaceAt({0.0f, 1.0f}, {c.margin, -c.margin}, {300.0f, c.skipSize.y}));
    // A bare Text instead of AddLabel: it has no text id, and its content is left for the overlay
    // to fill in through this pointer.
    o.countdown = countdown->gameObject()->AddComponent<Text>();
    o.countdown->fontSize = c.fontSize;
    o.countdown->color = c.countdownColor;
    o.countdown->alignment = TextAlignment::Left;
    o.skipButton = overlay::AddButton(
        o, "Skip", safe->transform(),
        {c.skipPicture, PlaceAt({1.0f, 1.0f}, {-c.margin, -c.margin}, c.skipSize),
         overlay::Caption(kSkipId, c.fontSize, Color::white())});
    AdOverlay* self = &o;
    o.videoButton->onClick.AddListener([self] { self->TapVideo(); });
    o.skipButton->onClick.AddListener([self] { self->TapSkip(); });
    o.rewardedVideo = part->gameObject();
}

GameObject* BuildAdOverlay(Engine& engine, AdLocalService* service, const AdOverlayConfig& c) {
    auto* o = AddOverlayRoot<AdOverlay>(engine, "AdOverlay", c.sortingOrder,
                                        {c.referenceWidth, c.referenceHeight}, c.texts,
                                        c.addClock ? service : nullptr);
    // Set while the tree is still being built, ahead of the parts whose buttons lead to actions on
    // the service.
    o->service = service;
    // Later parts draw over earlier ones: the full-screen ads cover the banner.
    BuildBanner(engine, *o, c);
    BuildInterstitial(engine, *o, c);
    BuildRewardedVideo(engine, *o, c);
    // Hidden one by one, with the root left active, so the overlay component can still run and
    // show a part when it is due.
    for (GameObject* part : {o->banner, o->interstitial, o->rewardedVideo}) {
        part->SetActive(false);
    }
    return o->gameObject();
}

GameObject* BuildConsentDialog(Engine& engine, ConsentLocalManager* manager,
                               const ConsentDialogConfig& c) {
    auto* d = AddOverlayRoot<ConsentDialog>(engine, "ConsentDialog", c.sortingOrder,
                                            {c.referenceWidth, c.referenceHeight}, c.texts);
    d->manager = manager;
    // Both colours are handed over because Refresh picks between them each time it finds a form
    // showing. The colour given to the image below is just its starting value.
    d->dialogBackdrop = c.dialogBackdrop;
    d->fullScreenBackdrop = c.fullScreenBackdrop;

    // The backdrop catches every tap outside the window, so the game waits for the answer.
    RectTransform* dialog = AddFill(engine, "Dialog", d->transform());
    d->backdrop = overlay::AddImage(dialog, {}, c.dialogBackdrop);
    RectTransform* safe = AddSafeArea(*d, dialog->transform());
    RectTransform* window =
        AddRect(engine, "Window", safe->transform(), PlaceAt({0.5f, 0.5f}, {}, c.windowSize));
    overlay::AddImage(window, c.windowPicture);

    const float w = c.windowSize.x;
    // The band is 40 narrower than the window, which leaves 20 free on either side of the centred
    // title.
    overlay::AddLabel(
        *d, "Title", window->transform(),
        LabelOf("consent_title", PlaceAt({0.5f, 1.0f}, {}, {w - 40.0f, c.titleHeight}),
                c.titleFontSize, TextAlignment::Center, c.titleColor));
    // The text sits on the picture's text area, under the emblem: the longest translations
    // wrap to six lines, which spill out of the area unless the label keeps to it.
    const Vector2 textSize = c.textAreaSize - Vector2{2.0f, 2.0f} * c.textMargin;
    overlay::AddLabel(
        *d, "Text", window->transform(),
        LabelOf("consent_text",
                PlaceAt({0.5f, 1.0f}, {0.0f, -c.textAreaTop - c.textMargin}, textSize), c.fontSize,
                TextAlignment::Center, c.textColor));

    // Distance of each button's centre from the window's middle: half a button plus 8, which
    // leaves a gap of 16 between the two. With the defaults it is 95 + 8 = 103, so the left button
    // spans -198 to -8, inside the window's half width of 240.
    const float dx = c.buttonSize.x * 0.5f + 8.0f;
    d->agreeButton =
        overlay::AddButton(*d, "Accept", window->transform(),
                           {c.buttonPicture, PlaceAt({0.5f, 0.0f}, {-dx, 24.0f}, c.buttonSize),
                            overlay::Caption("consent_accept", c.fontSize, c.captionColor)});
    d->declineButton =
        overlay::AddButton(*d, "Decline", window->transform(),
                           {c.buttonPicture, PlaceAt({0.5f, 0.0f}, {dx, 24.0f}, c.buttonSize),
                            overlay::Caption("consent_decline", c.fontSize, c.captionColor)});
    ConsentDialog* self = d;
    d->agreeButton->onClick.AddListener([self] { self->TapAgree(); });
    d->declineButton->onClick.AddListener([self] { self->TapDecline(); });

    // Hide this child and not the root: Refresh runs from the component on the root, and it is
    // what switches the dialog on again.
    d->dialog = dialog->gameObject();
    d->dialog->SetActive(false);
    return d->gameObject();
}

}  // namespace

// The closure owns the settings but just points at the service. It passes the settings on as
// const, so running the prefab again builds from the same values.
Prefab MakeAdOverlayPrefab(AdLocalService* service, AdOverlayConfig config) {
    return [service, config = std::move(config)](Engine& engine) {
        return BuildAdOverlay(engine, service, config);
    };
}

// The manager is held by address here too, so it has to stay alive for as long as the prefab or a
// dialog built from it is in use.
Prefab MakeConsentDialogPrefab(ConsentLocalManager* manager, ConsentDialogConfig config) {
    return [manager, config = std::move(config)](Engine& engine) {
        return BuildConsentDialog(engine, manager, config);
    };
}

AdOverlays BuildAdOverlays(Engine& engine, AdLocalService* service, ConsentLocalManager* manager,
                           const AdOverlayConfig& adConfig,
                           const ConsentDialogConfig& consentConfig) {
    AdOverlays out;
    // A null service or manager skips its half, and the matching pointers in the result keep their
    // null defaults. Callers must check them before adding listeners.
    if (service) {
        out.ads = engine.Instantiate<AdOverlay>(MakeAdOverlayPrefab(service, adConfig));
    }
    if (manager) {
        out.consent =
            engine.Instantiate<ConsentDialog>(MakeConsentDialogPrefab(manager, consentConfig));
    }
    // Tests the overlay itself and not the service, so the buttons are read from an object that is
    // known to exist.
    if (out.ads) {
        out.bannerButton = out.ads->bannerButton;
        out.interstitialButton = out.ads->interstitialButton;
        out.interstitialClose = out.ads->closeButton;
        out.videoButton = out.ads->videoButton;
        out.videoSkip = out.ads->skipButton;
    }
    if (out.consent) {
        out.consentAgree = out.consent->agreeButton;
        out.consentDecline = out.consent->declineButton;
    }
    return out;
}

}  // namespace aq

#pragma once
// Factories for what the local ad service and consent manager show, from plain settings the
// scene assembly fills. Sizes are interface units (`referenceWidth` of them across the
// screen); picture ids are paths under assets/. Each overlay is a root object with its own
// canvas, sorted above the game's interface so it draws on top and takes taps first.
//
//   AdOverlays o = BuildAdOverlays(engine, &ads, &consent, adConfig, consentConfig);
//
// Texts come through `texts` (the text table's GetText in the game); without it the ids show.

#include "platform/base/math.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/sim/ad_overlay_parts.hpp"

namespace aq {

class AdLocalService;
class AdOverlay;
class Button;
class ConsentDialog;
class ConsentLocalManager;
class Engine;

struct AdOverlayConfig {
    int sortingOrder = 1000;
    float referenceWidth = 540.0f;
    // Screens wider than this shape scale by their height instead.
    float referenceHeight = 960.0f;
    TextLookup texts;
    // Add an AdLocalClock for the service to the overlay, so that the video's countdown runs on
    // game time. Leave it off when the scene has a clock of its own: two would run it double.
    bool addClock = false;

    float margin = 12.0f;
    float fontSize = 20.0f;
    // The strip across the top of the safe area; empty pictures draw plain rectangles.
    float bannerHeight = 56.0f;
    std::string bannerPicture;
    Color bannerColor{0.98f, 0.94f, 0.84f, 1.0f};
    Color labelColor{0.17f, 0.23f, 0.33f, 1.0f};
    // The interstitial: a backdrop over the whole screen, a content card, a close button.
    Color backdropColor{0.06f, 0.08f, 0.12f, 0.94f};
    std::string interstitialPicture;
    Color interstitialColor{0.38f, 0.62f, 0.9f, 1.0f};
    std::string closePicture = "art/ui/button_close.svg";
    Vector2 closeSize{64.0f, 64.0f};
    // The rewarded video: its picture area, the countdown and the skip button.
    Color videoBackdropColor{0.02f, 0.02f, 0.04f, 1.0f};
    std::string videoPicture;
    Color videoColor{0.15f, 0.2f, 0.3f, 1.0f};
    std::string skipPicture = "art/ui/button_face.svg";
    // Wide enough for the longest caption on one line (the German word).
    Vector2 skipSize{180.0f, 52.0f};
    Color countdownColor = Color::white();
};

struct ConsentDialogConfig {
    int sortingOrder = 1010;
    float referenceWidth = 540.0f;
    // Screens wider than this shape scale by their height instead.
    float referenceHeight = 960.0f;
    TextLookup texts;

    std::string windowPicture = "art/ui/window_privacy.svg";
    Vector2 windowSize{480.0f, 540.0f};
    // The window's title band, from its top edge.
    float titleHeight = 84.0f;
    // The picture's lighter text area (from the window's top edge, centred across), and the
    // margin the text keeps inside it.
    float textAreaTop = 210.0f;
    Vector2 textAreaSize{414.0f, 210.0f};
    float textMargin = 12.0f;
    float titleFontSize = 26.0f;
    float fontSize = 20.0f;
    Color titleColor = Color::white();
    Color textColor{0.17f, 0.23f, 0.33f, 1.0f};
    std::string buttonPicture = "art/ui/button_face.svg";
    Vector2 buttonSize{190.0f, 66.0f};
    Color captionColor = Color::white();
    Color dialogBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
    Color fullScreenBackdrop{0.16f, 0.21f, 0.29f, 1.0f};
};

// The two overlays and their controls (already bound to the service's and the manager's
// actions; the assembly may add reports to them).
struct AdOverlays {
    AdOverlay* ads = nullptr;
    ConsentDialog* consent = nullptr;
    Button* bannerButton = nullptr;
    Button* interstitialButton = nullptr;
    Button* interstitialClose = nullptr;
    Button* videoButton = nullptr;
    Button* videoSkip = nullptr;
    Button* consentAgree = nullptr;
    Button* consentDecline = nullptr;
};

// A root object with a canvas and an AdOverlay following `service` (not owned; it must
// outlive the copy).
Prefab MakeAdOverlayPrefab(AdLocalService* service, AdOverlayConfig config);
// A root object with a canvas and a ConsentDialog following `manager` (not owned).
Prefab MakeConsentDialogPrefab(ConsentLocalManager* manager, ConsentDialogConfig config);
// Both, as roots of `engine`. Either service may be null: its overlay is then not built.
AdOverlays BuildAdOverlays(Engine& engine, AdLocalService* service, ConsentLocalManager* manager,
                           const AdOverlayConfig& adConfig = {},
                           const ConsentDialogConfig& consentConfig = {});

}  // namespace aq

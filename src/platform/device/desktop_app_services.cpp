#include "platform/device/desktop_app_services.hpp"

#include "platform/base/log.hpp"
#include "platform/device/data_folder.hpp"
#include "platform/device/platform_links.hpp"
#include "platform/device/system_language.hpp"
#include "platform/store/memory_preference_store.hpp"

namespace aq {

DesktopAppServices::DesktopAppServices()
    : interfaces_(std::make_unique<HostNetworkInterfaces>()),
      ownedOpener_(MakeSystemUrlOpener()),
      opener_(ownedOpener_.get()) {}

DesktopAppServices::~DesktopAppServices() {
    if (prefs_ != nullptr && &PlayerPrefs() == prefs_.get()) {
        SetPlayerPrefs(nullptr);
    }
    if (installed_ && &App() == this) {
        SetApp(nullptr);
    }
}

bool DesktopAppServices::Start(const DesktopOptions& options, std::string* error) {
    if (options.verbose && stderrSink_ == nullptr) {
        stderrSink_ = std::make_unique<StderrLogSink>();
    }
    if (options.printUrls) {
        SetUrlOpener(std::make_unique<PrintUrlOpener>());
    }
    SetApp(this);
    installed_ = true;

    DataFolder::SetOverride(options.dataDir);
    std::string reason;
    const auto folder = DataFolder::Ensure(&reason);
    if (!folder) {
        Log(reason + "; playing on without saving progress");
        prefs_ = std::make_unique<MemoryPreferenceStore>();
        // The player is told, as for any store that cannot write.
        prefs_->MarkSaveFailure(SaveFailure::Other, options.dataDir);
        SetPlayerPrefs(prefs_.get());
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    }
    dataFolder_ = *folder;

    // The log file first, so that what the store says about its file lands in it.
    std::string logError;
    fileSink_.reset();
    fileSink_ = FileLogSink::Open(dataFolder_ / FileLogSink::kFileName, &logError);
    if (fileSink_ == nullptr) {
        Log(logError);
    }
    prefs_ = OpenPreferenceStore(dataFolder_, options.storedKeys);
    SetPlayerPrefs(prefs_.get());
    return true;
}

std::string DesktopAppServices::FinishSaving() {
    if (prefs_ == nullptr) {
        return {};
    }
    const std::size_t held = prefs_->RetryHeld();
    if (prefs_->saveFailure() == SaveFailure::None) {
        return {};
    }
    std::string line = "progress of this run was not saved: " +
                       std::string(SaveFailureText(prefs_->saveFailure())) + " (" +
                       prefs_->folder().string() + ")";
    if (held > 0) {
        line += "; " + std::to_string(held) + (held == 1 ? " value" : " values") + " lost";
    }
    Log("Preferences: " + line);
    return line;
}

std::string DesktopAppServices::systemLanguage() const {
    // The locale does not change while the game runs.
    if (!systemLanguage_) {
        systemLanguage_ = DetectSystemLanguage();
    }
    return *systemLanguage_;
}

int DesktopAppServices::screenWidth() const {
    return Screen::Instance().width();
}

int DesktopAppServices::screenHeight() const {
    return Screen::Instance().height();
}

PixelRect DesktopAppServices::safeArea() const {
    return Screen::Instance().safeArea();
}

int DesktopAppServices::targetFrameRate() const {
    return Screen::Instance().targetFrameRate();
}

void DesktopAppServices::SetTargetFrameRate(int fps) {
    Screen::Instance().SetTargetFrameRate(fps);
}

NetworkReachability DesktopAppServices::internetReachability() const {
    return ReachabilityFrom(interfaces_->Interfaces());
}

void DesktopAppServices::SetInterfaceSource(std::unique_ptr<NetworkInterfaceSource> source) {
    interfaces_ = source != nullptr ? std::move(source) : std::make_unique<HostNetworkInterfaces>();
}

void DesktopAppServices::OpenURL(std::string_view url) {
    if (const std::optional<std::string> page = StoreWebPage(url, StoreWebHost())) {
        opener_->Open(*page);
        return;
    }
    if (IsShippedPage(url)) {
        if (const std::optional<std::string> address = ShippedPageAddress(url)) {
            opener_->Open(*address);
        } else {
            Log("Not opening \"" + std::string(url) + "\": it is not installed");
        }
        return;
    }
    opener_->Open(url);
}

void DesktopAppServices::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    ownedOpener_ = opener != nullptr ? std::move(opener) : MakeSystemUrlOpener();
    opener_ = ownedOpener_.get();
}

void DesktopAppServices::UseUrlOpener(UrlOpener& opener) {
    opener_ = &opener;
}

void DesktopAppServices::Quit() {
    quitRequested_.store(true);
    onQuit.Invoke();
}

}  // namespace aq

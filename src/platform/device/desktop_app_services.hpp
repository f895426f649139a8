#pragma once
// The app services of the desktop build. The replaceable parts (where interfaces come from,
// how links open) are set by the app from its options and by tests.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/hook.hpp"
#include "platform/device/app_services.hpp"
#include "platform/device/file_log_sink.hpp"
#include "platform/device/network_reachability.hpp"
#include "platform/device/stderr_log_sink.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/stored_keys.hpp"

namespace aq {

// The command-line options that shape the services.
struct DesktopOptions {
    std::filesystem::path dataDir;  // --data-dir; empty for the default folder
    bool printUrls = false;         // --print-urls
    bool verbose = false;           // --verbose
    // The game's keys, for reading back what a damaged store still holds; every key when null.
    const StoredKeys* storedKeys = nullptr;
};

class DesktopAppServices : public AppServices {
  public:
    static constexpr const char* kDefaultProductName = "Aqueduct";
    static constexpr const char* kDefaultBundleIdentifier = "org.aqueduct.game";

    // Opens links with xdg-open and reads the host's interfaces until told otherwise.
    DesktopAppServices();
    ~DesktopAppServices() override;
    DesktopAppServices(const DesktopAppServices&) = delete;
    DesktopAppServices& operator=(const DesktopAppServices&) = delete;

    // Sets up a desktop run and makes these the services in use: stderr logging with
    // --verbose, the data folder, the log file in the state folder (StateFolder, taking an
    // older log from the data folder along), the preference store as PlayerPrefs(),
    // and the link opener. Returns false with the reason when the data folder cannot be
    // made; the run can still go on, keeping nothing, which the log says.
    bool Start(const DesktopOptions& options, std::string* error = nullptr);
    // At quit: writes what the store still holds back. Empty when every value of the run is
    // on disk; otherwise one line (also logged) saying what was not saved and why.
    std::string FinishSaving();
    // The folder Start settled on; empty before Start or when it failed.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    std::string productName() const override { return productName_; }
    std::string bundleIdentifier() const override { return bundleIdentifier_; }
    std::string systemLanguage() const override;
    void SetProductName(std::string name) { productName_ = std::move(name); }
    void SetBundleIdentifier(std::string id) { bundleIdentifier_ = std::move(id); }
    // Replaces the language read from the locale.
    void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }

    int screenWidth() const override;
    int screenHeight() const override;
    PixelRect safeArea() const override;
    int targetFrameRate() const override;
    void SetTargetFrameRate(int fps) override;

    NetworkReachability internetReachability() const override;
    void SetInterfaceSource(std::unique_ptr<NetworkInterfaceSource> source);

    // Opens the store's links (market://) as the store's web page on StoreWebHost(), and the
    // pages shipped with the game from where they are installed (platform_links.hpp).
    void OpenURL(std::string_view url) override;
    // Owned; nullptr returns to xdg-open.
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
    // Not owned (a headless backend's recorder); it must outlive its use here.
    void UseUrlOpener(UrlOpener& opener);

    // The clock's local date, unless a date was set (--date, for tests and screenshots).
    CivilDate localDate() const override;
    void SetLocalDate(std::optional<CivilDate> date) { localDate_ = date; }
    // Through the sharer set (the window backend's clipboard); Failed, logged, without one.
    ShareOutcome ShareText(std::string_view text) override;
    // Owned; nullptr leaves sharing off.
    void SetTextSharer(std::unique_ptr<TextSharer> sharer) { sharer_ = std::move(sharer); }

    void Quit() override;
    bool quitRequested() const override { return quitRequested_.load(); }
    // Invoked by Quit, for a loop that wants to hear rather than poll.
    Hook<> onQuit;

  private:
    std::string productName_ = kDefaultProductName;
    std::string bundleIdentifier_ = kDefaultBundleIdentifier;
    mutable std::optional<std::string> systemLanguage_;
    std::unique_ptr<NetworkInterfaceSource> interfaces_;
    std::unique_ptr<UrlOpener> ownedOpener_;
    UrlOpener* opener_ = nullptr;
    std::optional<CivilDate> localDate_;
    std::unique_ptr<TextSharer> sharer_;
    std::atomic<bool> quitRequested_{false};
    bool installed_ = false;  // Start made these the services in use

    std::filesystem::path dataFolder_;
    std::unique_ptr<StderrLogSink> stderrSink_;
    std::unique_ptr<FileLogSink> fileSink_;
    std::unique_ptr<PreferenceStore> prefs_;
};

}  // namespace aq

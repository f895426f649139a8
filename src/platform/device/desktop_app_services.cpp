#include "platform/device/desktop_app_services.hpp"

#include <ctime>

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

namespace {

// Releases before this one kept the log in the data folder: the first run that logs elsewhere
// takes those files along, unless the new folder has a log of its own already. Says what it
// did, or nothing.
std::string MoveOldLogs(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (from == to || std::filesystem::equivalent(from, to, ec)) {
        return {};
    }
    const std::string name = FileLogSink::kFileName;
    if (std::filesystem::symlink_status(to / name, ec).type() !=
        std::filesystem::file_type::not_found) {
        return {};
    }
    std::string said;
    for (const std::string& file : {name + ".1", name}) {
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(from / file, ec))) {
            continue;
        }
        std::filesystem::rename(from / file, to / file, ec);
        if (ec) {
            // Another file system: copied, then the old one removed.
            ec.clear();
            std::filesystem::copy_file(from / file, to / file, ec);
            if (!ec) {
                std::filesystem::remove(from / file, ec);
            }
        }
        if (ec) {
            return "log: could not move " + (from / file).string() + " to " + to.string() + ": " +
                   ec.message();
        }
        said = "log: the log moved from " + from.string() + " to " + to.string();
    }
    return said;
}

}  // namespace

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
    std::string stateError;
    const std::optional<std::filesystem::path> state = StateFolder::Ensure(&stateError);
    const std::filesystem::path logFolder = state ? *state : dataFolder_;
    const std::string moved = MoveOldLogs(dataFolder_, logFolder);
    std::string logError;
    fileSink_.reset();
    fileSink_ = FileLogSink::Open(logFolder / FileLogSink::kFileName, &logError);
    if (fileSink_ == nullptr) {
        Log(logError);
    }
    if (!state) {
        Log(stateError + "; the log stays in the data folder");
    }
    if (!moved.empty()) {
        Log(moved);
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

CivilDate DesktopAppServices::localDate() const {
    if (localDate_) {
        return *localDate_;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // No time zone to read: the date in UTC is the nearest there is.
        gmtime_r(&now, &local);
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

ShareOutcome DesktopAppServices::ShareText(std::string_view text) {
    if (!sharer_) {
        Log("ShareText: nothing to share with in this run");
        return ShareOutcome::Failed;
    }
    return sharer_->Share(text);
}

void DesktopAppServices::Quit() {
    quitRequested_.store(true);
    onQuit.Invoke();
}

}  // namespace aq

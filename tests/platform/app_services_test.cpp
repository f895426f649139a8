#include "platform/device/app_services.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/log.hpp"
#include "platform/device/data_folder.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/device/file_log_sink.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/sqlite_preference_store.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;

class AppServicesTest : public ::testing::Test {
  protected:
    void TearDown() override { DataFolder::SetOverride({}); }
    static std::string ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TempFolder temp_{"app"};
    const fs::path dir_ = temp_.path();
};

TEST_F(AppServicesTest, FileLogSinkWritesEachLineAndKeepsThePreviousRun) {
    const fs::path path = dir_ / FileLogSink::kFileName;
    {
        auto sink = FileLogSink::Open(path);
        ASSERT_NE(sink, nullptr);
        Log("topMenuHeight 120");
        Log("ConsentFormLoaded");
        // Written through: readable while the sink is open.
        EXPECT_EQ(ReadAll(path), "topMenuHeight 120\nConsentFormLoaded\n");
    }
    Log("after the sink is gone");
    auto sink = FileLogSink::Open(path);
    Log("second run");
    EXPECT_EQ(ReadAll(path), "second run\n");
    EXPECT_EQ(ReadAll(path.string() + ".1"), "topMenuHeight 120\nConsentFormLoaded\n");

    std::string error;
    EXPECT_EQ(FileLogSink::Open(dir_ / "missing" / "x.log", &error), nullptr);
    EXPECT_NE(error.find("x.log"), std::string::npos);
}

TEST_F(AppServicesTest, AFailedRotationKeepsThePreviousLog) {
    const fs::path path = dir_ / FileLogSink::kFileName;
    std::ofstream(path) << "the crash before\n";
    // Something that is not a file where the previous log would go: the rename fails.
    fs::create_directories(path.string() + ".1/held");
    auto sink = FileLogSink::Open(path);
    ASSERT_NE(sink, nullptr);
    Log("this run");
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.rfind("the crash before\nlog: could not keep the previous log", 0), 0u) << text;
    EXPECT_NE(text.find("\nthis run\n"), std::string::npos) << text;
}

TEST_F(AppServicesTest, OneRunsLogIsBounded) {
    const fs::path path = dir_ / FileLogSink::kFileName;
    auto sink = FileLogSink::Open(path);
    ASSERT_NE(sink, nullptr);
    const std::string line(1000, 'w');
    for (std::size_t i = 0; i < FileLogSink::kMaxRunBytes / 1000 + 100; ++i) {
        sink->Write(line);
    }
    const std::string text = ReadAll(path);
    EXPECT_LE(text.size(), FileLogSink::kMaxRunBytes);
    EXPECT_NE(text.find("later lines are dropped\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(AppServicesTest, StartSetsUpTheDataFolderLogAndStore) {
    {
        DesktopAppServices services;
        std::string error;
        ASSERT_TRUE(services.Start({dir_ / "data", false, false}, &error)) << error;
        EXPECT_EQ(&App(), &services);
        EXPECT_EQ(services.dataFolder(), dir_ / "data");
        EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(&PlayerPrefs()), nullptr);
        PlayerPrefs().SetInt("StarsInLevelCount12", 1);
        Log("close menu - ");
        EXPECT_EQ(ReadAll(dir_ / "data" / "aqueduct.log"), "close menu - \n");
    }
    // Gone with the services: nothing dangles.
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&PlayerPrefs()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAppServices*>(&App()), nullptr);
    auto reopened = OpenPreferenceStore(dir_ / "data");
    EXPECT_EQ(reopened->GetInt("StarsInLevelCount12", -1), 1);
}

// Sets XDG_DATA_HOME and XDG_STATE_HOME for one test and restores them.
class BaseDirectories {
  public:
    BaseDirectories(const fs::path& data, const fs::path& state) {
        for (int i = 0; i < 2; ++i) {
            const char* old = std::getenv(kNames[i]);
            saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(kNames[0], data.c_str(), 1);
        setenv(kNames[1], state.c_str(), 1);
    }
    ~BaseDirectories() {
        for (int i = 0; i < 2; ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

  private:
    static constexpr const char* kNames[] = {"XDG_DATA_HOME", "XDG_STATE_HOME"};
    std::optional<std::string> saved_[2];
};

TEST_F(AppServicesTest, TheLogIsKeptInTheStateFolderAndAnOldOneMovesThereOnce) {
    const BaseDirectories base(dir_ / "data", dir_ / "state");
    const fs::path oldFolder = dir_ / "data" / "aqueduct";
    const fs::path logFolder = dir_ / "state" / "aqueduct";
    fs::create_directories(oldFolder);
    std::ofstream(oldFolder / "aqueduct.log") << "last run\n";
    std::ofstream(oldFolder / "aqueduct.log.1") << "the run before\n";
    {
        DesktopAppServices services;
        ASSERT_TRUE(services.Start({}));
        EXPECT_EQ(services.dataFolder(), oldFolder);
        Log("this run");
    }
    // The moved log is this run's previous one; the one before it is gone, as at any start.
    EXPECT_EQ(ReadAll(logFolder / "aqueduct.log.1"), "last run\n");
    EXPECT_NE(ReadAll(logFolder / "aqueduct.log").find("this run"), std::string::npos);
    EXPECT_NE(ReadAll(logFolder / "aqueduct.log").find("log: the log moved from"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(oldFolder / "aqueduct.log"));
    EXPECT_FALSE(fs::exists(oldFolder / "aqueduct.log.1"));
    EXPECT_TRUE(fs::exists(oldFolder / SqlitePreferenceStore::kFileName));

    // A log left in the data folder later (an older release run again) stays there.
    std::ofstream(oldFolder / "aqueduct.log") << "older release\n";
    {
        DesktopAppServices services;
        ASSERT_TRUE(services.Start({}));
        Log("next run");
    }
    EXPECT_EQ(ReadAll(oldFolder / "aqueduct.log"), "older release\n");
    EXPECT_NE(ReadAll(logFolder / "aqueduct.log").find("next run"), std::string::npos);
}

TEST_F(AppServicesTest, AnUnusableDataFolderPlaysOnWithoutSaving) {
    { std::ofstream(dir_ / "file") << "x"; }
    DesktopAppServices services;
    RecordingLogSink log;
    std::string error;
    EXPECT_FALSE(services.Start({dir_ / "file" / "data", false, false}, &error));
    EXPECT_NE(error.find((dir_ / "file" / "data").string()), std::string::npos) << error;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("without saving progress"), std::string::npos);
    PlayerPrefs().SetInt("QuestionsCount", 4);
    EXPECT_EQ(PlayerPrefs().GetInt("QuestionsCount"), 4);
    EXPECT_EQ(PlayerPrefs().saveFailure(), SaveFailure::Other);
    EXPECT_EQ(PlayerPrefs().folder(), dir_ / "file" / "data");
}

TEST_F(AppServicesTest, PrintUrlsWritesLinksToStdout) {
    DesktopAppServices services;
    ASSERT_TRUE(services.Start({dir_, true, false}));
    ::testing::internal::CaptureStdout();
    App().OpenURL("market://details?id=org.aqueduct.game");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "market://details?id=org.aqueduct.game\n");
}

TEST_F(AppServicesTest, NamesScreenLanguageAndQuit) {
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old != nullptr ? old : "";
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    DesktopAppServices services;
    EXPECT_EQ(services.systemLanguage(), "Russian");
    if (old != nullptr) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    services.SetSystemLanguage("German");
    EXPECT_EQ(services.systemLanguage(), "German");

    EXPECT_EQ(services.productName(), "Aqueduct");
    services.SetProductName("Water Works");
    services.SetBundleIdentifier("org.example.water");
    EXPECT_EQ(services.productName(), "Water Works");
    EXPECT_EQ(services.bundleIdentifier(), "org.example.water");

    Screen::Instance().SetSize(1080, 2160);
    Screen::Instance().SetSafeArea({0, 60, 1080, 2040});
    EXPECT_EQ(services.screenWidth(), 1080);
    EXPECT_EQ(services.screenHeight(), 2160);
    EXPECT_EQ(services.safeArea().y, 60.0f);
    EXPECT_EQ(services.safeArea().height, 2040.0f);
    services.SetTargetFrameRate(60);
    EXPECT_EQ(Screen::Instance().targetFrameRate(), 60);
    Screen::Instance().SetSize(540, 1080);
    Screen::Instance().SetTargetFrameRate(-1);

    int heard = 0;
    services.onQuit.AddListener([&] { ++heard; });
    EXPECT_FALSE(services.quitRequested());
    services.Quit();
    EXPECT_TRUE(services.quitRequested());
    EXPECT_EQ(heard, 1);
}

TEST_F(AppServicesTest, OpenUrlGoesThroughTheOpenerInUse) {
    DesktopAppServices services;
    auto opener = std::make_unique<RecordingUrlOpener>();
    RecordingUrlOpener* recorded = opener.get();
    services.SetUrlOpener(std::move(opener));
    services.OpenURL("https://example.com/privacy");
    EXPECT_EQ(recorded->urls(), (std::vector<std::string>{"https://example.com/privacy"}));

    RecordingUrlOpener borrowed;
    services.UseUrlOpener(borrowed);
    services.OpenURL("market://details?id=org.aqueduct.game");
    EXPECT_EQ(borrowed.urls(), (std::vector<std::string>{"market://details?id=org.aqueduct.game"}));
    EXPECT_EQ(recorded->urls().size(), 1u);
}

}  // namespace
}  // namespace aq

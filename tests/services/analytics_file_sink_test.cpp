#include "platform/sim/analytics_file_sink.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;

class AnalyticsFileSinkTest : public ::testing::Test {
  protected:
    std::string FileText() const {
        std::ifstream in(dir_ / AnalyticsFileSink::kFileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::stringstream text(FileText());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TempFolder temp_{"events"};
    const fs::path dir_ = temp_.path();
};

TEST(AnalyticsJsonStringTest, EscapesWhatJsonRequiresAndKeepsUtf8) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nnext\r\ttab", R"("line\nnext\r\ttab")"},
        {std::string("\x01\x1f\x7f\b\f", 5), R"("\u0001\u001f\u007f\b\f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"Уровень: 12", "\"Уровень: 12\""},
        {"\xF0\x9F\x92\xA7", "\"\xF0\x9F\x92\xA7\""},  // outside the basic plane
        // Bytes that are not UTF-8: a stray continuation, a truncated sequence, an overlong
        // form, an encoded surrogate.
        {"a\x80z", R"("a\ufffdz")"},
        {"\xD0", R"("\ufffd")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsFileSink::JsonString(c.in), c.out) << c.in;
    }
}

TEST(AnalyticsJsonStringTest, TimeIsUtcWithMilliseconds) {
    const auto t = std::chrono::system_clock::time_point(std::chrono::milliseconds(1777636800250));
    EXPECT_EQ(AnalyticsFileSink::TimeText(t), "2026-05-01T12:00:00.250Z");
}

TEST_F(AnalyticsFileSinkTest, WritesOneValidObjectPerEventInOrder) {
    {
        AnalyticsFileSink sink(dir_);
        ASSERT_TRUE(sink.isOpen());
        sink.ReportEvent("Сцена", {{"Главное меню", "Открыто"}});
        sink.ReportEvent("Щелчок по рекламе", {{"Уровень", "3"}, {"Тип", "Баннер"}});
        sink.ReportEvent("Кнопка", {{"Нажата", "quote \" and \\ and \n"}});
        sink.ReportEvent("Кнопка", {});
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);

    const struct {
        const char* event;
        std::vector<std::vector<std::string>> params;
    } expected[] = {
        {"Сцена", {{"Главное меню", "Открыто"}}},
        {"Щелчок по рекламе", {{"Уровень", "3"}, {"Тип", "Баннер"}}},
        {"Кнопка", {{"Нажата", "quote \" and \\ and \n"}}},
        {"Кнопка", {}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto object = nlohmann::json::parse(lines[i]);
        EXPECT_TRUE(object.at("time").is_string());
        EXPECT_EQ(object.at("event"), expected[i].event);
        EXPECT_EQ(object.at("params").get<std::vector<std::vector<std::string>>>(),
                  expected[i].params);
    }
    // Non-ASCII text is written as UTF-8, not as \u escapes.
    EXPECT_NE(lines[0].find("\"event\":\"Сцена\""), std::string::npos);
}

TEST_F(AnalyticsFileSinkTest, AppendsToEarlierRunsAndCutsOffALineACrashCutShort) {
    {
        AnalyticsFileSink sink(dir_);
        sink.ReportEvent("first", {});
    }
    {
        // A crash while writing the second line.
        std::ofstream out(dir_ / AnalyticsFileSink::kFileName, std::ios::app | std::ios::binary);
        out << R"({"time":"2026-05-01T12:0)";
    }
    {
        AnalyticsFileSink sink(dir_);
        sink.ReportEvent("third", {{"k", "v"}});
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "first");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("event"), "third");
    // The player's own data: readable by its owner only.
    EXPECT_EQ(fs::status(dir_ / AnalyticsFileSink::kFileName).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A disk that fills mid-line: the file size limit makes write() stop short, as a full disk
// does, for root too.
TEST_F(AnalyticsFileSinkTest, AShortWriteIsTakenBackToTheLineStart) {
    AnalyticsFileSink sink(dir_);
    sink.ReportEvent("before", {});
    const auto size = fs::file_size(dir_ / AnalyticsFileSink::kFileName);
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = size + 30;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    {
        RecordingLogSink log;
        sink.ReportEvent("lost", {{"key", std::string(200, 'v')}});
        sink.ReportEvent("lost too", {{"key", std::string(200, 'v')}});
        EXPECT_EQ(log.lines().size(), 1u);
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(fs::file_size(dir_ / AnalyticsFileSink::kFileName), size);
    sink.ReportEvent("after", {});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("event"), "after");
}

TEST_F(AnalyticsFileSinkTest, EachEventIsInTheFileAsSoonAsItIsReported) {
    AnalyticsFileSink sink(dir_);
    sink.ReportEvent("one", {});
    EXPECT_EQ(Lines().size(), 1u);
    sink.ReportEvent("two", {});
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(AnalyticsFileSinkTest, AMissingFolderIsLoggedAndEventsAreDropped) {
    RecordingLogSink log;
    AnalyticsFileSink sink(dir_ / "missing");
    EXPECT_FALSE(sink.isOpen());
    sink.ReportEvent("lost", {});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("missing"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(AnalyticsFileSinkTest, ABoundedFileIsRotatedToOneKeptFileBetweenLines) {
    const fs::path kept = dir_ / (std::string(AnalyticsFileSink::kFileName) + ".1");
    constexpr off_t kBound = 400;
    {
        AnalyticsFileSink sink(dir_, kBound);
        for (int i = 0; i < 40; ++i) {
            sink.ReportEvent("event", {{"n", std::to_string(i)}});
        }
    }
    // A later run goes on from the file as it was left.
    AnalyticsFileSink(dir_, kBound).ReportEvent("event", {{"n", "40"}});
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_LE(fs::file_size(dir_ / AnalyticsFileSink::kFileName), static_cast<uintmax_t>(kBound));
    EXPECT_LE(fs::file_size(kept), static_cast<uintmax_t>(kBound));
    std::vector<int> numbers;
    for (const fs::path& p : {kept, dir_ / AnalyticsFileSink::kFileName}) {
        std::ifstream in(p, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        std::stringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            numbers.push_back(
                std::stoi(nlohmann::json::parse(line).at("params").at(0).at(1).get<std::string>()));
        }
    }
    // The two files hold the latest events, in order, none cut.
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), 40);
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    }
}

TEST_F(AnalyticsFileSinkTest, AFileThatCannotBeRotatedStopsGrowingAndSaysSoOnce) {
    fs::create_directories(dir_ / (std::string(AnalyticsFileSink::kFileName) + ".1") / "held");
    RecordingLogSink log;
    AnalyticsFileSink sink(dir_, 300);
    for (int i = 0; i < 30; ++i) {
        sink.ReportEvent("event", {{"n", std::to_string(i)}});
    }
    EXPECT_LE(fs::file_size(dir_ / AnalyticsFileSink::kFileName), 300u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not be moved"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace aq

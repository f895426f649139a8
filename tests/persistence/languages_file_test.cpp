// Checks the shipped table of interface texts, read the way the game reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "persistence/localizator.hpp"
#include "platform/base/log.hpp"
#include "platform/engine/resources.hpp"

namespace aq {
namespace {

// Binary mode keeps carriage returns as they are in the file, so the line ending check sees the
// real bytes. A file that cannot be opened reads as an empty string, which is why the first test
// asserts that the text is not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Walks the string one sequence at a time: the top bits of the lead byte give the length, and each
// following byte must start with the bits 10. For the bytes D0 9F, D0 >> 5 is 6, so the length is
// 2, and 9F >> 6 is 2, so the pair passes.
bool IsValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        // A length of 0 is a byte that cannot start a sequence, such as a stray 80. The second
        // condition refuses a sequence cut off by the end of the string and keeps the inner loop
        // within bounds.
        if (length == 0 || i + length > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

bool IsLowerSnakeCase(const std::string& id) {
    if (id.empty() || id.front() == '_' || id.back() == '_') {
        return false;
    }
    for (const char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// The table and the assets folder are process-wide, so they are reset around each test.
class LanguagesFileTest : public ::testing::Test {
  protected:
    void SetUp() override { Localizator::ResetForTesting(); }
    void TearDown() override {
        Localizator::ResetForTesting();
        SetAssetsDir({});
    }
};

TEST_F(LanguagesFileTest, IsUtf8WithLineFeedEndings) {
    const std::string text = ReadFile(AQ_SOURCE_DIR "/assets/Languages.csv");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last row is lost without a final line feed";
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_TRUE(IsValidUtf8(text));
}

TEST_F(LanguagesFileTest, EveryLanguageHasEveryText) {
    // The sink has to exist before the Localizator is created, because the messages about the
    // table are logged while it loads.
    RecordingLogSink log;
    SetAssetsDir(AQ_SOURCE_DIR "/assets");
    Localizator localizator;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.rfind("Languages:", 0), std::string::npos) << line;
    }

    const std::string text = ReadFile(AQ_SOURCE_DIR "/assets/Languages.csv");
    // Line feeds less the header line. A blank row or a repeated id is skipped when the table is
    // read, which would leave English with fewer entries than this count.
    const auto rows = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
    const Localizator::LanguageTexts* english = Localizator::texts.Find("English");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->size(), rows);

    for (const char* required : {"English", "Russian", "German", "French", "Spanish", "Italian",
                                 "Portuguese", "Ukrainian"}) {
        EXPECT_TRUE(Localizator::texts.Contains(required)) << required;
    }
    const std::string docs = ReadFile(AQ_SOURCE_DIR "/docs/texts.md");
    for (const auto& [id, englishText] : *english) {
        EXPECT_TRUE(IsLowerSnakeCase(id)) << id;
        // The backquotes make the search match a whole id, not a part of a longer one.
        EXPECT_NE(docs.find("`" + id + "`"), std::string::npos) << id << " is not in docs/texts.md";
    }
    for (const auto& [language, entries] : Localizator::texts) {
        // Equal sizes together with the lookup of each English id show that a language has the
        // same ids as English and no extra ones.
        EXPECT_EQ(entries.size(), english->size()) << language;
        for (const auto& [id, englishText] : *english) {
            const std::string* t = entries.Find(id);
            EXPECT_TRUE(t != nullptr && !t->empty()) << language << " lacks " << id;
        }
    }

    // Ukrainian has a column and Japanese has none, so the two lookups cover a direct hit and the
    // fall back to English.
    Localizator::SetSystemLanguage("Ukrainian");
    EXPECT_EQ(Localizator::GetText("level_complete"), "Рівень пройдено!");
    Localizator::SetSystemLanguage("Japanese");
    EXPECT_EQ(Localizator::GetText("level_complete"), "Level complete!");
}

}  // namespace
}  // namespace aq

#include "platform/device/system_language.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace aq {
namespace {

TEST(SystemLanguageTest, NamesLocalesAsThePlatformDoes) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"ru_RU.UTF-8", "Russian"},
        {"uk_UA", "Ukrainian"},
        {"de_DE@euro", "German"},
        {"fr_CA.UTF-8", "French"},
        {"es_MX", "Spanish"},
        {"it", "Italian"},
        {"pt_BR", "Portuguese"},
        {"pt_PT.UTF-8", "Portuguese"},
        {"PT_br", "Portuguese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"he_IL", "Hebrew"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"tlh_KL", "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << "locale '" << c.locale << "'";
    }
}

// Sets the locale variables for one test and restores them afterwards.
class LocaleEnvironment : public ::testing::Test {
  protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            const char* value = std::getenv(kVariables[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    static void Set(const char* variable, const char* value) {
        if (value) {
            setenv(variable, value, 1);
        } else {
            unsetenv(variable);
        }
    }

  private:
    std::optional<std::string> saved_[4];
};

TEST_F(LocaleEnvironment, FirstNonEmptyVariableWins) {
    Set("LANGUAGE", nullptr);
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "German"},
        {nullptr, "ru_RU.UTF-8", "fr_FR.UTF-8", "Russian"},
        {"", "", "fr_FR.UTF-8", "French"},
        {"", nullptr, "", "Unknown"},
        {nullptr, nullptr, nullptr, "Unknown"},
    };
    for (const Case& c : cases) {
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        EXPECT_EQ(DetectSystemLanguage(), c.language) << c.language;
    }
}

TEST_F(LocaleEnvironment, LanguageListComesBeforeTheLocale) {
    Set("LC_ALL", "fr_FR.UTF-8");
    Set("LC_MESSAGES", nullptr);
    Set("LANG", "ru_RU.UTF-8");
    const struct {
        const char* list;
        const char* language;
    } cases[] = {
        {"de_DE:en", "German"},
        {"uk", "Ukrainian"},
        {"tlh::pt_BR:de", "Portuguese"},  // the first entry that names a language
        {"tlh", "French"},                // none does: the locale decides
        {"", "French"},
    };
    for (const auto& c : cases) {
        Set("LANGUAGE", c.list);
        EXPECT_EQ(DetectSystemLanguage(), c.language) << "LANGUAGE=" << c.list;
    }
}

}  // namespace
}  // namespace aq

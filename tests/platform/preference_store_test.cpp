#include "platform/store/preference_store.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/store/memory_preference_store.hpp"

namespace aq {
namespace {

TEST(PreferenceStoreTest, ParsesStoredBooleans) {
    const struct {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        {"True", true},          {"False", false},        {"true", true},
        {"FALSE", false},        {"  tRuE\n", true},      {"\tfalse ", false},
        {"", std::nullopt},      {"yes", std::nullopt},   {"1", std::nullopt},
        {"Truee", std::nullopt}, {"tr ue", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseStoredBool(c.text), c.expected) << "text: '" << c.text << "'";
    }
    EXPECT_EQ(StoredBoolText(true), "True");
    EXPECT_EQ(StoredBoolText(false), "False");
    EXPECT_EQ(ParseStoredBool(StoredBoolText(false)), false);
}

TEST(PreferenceStoreTest, MemoryStoreKeepsOneKindPerKey) {
    MemoryPreferenceStore store;
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 4), 4);
    EXPECT_EQ(store.GetString("a", "dflt"), "dflt");

    store.SetInt("a", 0);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 4), 0);
    EXPECT_EQ(store.GetString("a", "dflt"), "");

    store.SetString("a", "True");
    EXPECT_EQ(store.GetString("a"), "True");
    EXPECT_EQ(store.GetInt("a", 4), 0);
}

TEST(PreferenceStoreTest, PlayerPrefsFallsBackToTheProcessWideMemoryStore) {
    MemoryPreferenceStore mine;
    SetPlayerPrefs(&mine);
    PlayerPrefs().SetInt("only-in-mine", 3);
    EXPECT_EQ(mine.GetInt("only-in-mine"), 3);

    SetPlayerPrefs(nullptr);
    EXPECT_FALSE(PlayerPrefs().HasKey("only-in-mine"));
    PlayerPrefs().SetInt("default-store", 1);
    EXPECT_EQ(PlayerPrefs().GetInt("default-store"), 1);
    EXPECT_FALSE(mine.HasKey("default-store"));
}

}  // namespace
}  // namespace aq

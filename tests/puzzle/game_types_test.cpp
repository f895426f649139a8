#include "puzzle/game_types.hpp"

#include <gtest/gtest.h>

#include "puzzle/game_variables.hpp"

namespace aq {
namespace {

// These texts are event names on the channel and keys in scene data: they must not drift.
TEST(GameTypesTest, MemberNamesAndValues) {
    using E = GameTypes::Events;
    const char* events[] = {
        "UPDATE_QUESTIONS_TEXT",  "UPDATE_STEPS_TEXT",         "UPDATE_LEVELS_NUMBER_TEXT",
        "UPDATE_PERCENTS_TEXT",   "SHOW_QUESTION_AD",          "SHOW_INTERSTITIAL_AD",
        "QUESTION_AD_COMPLETE",   "INTERSTITIAL_AD_COMPLETEC", "LEVEL_COMPLETE",
        "QUESTION_BUTTON_DISABLE"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Name(static_cast<E>(i)), events[i]);
    }
    const char* shapes[] = {"LINE",        "ROUND", "CROSS_DIAGONAL", "CROSS", "CROSS_TWO_PIPES",
                            "THREE_PIPES", "END",   "START",          "EMPTY"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Name(static_cast<GameTypes::PipeType>(i)), shapes[i]);
    }
    const char* blocks[] = {"EMPTY", "PIPE", "TWO_PIPES", "BLOCKED", "NULL"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Name(static_cast<GameTypes::BlockType>(i)), blocks[i]);
    }
    const char* bioms[] = {"Desert", "London", "Mountains", "Paris", "Tokio"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Name(static_cast<GameVariables::Biom>(i)), bioms[i]);
    }
    EXPECT_EQ(Name(static_cast<E>(42)), "");
}

TEST(BiomTableTest, EachNameReadsBackAndTheListNamesThemAll) {
    for (const Named<GameVariables::Biom>& row : kBioms) {
        EXPECT_EQ(ParseBiom(row.name), row.value) << row.name;
    }
    EXPECT_EQ(ParseBiom("tokio"), std::nullopt);  // scene data is exact
    EXPECT_EQ(ParseBiom("tokio", /*anyCase=*/true), GameVariables::Biom::Tokio);
    EXPECT_EQ(ParseBiom("Tokyo", true), std::nullopt);
    EXPECT_EQ(ParseBiom("", true), std::nullopt);
    EXPECT_EQ(BiomNames(), "Desert, London, Mountains, Paris or Tokio");
    EXPECT_EQ(BiomNames("'"), "'Desert', 'London', 'Mountains', 'Paris' or 'Tokio'");
}

}  // namespace
}  // namespace aq

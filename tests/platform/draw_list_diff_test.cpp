#include "platform/draw/draw_list_diff.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace aq {
namespace {

// Stand-ins for the objects that draw: only their addresses are compared.
const GameObject* Object(int id) {
    static char objects[256];
    return reinterpret_cast<const GameObject*>(&objects[id]);
}

// A command of object `id`; `look` stands for everything else it draws with.
DrawCommand Command(int id, int look = 0) {
    DrawCommand c;
    c.object = Object(id);
    c.picture = "p" + std::to_string(look);
    return c;
}

DrawList List(const std::vector<std::pair<int, int>>& commands) {
    DrawList list;
    for (const auto& [id, look] : commands) {
        list.commands.push_back(Command(id, look));
    }
    return list;
}

struct Case {
    const char* name;
    std::vector<std::pair<int, int>> before;
    std::vector<std::pair<int, int>> after;
    std::vector<std::size_t> changedBefore;
    std::vector<std::size_t> changedAfter;
};

TEST(DrawListDiff, OnlyWhatCameWentOrChangedIsReported) {
    const std::vector<Case> cases = {
        {"unchanged", {{1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {2, 0}, {3, 0}}, {}, {}},
        {"one changed in place", {{1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {2, 5}, {3, 0}}, {1}, {1}},
        {"one came in the middle",
         {{1, 0}, {2, 0}, {3, 0}},
         {{1, 0}, {9, 0}, {2, 0}, {3, 0}},
         {},
         {1}},
        {"one went", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{1, 0}, {3, 0}, {4, 0}}, {1}, {}},
        {"one moved to the top",
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
         {{1, 0}, {3, 0}, {4, 0}, {2, 0}},
         {1},
         {3}},
        {"one came and another changed",
         {{1, 0}, {2, 0}, {3, 0}},
         {{1, 7}, {2, 0}, {3, 0}, {8, 0}},
         {0},
         {0, 3}},
        {"all new", {{1, 0}, {2, 0}}, {{5, 0}, {6, 0}, {7, 0}}, {0, 1}, {0, 1, 2}},
        {"from nothing", {}, {{1, 0}}, {}, {0}},
    };
    for (const Case& c : cases) {
        const auto changes = ChangedCommands(List(c.before), List(c.after));
        ASSERT_TRUE(changes) << c.name;
        EXPECT_EQ(changes->before, c.changedBefore) << c.name;
        EXPECT_EQ(changes->after, c.changedAfter) << c.name;
    }
}

TEST(DrawListDiff, TooManyComingOrGoingIsNotLinedUp) {
    DrawList before;
    DrawList after;
    for (int i = 0; i < 10; ++i) {
        before.commands.push_back(Command(i));
        after.commands.push_back(Command(100 + i));
    }
    EXPECT_FALSE(ChangedCommands(before, after, 19));
    EXPECT_TRUE(ChangedCommands(before, after, 20));
}

// What is not reported must be the same commands in the same order on both sides, whatever
// the edits, also where one object draws several commands.
TEST(DrawListDiff, TheUnreportedCommandsAreEqualAndInOrder) {
    std::minstd_rand random(25);
    for (int round = 0; round < 300; ++round) {
        DrawList before;
        const int size = static_cast<int>(random() % 40);
        for (int i = 0; i < size; ++i) {
            // Some objects draw more than one command.
            before.commands.push_back(
                Command(static_cast<int>(random() % 30), static_cast<int>(random() % 3)));
        }
        DrawList after = before;
        const int edits = static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            auto& cs = after.commands;
            const unsigned what = random() % 3;
            const std::size_t at = cs.empty() ? 0 : random() % cs.size();
            if (what == 0 || cs.empty()) {
                cs.insert(cs.begin() + static_cast<std::ptrdiff_t>(at),
                          Command(static_cast<int>(random() % 40)));
            } else if (what == 1) {
                cs.erase(cs.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                cs[at].picture = "changed";
            }
        }
        const auto changes = ChangedCommands(before, after);
        ASSERT_TRUE(changes);
        auto kept = [](const DrawList& list, const std::vector<std::size_t>& changed) {
            std::vector<DrawCommand> out;
            for (std::size_t i = 0; i < list.commands.size(); ++i) {
                if (!std::binary_search(changed.begin(), changed.end(), i)) {
                    out.push_back(list.commands[i]);
                }
            }
            return out;
        };
        ASSERT_EQ(kept(before, changes->before), kept(after, changes->after)) << "round " << round;
    }
}

}  // namespace
}  // namespace aq

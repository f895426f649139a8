/*
 * Checks the totals that the verify command prints, where each pair of level and height counts
 * once.
 */
#include <gtest/gtest.h>

#include "cli_runner.hpp"

namespace aq {
namespace {

using testing_cli::RunCli;

TEST(VerifyCommandTest, CountsEveryLevelAndHeight) {
    const auto r = RunCli({"verify", "--from", "1", "--to", "400", "--heights", "3,5,...,11,27"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The list stands for 3, 5, 7, 9, 11 and 27, so 400 levels times 6 heights gives 2400.
    EXPECT_EQ(r.out, "2400 passed, 0 failed\n");
}

TEST(VerifyCommandTest, DefaultsToOneHeight) {
    const auto r = RunCli({"verify", "--from", "3000"});
    EXPECT_EQ(r.exitCode, 0);
    // Without --to the run ends at level 3048, and both ends count: 3048 - 3000 + 1 = 49.
    EXPECT_EQ(r.out, "49 passed, 0 failed\n");
}

}  // namespace
}  // namespace aq

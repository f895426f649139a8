#pragma once
// The subcommands of aqueduct-cli. Each takes the arguments after its name, writes its result
// to `out` and returns the exit code; bad arguments throw UsageError.

#include <ostream>
#include <string>
#include <vector>

namespace aq::cli {

// Rows shown by `level` without --height (the field of a 540 x 1080 window is about this tall).
inline constexpr int32_t kDefaultHeight = 15;

int RunCarve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunLevel(const std::vector<std::string>& args, std::ostream& out);
int RunVerify(const std::vector<std::string>& args, std::ostream& out);
void PrintHelp(std::ostream& out);

}  // namespace aq::cli

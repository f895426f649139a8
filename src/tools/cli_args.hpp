#pragma once
// The values aqueduct-cli's commands take, over the splitter the game shares
// (platform/device/command_line.hpp). Every malformed argument throws UsageError with a
// one-line message; main turns it into exit code 2.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/device/command_line.hpp"

namespace aq::cli {

using aq::UsageError;

// The largest field side the tools build; far beyond any level, small enough to stay quick.
inline constexpr int32_t kMaxFieldSize = 999;
inline constexpr int32_t kMaxLevel = 3048;

// A whole decimal number that fits 32 bits.
int32_t ParseInt(std::string_view text, std::string_view what);
// An odd field side from 3 to kMaxFieldSize.
int32_t ParseFieldSize(std::string_view text, std::string_view what);
// A level number from 1 to kMaxLevel.
int32_t ParseLevel(std::string_view text, std::string_view what);
// The longest list of numbers taken, after expansion: more draws than a carve of the largest
// field can use (one for the start, then at most one per cell).
inline constexpr std::size_t kMaxListLength =
    static_cast<std::size_t>(kMaxFieldSize) * kMaxFieldSize + 1;

// Comma-separated numbers; "a,b,...,z" stands for a, b and every further step of b - a up to
// and including z. At most kMaxListLength numbers in all.
std::vector<int32_t> ParseIntList(std::string_view text, std::string_view what);

}  // namespace aq::cli

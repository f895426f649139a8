#pragma once
// Bounds on text that comes from files: a label's text is cut before layout, so a huge text
// can neither stall line wrapping nor reach the font renderer, and a message quotes at most a
// few words of a bad value.

#include <cstddef>
#include <string>
#include <string_view>

namespace aq {

// The longest text a label draws; the longest shipped text is about a tenth of it.
inline constexpr std::size_t kMaxLabelTextBytes = 4096;
// The longest value a message quotes.
inline constexpr std::size_t kMaxQuotedBytes = 40;

// `text` unchanged when it has at most `maxBytes` bytes; otherwise its first characters (never
// splitting one) followed by an ellipsis.
std::string CutText(std::string_view text, std::size_t maxBytes);

}  // namespace aq

/*
 * Turns argument text into checked numbers. ParseInt does the conversion for the other parsers,
 * which add their own range or list rules, and each takes `what`, the name to put in the error
 * message. ParseIntList also expands "..." ranges, with limits tested before the numbers are
 * stored.
 */
#include "tools/cli_args.hpp"

#include <charconv>

namespace aq::cli {
namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

int32_t ParseInt(std::string_view text, std::string_view what) {
    int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus but no leading plus, so the plus is stepped over. A lone "+"
    // leaves no digits and fails below.
    if (!text.empty() && *first == '+') {
        ++first;
    }
    const auto [end, ec] = std::from_chars(first, last, value);
    // The end check refuses trailing text: "12x" stops at the x, short of last.
    if (text.empty() || ec != std::errc() || end != last) {
        throw UsageError(std::string(what) + " must be a whole number, got " + Quoted(text));
    }
    return value;
}

int32_t ParseFieldSize(std::string_view text, std::string_view what) {
    const int32_t value = ParseInt(text, what);
    if (value < 3 || value % 2 == 0 || value > kMaxFieldSize) {
        throw UsageError(std::string(what) + " must be an odd number from 3 to " +
                         std::to_string(kMaxFieldSize) + ", got " + std::to_string(value));
    }
    return value;
}

int32_t ParseLevel(std::string_view text, std::string_view what) {
    const int32_t value = ParseInt(text, what);
    if (value < 1 || value > kMaxLevel) {
        throw UsageError(std::string(what) + " must be a level from 1 to " +
                         std::to_string(kMaxLevel) + ", got " + std::to_string(value));
    }
    return value;
}

// Splits at commas first, because a "..." needs to see the item after it. For "3,5,...,41", a is
// 3, b is 5 and z is 41; the step is 2, so (41 - 5) / 2 = 18 numbers are added to the two already
// stored, 20 in all.
std::vector<int32_t> ParseIntList(std::string_view text, std::string_view what) {
    std::vector<std::string_view> items;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        items.push_back(text.substr(from, comma == std::string_view::npos ? comma : comma - from));
        if (comma == std::string_view::npos) {
            break;
        }
        from = comma + 1;
    }
    const auto tooLong = [what] {
        return UsageError(std::string(what) + ": the list has more than " +
                          std::to_string(kMaxListLength) + " numbers");
    };
    std::vector<int32_t> values;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] != "...") {
            if (values.size() >= kMaxListLength) {
                throw tooLong();
            }
            values.push_back(ParseInt(items[i], what));
            continue;
        }
        if (values.size() < 2 || i + 1 >= items.size() || items[i + 1] == "...") {
            throw UsageError(std::string(what) +
                             ": \"...\" needs two numbers before it and one after");
        }
        // 64 bits, since the difference of two 32-bit numbers may not fit in 32.
        const int64_t a = values[values.size() - 2];
        const int64_t b = values.back();
        const int64_t z = ParseInt(items[i + 1], what);
        const int64_t step = b - a;
        // The zero test comes first to keep the divisions valid. A quotient below 1 means z equals
        // b or lies the wrong way: "9,7,...,1" passes with 3, "1,3,...,3" fails with 0.
        if (step == 0 || (z - b) % step != 0 || (z - b) / step < 1) {
            throw UsageError(std::string(what) + ": " + std::to_string(z) +
                             " is not reached from " + std::to_string(a) + ", " +
                             std::to_string(b) + " in steps of " + std::to_string(step));
        }
        if ((z - b) / step > 100000) {
            throw UsageError(std::string(what) + ": the range is too long");
        }
        if (values.size() + static_cast<std::size_t>((z - b) / step) > kMaxListLength) {
            throw tooLong();
        }
        // The comparison follows the sign of the step, so falling ranges work too. The
        // divisibility test above makes the last v exactly z.
        for (int64_t v = b + step; step > 0 ? v <= z : v >= z; v += step) {
            values.push_back(static_cast<int32_t>(v));
        }
        ++i;  // z is already in
    }
    return values;
}

}  // namespace aq::cli

/*
 * Tests a key by taking it apart against the names and prefixes, and lists keys by building them
 * from the same fields.
 */
#include "platform/store/stored_keys.hpp"

namespace aq {

bool StoredKeys::Knows(std::string_view key) const {
    for (const std::string& name : names) {
        if (key == name) {
            return true;
        }
    }
    for (const std::string& prefix : numberedPrefixes) {
        if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) {
            // A later prefix may still fit: with "a" and "ab", "ab3" fails on "a" but matches
            // "ab".
            continue;
        }
        const std::string_view digits = key.substr(prefix.size());
        // The length test above leaves at least one character here; nine digits fit a 32-bit long.
        if (digits.size() > 9 || digits[0] == '0') {
            continue;
        }
        long number = 0;
        bool allDigits = true;
        for (char c : digits) {
            allDigits = allDigits && c >= '0' && c <= '9';
            number = number * 10 + (c - '0');
        }
        if (allDigits && number >= 1 && number <= maxNumber) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> StoredKeys::All() const {
    std::vector<std::string> all = names;
    for (const std::string& prefix : numberedPrefixes) {
        // A maxNumber of 0 adds nothing.
        for (int n = 1; n <= maxNumber; ++n) {
            all.push_back(prefix + std::to_string(n));
        }
    }
    return all;
}

}  // namespace aq

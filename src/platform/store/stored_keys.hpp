#pragma once
// The keys a game keeps in its preference store, as the store needs to know them when it reads
// what is left of a damaged file: fixed names, and names made of a prefix and a number from 1
// up (a level's record). The game fills it in; the store layer knows no key of its own.

#include <string>
#include <string_view>
#include <vector>

namespace aq {

struct StoredKeys {
    std::vector<std::string> names;
    std::vector<std::string> numberedPrefixes;
    int maxNumber = 0;

    // A fixed name, or a prefix followed by the decimal digits (no sign, no leading zero) of
    // a number from 1 to maxNumber.
    bool Knows(std::string_view key) const;
    // Every key Knows, in no particular order.
    std::vector<std::string> All() const;
};

}  // namespace aq

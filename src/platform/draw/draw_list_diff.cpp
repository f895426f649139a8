#include "platform/draw/draw_list_diff.hpp"

#include <algorithm>

namespace aq {
namespace {

bool SameSource(const DrawCommand& a, const DrawCommand& b) {
    return a.object == b.object && a.kind == b.kind;
}

}  // namespace

std::optional<DrawListChanges> ChangedCommands(const DrawList& before, const DrawList& after,
                                               std::size_t most) {
    const auto& a = before.commands;
    const auto& b = after.commands;
    // The common head and tail need no search.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && SameSource(a[head], b[head])) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           SameSource(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) {
        ++tail;
    }
    const auto n = static_cast<long>(a.size() - head - tail);
    const auto m = static_cast<long>(b.size() - head - tail);
    const long limit = std::min(n + m, static_cast<long>(most));

    // Myers' greedy search over the middle: v[k] is the furthest x reached on diagonal
    // k = x - y with d steps that are not pairs; each d's v is kept to trace the path back.
    const long offset = limit + 1;
    std::vector<long> v(static_cast<std::size_t>(2 * limit + 3), 0);
    std::vector<std::vector<long>> trace;
    auto at = [&](std::vector<long>& row, long k) -> long& {
        return row[static_cast<std::size_t>(k + offset)];
    };
    auto same = [&](long x, long y) {
        return SameSource(a[head + static_cast<std::size_t>(x)],
                          b[head + static_cast<std::size_t>(y)]);
    };
    long steps = -1;
    for (long d = 0; d <= limit && steps < 0; ++d) {
        trace.push_back(v);
        for (long k = -d; k <= d; k += 2) {
            long x = (k == -d || (k != d && at(v, k - 1) < at(v, k + 1))) ? at(v, k + 1)
                                                                          : at(v, k - 1) + 1;
            long y = x - k;
            while (x < n && y < m && same(x, y)) {
                ++x;
                ++y;
            }
            at(v, k) = x;
            if (x >= n && y >= m) {
                steps = d;
                break;
            }
        }
    }
    if (steps < 0) {
        return std::nullopt;
    }

    DrawListChanges changes;
    auto pair = [&](std::size_t i, std::size_t j) {
        if (!(a[i] == b[j])) {
            changes.before.push_back(i);
            changes.after.push_back(j);
        }
    };
    for (std::size_t i = 0; i < head; ++i) {
        pair(i, i);
    }
    for (std::size_t t = 0; t < tail; ++t) {
        pair(a.size() - 1 - t, b.size() - 1 - t);
    }
    long x = n;
    long y = m;
    for (long d = steps; d >= 0; --d) {
        std::vector<long>& row = trace[static_cast<std::size_t>(d)];
        const long k = x - y;
        long px = 0;
        long py = 0;
        bool down = false;  // the step was a command of `after` alone
        if (d > 0) {
            down = k == -d || (k != d && at(row, k - 1) < at(row, k + 1));
            const long pk = down ? k + 1 : k - 1;
            px = at(row, pk);
            py = px - pk;
        }
        // The pairs of the diagonal run that ended the step, then the unpaired command.
        const long runStart = d > 0 ? (down ? px : px + 1) : 0;
        while (x > runStart) {
            --x;
            --y;
            pair(head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y));
        }
        if (d > 0) {
            if (down) {
                changes.after.push_back(head + static_cast<std::size_t>(py));
            } else {
                changes.before.push_back(head + static_cast<std::size_t>(px));
            }
            x = px;
            y = py;
        }
    }
    std::sort(changes.before.begin(), changes.before.end());
    std::sort(changes.after.begin(), changes.after.end());
    return changes;
}

}  // namespace aq

#pragma once
// What changed between two frames' draw lists, command by command. The commands are lined up
// by what draws them (the same object and kind, in order: a shortest edit script, so that a
// command coming, going or moving to the top leaves the others paired); a command left
// unpaired, or paired with one that differs, is a change. A pixel that no changed command
// touches, in either list, sees equal commands in the same order in both, so it is unchanged.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/draw/draw_list.hpp"

namespace aq {

struct DrawListChanges {
    std::vector<std::size_t> before;  // commands of the earlier list gone or changed
    std::vector<std::size_t> after;   // commands of the later list new or changed
};

// The changes from `before` to `after`; none when more than `most` commands came or went
// (then lining them up costs more than it saves).
std::optional<DrawListChanges> ChangedCommands(const DrawList& before, const DrawList& after,
                                               std::size_t most = 64);

}  // namespace aq

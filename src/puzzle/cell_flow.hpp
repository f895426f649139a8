#pragma once
// What the water check needs of one cell, in whole numbers: which of its pipes water coming in
// from each side meets and, in the common cell, where that pipe leads on; where each pipe's
// joints lead in any other cell. PipeBlock recomputes it whenever its pipes change, so the flood
// reads no float to find its way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/math.hpp"
#include "puzzle/pipe.hpp"

namespace aq {

// One pipe's links, for a cell that is not regular (see CellFlow): each link is one entry of the
// pipe's neighbour map (Pipe::ConnectionCoordinates), already rounded to cell indices.
// No member initialisers: every block carries four of these, mostly unused, and making a block
// must stay cheap. `PipeFlow{}` zeroes it.
struct PipeFlow {
    static constexpr std::size_t kMaxLinks = Pipe::kMaxJoints;

    int32_t cellX;  // the pipe's position rounded: the cell whose shape it counts
    int32_t cellY;
    std::array<int32_t, kMaxLinks> toX;  // the cell each link opens onto
    std::array<int32_t, kMaxLinks> toY;
    // Per link: the joint it carries (its index in the pipe's list) in the low two bits, and
    // above them its direction's index into kDirections plus one (0 when it is no unit
    // direction). Packed, to keep the block an odd number of cache lines (see PipeBlock).
    std::array<uint8_t, kMaxLinks> link;
    uint8_t links;
    bool oddJoints;  // a joint that is no unit direction

    int Joint(std::size_t k) const { return link[k] & 3; }
    int Code(std::size_t k) const { return (link[k] >> 2) - 1; }
    bool operator==(const PipeFlow&) const = default;
};

struct CellFlow {
    static constexpr std::size_t kMaxPipes = 4;

    // What water moving along kDirections[c] meets on entering the cell: lane c of `routes`, the
    // 16 bits from bit 16 * c.
    // Plain cells: the codes of the other joints of the pipe met, two bits each, and their
    // count, 0 to 3. The first in list order is at bit 0 and the others follow last first: the
    // order in which the water check takes the first and stacks the rest.
    static constexpr unsigned kCodesShift = 0;
    static constexpr unsigned kOnwardShift = 6;
    static constexpr unsigned kMeets = 1u << 8;  // a pipe opens toward the water ...
    static constexpr unsigned kPipeShift = 9;    // ... and these two bits say which (the first)
    static constexpr unsigned kNotPlain = 1u << 15;
    // A plain cell is regular and its pipes share no side, so that water entering by a side meets
    // the one pipe that has it, and water going back out by that side meets the pipe it came
    // from. Only there do the onward fields hold; the other cells set kNotPlain in every lane.
    uint64_t routes = 0;
    // At most two pipes, each of distinct unit joints, all standing on the whole-number point
    // (atX, atY) (or no pipe): their joint lists then say everything and `pipeFlows` is unused.
    bool regular = true;
    bool oddJoints = false;  // some pipe has a joint that is no unit direction
    uint8_t count = 0;       // pipes
    int32_t atX = 0;
    int32_t atY = 0;
    // For a cell that is not regular, pipe k's links (only the first `count` are set).
    std::array<PipeFlow, kMaxPipes> pipeFlows;

    // The summary of these pipes (at most kMaxPipes), from scratch.
    static CellFlow Of(std::span<const Pipe> pipes) {
        CellFlow flow;
        flow.Assign(pipes);
        return flow;
    }
    // Makes this the summary of `pipes`, in place.
    void Assign(std::span<const Pipe> pipes);

    // Lane `code` of routes.
    unsigned Route(int code) const {
        return static_cast<unsigned>(routes >> (16 * code)) & 0xffffu;
    }
    // (atX, atY) as one number, to compare with Place(x, y).
    uint64_t Place() const { return Place(atX, atY); }
    static constexpr uint64_t Place(int32_t x, int32_t y) {
        return uint64_t{static_cast<uint32_t>(x)} | uint64_t{static_cast<uint32_t>(y)} << 32;
    }
    // The first pipe that water moving along kDirections[code] meets on entering this cell,
    // -1 for none.
    int FirstFacing(int code) const {
        const unsigned lane = Route(code);
        return (lane & kMeets) != 0 ? static_cast<int>((lane >> kPipeShift) & 3u) : -1;
    }

    // The first pipe with a joint whose JointKey is `key`, for water along a direction that is no
    // unit vector; -1 for none. `pipes` are the pipes this summary describes.
    int FirstWithJoint(std::span<const Pipe> pipes, uint64_t key) const;

    // Equal when everything that is set is equal (the unused pipe entries are left unset).
    friend bool operator==(const CellFlow& a, const CellFlow& b);
};

// A vector's components read as integers, for float equality without float compares: equal
// vectors (0 and -0 alike) give equal keys. A NaN component gives kNoJointKey, which matches
// nothing.
inline constexpr uint64_t kNoJointKey = ~uint64_t{0};
constexpr uint64_t JointKey(Vector2 v) {
    bool nan = false;
    const auto part = [&nan](float f) {
        // The builtin behind std::bit_cast: the browser build's standard library has no
        // std::bit_cast, and both compilers here have the builtin.
        const uint32_t b = __builtin_bit_cast(uint32_t, f);
        nan = nan || (b & 0x7fffffffu) > 0x7f800000u;
        return (b & 0x7fffffffu) == 0 ? 0u : b;
    };
    const uint64_t key = uint64_t{part(v.x)} | uint64_t{part(v.y)} << 32;
    return nan ? kNoJointKey : key;
}
// The key of -v from the key of v.
constexpr uint64_t OppositeKey(uint64_t key) {
    if (key == kNoJointKey) {
        return key;
    }
    const auto flip = [](uint32_t half) { return half == 0 ? 0u : half ^ 0x80000000u; };
    return uint64_t{flip(static_cast<uint32_t>(key))} |
           uint64_t{flip(static_cast<uint32_t>(key >> 32))} << 32;
}

}  // namespace aq

#include "puzzle/cell_flow.hpp"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "puzzle/ext_vectror2.hpp"

namespace aq {
namespace {

// v as an int32 when it is exactly a whole number in range.
bool WholeNumber(float v, int32_t& out) {
    if (!(std::fabs(v) < 2147483648.0f)) {
        return false;
    }
    const auto t = static_cast<int32_t>(v);
    if (static_cast<float>(t) != v) {
        return false;
    }
    out = t;
    return true;
}

PipeFlow LinksOf(const Pipe& pipe) {
    PipeFlow flow{};
    flow.cellX = ExtVectror2::intX(pipe.position);
    flow.cellY = ExtVectror2::intY(pipe.position);
    for (const Vector2& joint : pipe.jointDirection) {
        flow.oddJoints = flow.oddJoints || UnitDirectionIndex(joint) < 0;
    }
    for (const Connection& c : pipe.ConnectionCoordinates()) {
        const std::size_t k = flow.links++;
        flow.toX[k] = ExtVectror2::intX(c.cell);
        flow.toY[k] = ExtVectror2::intY(c.cell);
        flow.link[k] = static_cast<uint8_t>((UnitDirectionIndex(c.direction) + 1) << 2 | c.joint);
    }
    return flow;
}

// The lanes of CellFlow::routes for one pipe of n distinct unit joints with these codes (two
// bits each, list order), as pipe 0 of a plain cell: water comes in by the side of joint k and
// goes on by the others.
constexpr uint64_t PipeRoutes(unsigned codes, unsigned n) {
    uint64_t routes = 0;
    for (unsigned k = 0; k < n; ++k) {
        unsigned onward[3] = {};  // the other joints' codes in list order
        unsigned count = 0;
        for (unsigned j = 0; j < n; ++j) {
            if (j != k) {
                onward[count++] = (codes >> (2 * j)) & 3u;
            }
        }
        // The first, then the rest last first, as the water check takes them.
        unsigned packed = onward[0];
        for (unsigned j = 1; j < count; ++j) {
            packed |= onward[j] << (2 * (count - j));
        }
        const unsigned lane =
            CellFlow::kMeets | count << CellFlow::kOnwardShift | packed << CellFlow::kCodesShift;
        // Water entering by the side of joint k moves the opposite way.
        const unsigned side = (codes >> (2 * k)) & 3u;
        routes |= uint64_t{lane} << (16 * ((side + 2) & 3u));
    }
    return routes;
}

// PipeRoutes for every joint list of 0 to 4 distinct codes, at kFirstRoute[n] + codes: a look-up
// keeps the summary cheap, as the generator re-summarises a cell on every joint it adds.
constexpr std::array<unsigned, 5> kFirstRoute = {0, 1, 5, 21, 85};
constexpr auto kPipeRoutes = [] {
    std::array<uint64_t, 341> table{};
    for (unsigned n = 0; n <= 4; ++n) {
        for (unsigned codes = 0; codes < (1u << (2 * n)); ++codes) {
            table[kFirstRoute[n] + codes] = PipeRoutes(codes, n);
        }
    }
    return table;
}();
// A bend up (code 2), then right (code 1): water moving down goes on right, water moving left
// goes on up.
static_assert(PipeRoutes(0b0110, 2) ==
              (uint64_t{CellFlow::kMeets | 1u << CellFlow::kOnwardShift | 1u} |
               uint64_t{CellFlow::kMeets | 1u << CellFlow::kOnwardShift | 2u} << 48));

constexpr uint64_t kEveryMeets = uint64_t{CellFlow::kMeets} * 0x0001000100010001u;

// The lanes of any cell from its sides (nibble k: pipe k's sides): only the first pipe met.
uint64_t FirstFacingRoutes(unsigned facing) {
    uint64_t routes = 0;
    for (unsigned code = 0; code < 4; ++code) {
        const unsigned m = facing & (0x1111u << ((code + 2) & 3u));
        unsigned lane = CellFlow::kNotPlain;
        if (m != 0) {
            lane |= CellFlow::kMeets | static_cast<unsigned>(std::countr_zero(m) >> 2)
                                           << CellFlow::kPipeShift;
        }
        routes |= uint64_t{lane} << (16 * code);
    }
    return routes;
}

}  // namespace

void CellFlow::Assign(std::span<const Pipe> pipes) {
    if (pipes.size() > kMaxPipes) {
        throw std::length_error("a cell holds at most 4 pipes");
    }
    regular = pipes.size() <= 2;
    oddJoints = false;
    count = static_cast<uint8_t>(pipes.size());
    atX = 0;
    atY = 0;
    unsigned facing = 0;
    unsigned allSides = 0;
    bool apart = true;  // no side in two pipes
    uint64_t plain = 0;
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        const Pipe& pipe = pipes[k];
        const JointList& joints = pipe.jointDirection;
        // A list of distinct unit joints already keeps their sides as bits.
        unsigned sides = joints.mask();
        if (!joints.unitJoints()) {
            for (const Vector2& joint : joints) {
                const int d = UnitDirectionIndex(joint);
                if (d >= 0) {
                    sides |= 1u << d;
                } else {
                    oddJoints = true;
                }
            }
        }
        facing |= sides << (4 * k);
        apart = apart && (allSides & sides) == 0;
        allSides |= sides;
        int32_t x = 0;
        int32_t y = 0;
        const bool whole = WholeNumber(pipe.position.x, x) && WholeNumber(pipe.position.y, y);
        if (k == 0) {
            atX = x;
            atY = y;
        }
        regular = regular && whole && joints.unitJoints() && x == atX && y == atY;
        if (regular) {
            const uint64_t lanes = kPipeRoutes[kFirstRoute[joints.size()] + joints.codes()];
            // Pipe 1: the pipe field of every lane it fills says 1.
            plain |= k == 0 ? lanes : lanes | (lanes & kEveryMeets) / kMeets << kPipeShift;
        }
    }
    if (regular && apart) {
        routes = plain;
        return;
    }
    routes = FirstFacingRoutes(facing);
    if (regular) {
        return;
    }
    atX = 0;
    atY = 0;
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        pipeFlows[k] = LinksOf(pipes[k]);
    }
}

int CellFlow::FirstWithJoint(std::span<const Pipe> pipes, uint64_t key) const {
    if (key == kNoJointKey || !oddJoints) {
        return -1;
    }
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        if (!pipeFlows[k].oddJoints) {
            continue;
        }
        for (const Vector2& joint : pipes[k].jointDirection) {
            if (JointKey(joint) == key) {
                return static_cast<int>(k);
            }
        }
    }
    return -1;
}

bool operator==(const CellFlow& a, const CellFlow& b) {
    if (a.routes != b.routes || a.regular != b.regular || a.oddJoints != b.oddJoints ||
        a.count != b.count || a.atX != b.atX || a.atY != b.atY) {
        return false;
    }
    if (a.regular) {
        return true;
    }
    for (std::size_t k = 0; k < a.count; ++k) {
        if (!(a.pipeFlows[k] == b.pipeFlows[k])) {
            return false;
        }
    }
    return true;
}

}  // namespace aq

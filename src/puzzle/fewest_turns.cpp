#include "puzzle/fewest_turns.hpp"

#include <algorithm>
#include <array>

namespace aq {
namespace {

// A joint as a bit: up, right, down, left (clockwise order, so a quarter turn is a rotation).
uint32_t JointBit(Vector2 d) {
    if (d.y > 0.5f) {
        return 1u;
    }
    if (d.x > 0.5f) {
        return 2u;
    }
    if (d.y < -0.5f) {
        return 4u;
    }
    return d.x < -0.5f ? 8u : 0u;
}

uint32_t TurnClockwise(uint32_t mask, int32_t quarters) {
    for (int32_t i = 0; i < quarters; ++i) {
        mask = ((mask << 1) | (mask >> 3)) & 0xFu;
    }
    return mask;
}

// Each pipe's openings, sorted, so that two cells compare pipe by pipe whatever their order.
using Openings = std::array<uint32_t, PipeBlock::kMaxPipes>;

Openings OpeningsOf(const PipeBlock& block, int32_t quarters) {
    Openings out{};
    std::size_t n = 0;
    for (const Pipe& pipe : block.pipesList) {
        uint32_t mask = 0;
        for (const Vector2& joint : pipe.jointDirection) {
            mask |= JointBit(joint);
        }
        out[n++] = TurnClockwise(mask, quarters);
    }
    // An insertion sort of at most kMaxPipes entries (GCC 12 sees std::sort's inlined loops
    // run past so short an array and warns).
    for (std::size_t i = 1; i < n && i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j] < out[j - 1]; --j) {
            std::swap(out[j], out[j - 1]);
        }
    }
    return out;
}

}  // namespace

int32_t QuarterTurnPeriod(const PipeBlock& block) {
    const Openings now = OpeningsOf(block, 0);
    for (const int32_t period : {1, 2}) {
        if (OpeningsOf(block, period) == now) {
            return period;
        }
    }
    return 4;
}

int32_t FewestTurnsBack(int32_t rotatedAngle, int32_t period) {
    if (period <= 0) {
        return 0;
    }
    // Clockwise quarter turns past the solution; each tap adds one more.
    const int32_t past = ((-rotatedAngle / 90) % 4 + 4) % 4;
    return (period - past % period) % period;
}

}  // namespace aq

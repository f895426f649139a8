#include "puzzle/cell_flow.hpp"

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

}  // namespace

void CellFlow::Assign(std::span<const Pipe> pipes) {
    if (pipes.size() > kMaxPipes) {
        throw std::length_error("a cell holds at most 4 pipes");
    }
    facing = 0;
    codes = 0;
    regular = pipes.size() <= 2;
    oddJoints = false;
    count = static_cast<uint8_t>(pipes.size());
    atX = 0;
    atY = 0;
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        const Pipe& pipe = pipes[k];
        // A list of distinct unit joints already keeps their sides as bits.
        unsigned sides = pipe.jointDirection.mask();
        if (!pipe.jointDirection.unitJoints()) {
            for (const Vector2& joint : pipe.jointDirection) {
                const int d = UnitDirectionIndex(joint);
                if (d >= 0) {
                    sides |= 1u << d;
                } else {
                    oddJoints = true;
                }
            }
        }
        facing = static_cast<uint16_t>(facing | sides << (4 * k));
        int32_t x = 0;
        int32_t y = 0;
        const bool whole = WholeNumber(pipe.position.x, x) && WholeNumber(pipe.position.y, y);
        if (k == 0) {
            atX = x;
            atY = y;
        }
        regular = regular && whole && pipe.jointDirection.unitJoints() && x == atX && y == atY;
        if (k < 2) {
            codes = static_cast<uint16_t>(codes | pipe.jointDirection.codes() << (8 * k));
        }
    }
    if (regular) {
        return;
    }
    codes = 0;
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
    if (a.facing != b.facing || a.codes != b.codes || a.regular != b.regular ||
        a.oddJoints != b.oddJoints || a.count != b.count || a.atX != b.atX || a.atY != b.atY) {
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

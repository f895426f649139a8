#include "puzzle/pipe_block.hpp"

#include <cmath>
#include <cstdlib>

namespace aq {
namespace {

// Truncation toward zero; values that fit no int (never for unit joints) give a value that
// matches no rule rather than undefined behaviour.
int32_t Truncate(float v) {
    if (!(std::fabs(v) < 2147483648.0f)) {
        return 1 << 30;
    }
    return static_cast<int32_t>(v);
}

}  // namespace

const Pipe& PipeBlock::AddPipe(const Pipe& pipe) {
    const Pipe& added = pipesList.items_.push_back(pipe);
    Summarise();
    return added;
}

void PipeBlock::AddJoint(std::size_t pipe, Vector2 direction) {
    pipesList.items_[pipe].AddJoint(direction);
    Summarise();
}

void PipeBlock::RotatePipes(int32_t angle) {
    for (Pipe& pipe : pipesList.items_) {
        pipe.Rotate(angle);
    }
    Summarise();
}

void PipeBlock::ClearPipes() {
    pipesList.items_.clear();
    Summarise();
}

void PipeBlock::DefinePipeType() {
    using T = GameTypes::PipeType;
    switch (pipesList.size()) {
        case 0:
            pipeType = T::EMPTY;
            return;
        case 1: {
            const Pipe::JointList& joints = pipesList[0].jointDirection;
            switch (joints.size()) {
                case 1:
                    pipeType = T::END;
                    return;
                case 2: {
                    const int32_t d = Truncate(Vector2::Dot(joints[0], joints[1]));
                    const int32_t s = Truncate(Vector2::Distance(joints[0], joints[1]));
                    if (std::abs(d) == 1 && s != 0) {
                        pipeType = T::LINE;
                    } else if (d == 1 && s == 0) {
                        pipeType = T::START;
                    } else if (d == 0 && s != 0) {
                        pipeType = T::ROUND;
                    }
                    return;
                }
                case 3:
                    pipeType = T::THREE_PIPES;
                    return;
                case 4:
                    pipeType = T::CROSS;
                    return;
                default:
                    return;
            }
        }
        case 2: {
            // Only the first pipe decides; a first pipe with fewer than two joints cannot be
            // classified and keeps the shape as it was.
            const Pipe::JointList& joints = pipesList[0].jointDirection;
            if (joints.size() < 2) {
                return;
            }
            const int32_t d = Truncate(Vector2::Dot(joints[0], joints[1]));
            if (std::abs(d) == 1) {
                pipeType = T::CROSS_TWO_PIPES;
            } else if (d == 0) {
                pipeType = T::CROSS_DIAGONAL;
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace aq

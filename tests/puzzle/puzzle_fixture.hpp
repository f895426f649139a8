#pragma once
// Small helpers shared by the puzzle tests: readable directions, printing, and hand-built fields.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/base/math.hpp"
#include "puzzle/field_arr.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/pipe_block.hpp"
#include "puzzle/pipe_hole.hpp"

namespace aq {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const PipeHole& h, std::ostream* os) {
    *os << "hole at ";
    PrintTo(h.position, os);
    *os << " toward ";
    PrintTo(h.direction, os);
}

namespace fixture {

inline constexpr Vector2 U{0.0f, 1.0f};
inline constexpr Vector2 D{0.0f, -1.0f};
inline constexpr Vector2 L{-1.0f, 0.0f};
inline constexpr Vector2 R{1.0f, 0.0f};

using Joints = std::vector<Vector2>;

inline Vector2 Cell(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

inline Joints JointsOf(const Pipe& pipe) {
    return Joints(pipe.jointDirection.begin(), pipe.jointDirection.end());
}

// The joints of every pipe of a cell, in list order.
inline std::vector<Joints> PipesOf(const PipeBlock& block) {
    std::vector<Joints> pipes;
    for (const Pipe& pipe : block.pipesList) {
        pipes.push_back(JointsOf(pipe));
    }
    return pipes;
}

struct CellPipes {
    int x;
    int y;
    std::vector<Joints> pipes;
};

// A w x h field of empty cells with the given pipes; every cell's shape is defined.
inline FieldArr MakeField(int w, int h, const std::vector<CellPipes>& cells) {
    FieldArr field;
    field.Reserve(static_cast<std::size_t>(w) * h);
    for (int x = 0; x < w; ++x) {
        field.AddColumn(x);
        for (int y = 0; y < h; ++y) {
            field.Add(x, y, Cell(x, y), GameTypes::BlockType::EMPTY);
        }
    }
    for (const CellPipes& cell : cells) {
        PipeBlock& block = field[cell.x][cell.y];
        for (const Joints& joints : cell.pipes) {
            Pipe pipe;
            pipe.init(Cell(cell.x, cell.y));
            for (Vector2 j : joints) {
                pipe.AddJoint(j);
            }
            block.AddPipe(pipe);
        }
    }
    for (PipeBlock& block : field) {
        block.DefinePipeType();
    }
    return field;
}

}  // namespace fixture
}  // namespace aq

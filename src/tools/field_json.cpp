/*
 * Writes a level and its field as one line of JSON, streamed piece by piece with no tree in
 * memory. The level supplies the start, ends and hint order and the field supplies the cells, so
 * both must come from the same build, with shapes already defined.
 */
#include "puzzle/ext_vectror2.hpp"
#include "tools/field_output.hpp"

namespace aq::cli {
namespace {

void WritePoint(std::ostream& out, Vector2 v) {
    out << '[' << ExtVectror2::intX(v) << ',' << ExtVectror2::intY(v) << ']';
}

}  // namespace

void WriteFieldJson(std::ostream& out, const CreateLevel& level, const FieldArr& field) {
    out << "{\"width\":" << level.fieldWidth << ",\"height\":" << level.fieldHeight
        << ",\"start\":";
    WritePoint(out, level.startPos);
    out << ",\"ends\":" << level.ends << ",\"hintOrder\":[";
    for (std::size_t i = 0; i < level.pipesListToCheck.size(); ++i) {
        out << (i == 0 ? "" : ",");
        WritePoint(out, level.pipesListToCheck[i]);
    }
    out << "],\"cells\":[";
    // One flag spans both loops, because an index within a column would restart and lose the comma
    // between columns.
    bool firstCell = true;
    for (int32_t x = 0; x < field.Count(); ++x) {
        for (const PipeBlock& block : field[x]) {
            out << (firstCell ? "" : ",") << "{\"x\":" << ExtVectror2::intX(block.position)
                << ",\"y\":" << ExtVectror2::intY(block.position) << ",\"type\":\""
                << Name(block.pipeType) << "\",\"pipes\":[";
            firstCell = false;
            // A cell without pipes gives an empty array, and so does a pipe without joints.
            for (std::size_t p = 0; p < block.pipesList.size(); ++p) {
                out << (p == 0 ? "[" : ",[");
                const Pipe::JointList& joints = block.pipesList[p].jointDirection;
                for (std::size_t j = 0; j < joints.size(); ++j) {
                    out << (j == 0 ? "" : ",");
                    WritePoint(out, joints[j]);
                }
                out << ']';
            }
            out << "]}";
        }
    }
    out << "]}\n";
}

}  // namespace aq::cli

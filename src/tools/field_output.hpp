#pragma once
// Prints a generated field: as a text picture for people, or as one JSON object for scripts.
// Both read the shapes that PipeBlock::DefinePipeType left in the cells.

#include <ostream>
#include <string_view>

#include "puzzle/create_level.hpp"
#include "puzzle/field_arr.hpp"

namespace aq::cli {

// {"width","height","start":[x,y],"ends","hintOrder":[[x,y],...],"cells":[{"x","y","type",
// "pipes":[[[dx,dy],...],...]}]}, cells column by column, joints in list order; one line.
void WriteFieldJson(std::ostream& out, const CreateLevel& level, const FieldArr& field);

// A title line, the field drawn with box-drawing characters (top row first, two characters a
// cell), column numbers, and the hint order.
void WriteFieldPicture(std::ostream& out, std::string_view title, const CreateLevel& level,
                       const FieldArr& field);

// The picture's glyph for one cell (without the filler to its right); exposed for the help text.
std::string_view CellGlyph(const PipeBlock& block, bool isStart);

}  // namespace aq::cli

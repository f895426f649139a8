/*
 * Draws a field as text, each cell being a glyph plus a filler that joins it to its right
 * neighbour. Mask turns a pipe's joints into four bits, and CellGlyph uses them to look up a
 * light, heavy or two-pipe character. WriteFieldPicture puts the cells into labelled rows and
 * picks the fillers by the same heavy and light rule.
 */
#include <algorithm>
#include <string>

#include "puzzle/ext_vectror2.hpp"
#include "tools/field_output.hpp"

namespace aq::cli {
namespace {

// Openings as bits.
constexpr unsigned kUp = 1, kRight = 2, kDown = 4, kLeft = 8;
constexpr std::string_view kUnknown = "?";

// The openings of one pipe, or no value when a joint is not one of the four unit directions.
bool Mask(const Pipe& pipe, unsigned& mask) {
    // Bits are ORed, so a repeated joint changes nothing. Up and right give 1 + 2 = 3, which is
    // "└" in kLight. On a false return the mask may be partly filled and must not be used.
    mask = 0;
    for (const Vector2& j : pipe.jointDirection) {
        if (j == Vector2::up()) {
            mask |= kUp;
        } else if (j == Vector2::right()) {
            mask |= kRight;
        } else if (j == Vector2::down()) {
            mask |= kDown;
        } else if (j == Vector2::left()) {
            mask |= kLeft;
        } else {
            return false;
        }
    }
    return true;
}

// Light lines by openings: up, right, down, left as bits 1, 2, 4, 8.
constexpr std::string_view kLight[16] = {"·", "╵", "╶", "└", "╷", "│", "┌", "├",
                                         "╴", "┘", "─", "┴", "┐", "┤", "┬", "┼"};

std::string_view TwoPipeGlyph(unsigned first, unsigned second) {
    // The first pipe heavy, the second light: shows which openings belong together.
    struct Entry {
        unsigned first, second;
        std::string_view glyph;
    };
    constexpr Entry kEntries[] = {
        {kUp | kDown, kLeft | kRight, "╂"}, {kLeft | kRight, kUp | kDown, "┿"},
        {kUp | kLeft, kDown | kRight, "╃"}, {kUp | kRight, kDown | kLeft, "╄"},
        {kDown | kLeft, kUp | kRight, "╅"}, {kDown | kRight, kUp | kLeft, "╆"},
    };
    // Order matters: an upright first pipe with a level second gives "╂", the reverse "┿". Pairs
    // that share an opening, or are not two straights or two bends, have no entry and become "?".
    for (const Entry& e : kEntries) {
        if (e.first == first && e.second == second) {
            return e.glyph;
        }
    }
    return kUnknown;
}

}  // namespace

std::string_view CellGlyph(const PipeBlock& block, bool isStart) {
    const auto& pipes = block.pipesList;
    unsigned a = 0, b = 0;
    if (pipes.empty()) {
        return kLight[0];
    }
    if (pipes.size() == 1 && Mask(pipes[0], a)) {
        // The source is drawn heavy when it has a single joint; a start cell with more joints gets
        // the ordinary light glyph. With one valid joint the mask is a single bit, so the default
        // case is left.
        if (isStart && pipes[0].GetJointsCount() == 1) {
            switch (a) {
                case kUp:
                    return "╹";
                case kRight:
                    return "╺";
                case kDown:
                    return "╻";
                default:
                    return "╸";
            }
        }
        return kLight[a];
    }
    if (pipes.size() == 2 && Mask(pipes[0], a) && Mask(pipes[1], b)) {
        return TwoPipeGlyph(a, b);
    }
    return kUnknown;
}

void WriteFieldPicture(std::ostream& out, std::string_view title, const CreateLevel& level,
                       const FieldArr& field) {
    const int32_t width = field.Count();
    int32_t height = 0;
    for (int32_t x = 0; x < width; ++x) {
        // Columns may differ in length, so the tallest sets the height and the missing cells of
        // shorter ones print as two blanks.
        height = std::max(height, field[x].Count());
    }
    out << title << ": " << width << " x " << height << ", start ("
        << ExtVectror2::intX(level.startPos) << ", " << ExtVectror2::intY(level.startPos)
        << "), ends " << level.ends << "\n";
    // Room for the largest row number: 15 rows end at 14, so labels take two characters. The max
    // keeps an empty field from measuring "-1".
    const int labelWidth = static_cast<int>(std::to_string(std::max(height - 1, 0)).size());
    // Row 0 is the bottom of the field, so printing starts from the highest y.
    for (int32_t y = height - 1; y >= 0; --y) {
        std::string row = std::to_string(y);
        row.insert(0, static_cast<std::size_t>(labelWidth) - row.size(), ' ');
        row += ' ';
        for (int32_t x = 0; x < width; ++x) {
            const PipeBlock* block = field.Find(x, y);
            if (block == nullptr) {
                row += "  ";
                continue;
            }
            const bool isStart =
                ExtVectror2::intX(level.startPos) == x && ExtVectror2::intY(level.startPos) == y;
            row += CellGlyph(*block, isStart);
            // The filler carries a line on to the right neighbour, heavy for the first pipe of a
            // two-pipe cell (or the source).
            std::string_view filler = " ";
            for (std::size_t p = 0; p < block->pipesList.size(); ++p) {
                if (block->pipesList[p].jointDirection.Contains(Vector2::right())) {
                    // Must agree with CellGlyph on what is heavy, or a line would change weight
                    // between glyph and filler. A level first pipe gives "┿━", an upright one
                    // "╂─".
                    const bool heavy = (block->pipesList.size() == 2 && p == 0) ||
                                       (isStart && block->pipesList.size() == 1 &&
                                        block->pipesList[0].GetJointsCount() == 1);
                    filler = heavy ? "━" : "─";
                    break;
                }
            }
            row += filler;
        }
        // Trims blanks a byte at a time. This can't split a box-drawing character, because no byte
        // of a multi-byte UTF-8 character equals a space.
        while (!row.empty() && row.back() == ' ') {
            row.pop_back();
        }
        out << row << "\n";
    }
    // Starts with the label's width plus its space, which puts each digit above nothing but its
    // own column's glyphs; the second character matches the filler.
    std::string columns(static_cast<std::size_t>(labelWidth) + 1, ' ');
    for (int32_t x = 0; x < width; ++x) {
        columns += static_cast<char>('0' + x % 10);
        columns += ' ';
    }
    while (!columns.empty() && columns.back() == ' ') {
        columns.pop_back();
    }
    out << columns << "\n";
    out << "hint order:";
    for (const Vector2& cell : level.pipesListToCheck) {
        out << " (" << ExtVectror2::intX(cell) << "," << ExtVectror2::intY(cell) << ")";
    }
    out << "\n";
}

}  // namespace aq::cli

/*
 * Prints the command reference as a single streamed text. The limits and the default height come
 * from the constants the parsers and commands use, so those figures follow a change there. The
 * rest is fixed wording that has to be kept in step by hand.
 */
#include "tools/cli_args.hpp"
#include "tools/commands.hpp"

namespace aq::cli {

// Several passages mirror code elsewhere and need editing along with it: the JSON outline follows
// WriteFieldJson, the legend of line characters follows CellGlyph and its tables, and the list
// notation follows ParseIntList. The example "3,5,...,41" expands there to 20 numbers, since the
// step is 5 - 3 = 2.
void PrintHelp(std::ostream& out) {
    // Neighbouring literals join into one string, so every output line needs its own \n and its
    // own leading spaces. Each constant interrupts the string, and the literal after it continues
    // the same sentence, often in mid-line. Line breaks are set by hand, so a constant with more
    // digits lengthens its line without rewrapping the text. Quotes that should appear in the
    // output are escaped.
    out << "usage: aqueduct-cli COMMAND [OPTIONS]\n"
           "\n"
           "commands:\n"
           "  carve --width W --height H --draws d0,d1,... [--json]\n"
           "      Builds a W x H field with the level generator's draws replaced by the given\n"
           "      list: the first picks the start cell, then one per move. W and H are odd,\n"
           "      3 to "
        << kMaxFieldSize
        << ". A list that runs out or a draw outside its bound is an error.\n"
           "  level N [--height H] [--json]\n"
           "      The network of level N (1 to "
        << kMaxLevel
        << ") as the game generates it: seeded with N, width\n"
           "      from N, H rows (default "
        << kDefaultHeight
        << "), with the decoys the tiles put in the cells\n"
           "      the network leaves empty.\n"
           "  verify [--from A] [--to B] [--heights LIST]\n"
           "      Generates every level from A to B (default 1 to "
        << kMaxLevel << ") at each height (default " << kDefaultHeight
        << ")\n"
           "      and checks that, unscrambled, it has no open end, water reaches every END\n"
           "      cell and every pipe, and the single-joint cells number `ends`. Prints any\n"
           "      failures and then \"N passed, M failed\"; exits 1 on a failure.\n"
           "      LIST is comma-separated; \"3,5,...,41\" means every second number from 3 to\n"
           "      41.\n"
           "  play --level N [--size WxH] [--data-dir DIR] [--hints]\n"
           "      Runs the game headless on a WxH screen (default 540x1080), starts level N\n"
           "      and solves it by tapping tiles (with --hints, first by using every hint\n"
           "      left), one line per action, then the taps, the hints left and whether it\n"
           "      completed; exits 1 when it did not. Progress is kept in DIR (default: the\n"
           "      game's data folder).\n"
           "  render --level N --out FILE.png [--size WxH] [--biome NAME] [--data-dir DIR]\n"
           "      Draws one frame of the game screen with level N, without a display, and\n"
           "      saves it as a PNG (default size 540x1080; NAME is one of Desert, London,\n"
           "      Mountains, Paris, Tokio; default: the biome drawn at random).\n"
           "  help, --help\n"
           "      This text.\n"
           "\n"
           "--json prints one object:\n"
           "  {\"width\",\"height\",\"start\":[x,y],\"ends\",\"hintOrder\":[[x,y],...],\n"
           "   \"cells\":[{\"x\",\"y\",\"type\",\"pipes\":[[[dx,dy],...],...]},...]}\n"
           "  cells column by column, each pipe's joints in list order, type the cell's shape.\n"
           "\n"
           "The picture draws the top row first, two characters a cell: the cell's openings,\n"
           "then a line on to the right neighbour when the cell opens to the right.\n"
           "  ─ │ └ ┌ ┐ ┘   straight pieces and bends       ├ ┤ ┬ ┴  three-way pieces\n"
           "  ╵ ╶ ╷ ╴       an end of the network           ╹ ╺ ╻ ╸  the water source\n"
           "  ┿ ╂           two straight pipes crossing (heavy: the cell's first pipe)\n"
           "  ╃ ╄ ╅ ╆       two bends in one cell (heavy: the first pipe)\n"
           "  ┼             one pipe open on all four sides\n"
           "  ·             no pipe                         ?        anything else\n"
           "Row numbers are on the left, column numbers (last digit) below; then the hint order.\n"
           "\n"
           "Bad arguments print one line on stderr and exit with code 2.\n";
}

}  // namespace aq::cli

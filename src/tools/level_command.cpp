/*
 * Prints one numbered level, decoys included, as a picture or JSON. BuildLevel seeds the shared
 * generator and fills CreateLevel::fieldArr, which AddDecoys and the writer then use in turn.
 */
#include "tools/cli_args.hpp"
#include "tools/commands.hpp"
#include "tools/field_output.hpp"
#include "tools/level_build.hpp"
#include "tools/level_decoys.hpp"

namespace aq::cli {

int RunLevel(const std::vector<std::string>& args, std::ostream& out) {
    const CommandLine parsed =
        ParseCommandLine(args, {.valued = {"--height"}, .flags = {"--json"}});
    if (parsed.positional.size() != 1) {
        throw UsageError(parsed.positional.empty()
                             ? "level: a level number is required"
                             : "level: unexpected argument " + parsed.positional[1]);
    }
    const int32_t levelNumber = ParseLevel(parsed.positional[0], "the level number");
    const int32_t height = parsed.Has("--height")
                               ? ParseFieldSize(parsed.Required("--height"), "--height")
                               : kDefaultHeight;
    CreateLevel level;
    BuildLevel(level, levelNumber, height);
    // Has to follow BuildLevel: it looks for cells whose type is EMPTY, and it draws from the same
    // generator, so the decoys depend on the level's seed too.
    AddDecoys(CreateLevel::fieldArr);
    if (parsed.Has("--json")) {
        WriteFieldJson(out, level, CreateLevel::fieldArr);
    } else {
        WriteFieldPicture(out, "level " + std::to_string(levelNumber), level,
                          CreateLevel::fieldArr);
    }
    return 0;
}

}  // namespace aq::cli

/*
 * Turns the given draws into a field and prints it. The list feeds a ScriptedRandom that
 * CreateLevel takes its draws from; the result lands in the static CreateLevel::fieldArr, which
 * DefineShapes must finish before a writer reads it.
 */
#include "platform/base/random.hpp"
#include "tools/cli_args.hpp"
#include "tools/commands.hpp"
#include "tools/field_output.hpp"
#include "tools/level_build.hpp"

namespace aq::cli {

int RunCarve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine parsed =
        ParseCommandLine(args, {.valued = {"--width", "--height", "--draws"}, .flags = {"--json"}});
    if (!parsed.positional.empty()) {
        throw UsageError("carve: unexpected argument " + parsed.positional.front());
    }
    const int32_t width = ParseFieldSize(parsed.Required("--width"), "--width");
    const int32_t height = ParseFieldSize(parsed.Required("--height"), "--height");
    const std::string& drawText = parsed.Required("--draws");
    // ParseIntList would reject an empty text as a malformed number, so an empty list is made
    // here.
    const std::vector<int32_t> draws =
        drawText.empty() ? std::vector<int32_t>{} : ParseIntList(drawText, "--draws");

    ScriptedRandom random(draws);
    CreateLevel level(random);
    // A draw list that fails during the carve is bad input, so it becomes a UsageError naming
    // --draws.
    try {
        level.CreateLevelField(width, height);
    } catch (const ScriptedRandomError& e) {
        throw UsageError(std::string("--draws: ") + e.what());
    }
    DefineShapes(CreateLevel::fieldArr);
    if (random.remaining() != 0) {
        // Goes to err so that --json output on out stays one object.
        err << "aqueduct-cli: note: " << random.remaining() << " of " << draws.size()
            << " draws left unused\n";
    }
    if (parsed.Has("--json")) {
        WriteFieldJson(out, level, CreateLevel::fieldArr);
    } else {
        WriteFieldPicture(out, "carve", level, CreateLevel::fieldArr);
    }
    return 0;
}

}  // namespace aq::cli

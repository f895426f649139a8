// aqueduct-cli: tools over the game's own code to inspect and verify levels.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/version.hpp"
#include "tools/cli_args.hpp"
#include "tools/commands.hpp"
#include "tools/play_command.hpp"
#include "tools/render_command.hpp"

namespace {

// Quoted by both usage errors below; a command added to main has to be added here too.
constexpr const char* kCommands = "carve, level, verify, play, render, help";

}  // namespace

// Returns 0 after help or the version, the command's own result after a run, 2 for a usage mistake
// and 1 for another failure. Errors thrown inside the Run functions end in the same two handlers.
int main(int argc, char** argv) {
    using namespace aq::cli;
    const std::vector<std::string> all(argv + 1, argv + argc);
    try {
        if (all.empty()) {
            throw UsageError(std::string("a command is required (") + kCommands + "); see --help");
        }
        const std::string& command = all.front();
        const std::vector<std::string> rest(all.begin() + 1, all.end());
        if (command == "help" || command == "--help" || command == "-h") {
            PrintHelp(std::cout);
            return 0;
        }
        if (command == "--version") {
            std::cout << aq::VersionLine() << "\n";
            return 0;
        }
        // Looked for before the command is matched, so help wins anywhere among the arguments:
        // "verify x --help" verifies nothing, and even an unknown command prints help and returns
        // 0.
        for (const std::string& arg : rest) {
            if (arg == "--help" || arg == "-h") {
                PrintHelp(std::cout);
                return 0;
            }
        }
        if (command == "carve") {
            return RunCarve(rest, std::cout, std::cerr);
        }
        if (command == "level") {
            return RunLevel(rest, std::cout);
        }
        if (command == "verify") {
            return RunVerify(rest, std::cout);
        }
        if (command == "play") {
            return RunPlay(rest, std::cout, std::cerr);
        }
        if (command == "render") {
            return RunRender(rest, std::cout);
        }
        throw UsageError("unknown command " + command + " (commands: " + kCommands +
                         "); see --help");
    } catch (const UsageError& e) {
        std::cerr << "aqueduct-cli: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "aqueduct-cli: error: " << e.what() << "\n";
        return 1;
    }
}

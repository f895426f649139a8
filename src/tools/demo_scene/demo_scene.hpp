#pragma once
// A small self-contained scene that exercises every kind of drawing the backend does: a
// repeating background mesh, a field of tinted and turned pipe pictures that turn when tapped,
// a mirrored vehicle, fountains, a looping firework, and an interface bar with a button and
// texts. The app shows it when started with --demo, and the backend's benchmark draws it.

#include <string>

namespace aq {

class Engine;

struct DemoOptions {
    int columns = 13;
    bool fountains = true;
    bool firework = true;
    std::string title = "Aqueduct";
};

// Builds the scene for the current Screen size.
void BuildDemoScene(Engine& engine, const DemoOptions& options = {});

}  // namespace aq

#pragma once
// The game's frame loop. On the desktop it runs until the window closes and returns the
// exit code; in the browser each frame returns to the page, and this never returns (web/).

namespace aq {

class Engine;
class SdlBackend;
struct RunOptions;

int RunMainLoop(SdlBackend& sdl, Engine& engine, const RunOptions& options);

}  // namespace aq

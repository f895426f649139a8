/*
 * Hands the whole frame loop to the backend and returns its result.
 */
#include "platform/sdl/main_loop.hpp"

#include "platform/sdl/sdl_backend.hpp"

namespace aq {

int RunMainLoop(SdlBackend& sdl, Engine& engine, const RunOptions& options) {
    return sdl.Run(engine, options);
}

}  // namespace aq

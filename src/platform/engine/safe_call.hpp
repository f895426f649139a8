#pragma once
// Runs one piece of game code (a life moment, a click handler, a tween callback) so that an
// exception it throws is logged and the frame goes on, as an engine does: one faulty script
// must not take the whole game down.

#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/game_object.hpp"
#include "platform/base/log.hpp"

namespace aq {

// " of <name>" for a log line; nothing for no object.
inline std::string Of(const GameObject* object) {
    return object ? " of " + object->name() : std::string();
}

// `object` names the culprit in the log line (read only when something was thrown); null for
// work that belongs to no object.
template <typename F>
void SafeCall(std::string_view what, const GameObject* object, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log(std::string(what) + Of(object) + " failed: " + e.what());
    } catch (...) {
        Log(std::string(what) + Of(object) + " failed");
    }
}

}  // namespace aq

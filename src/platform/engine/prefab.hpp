#pragma once
// A prefab is a factory that builds and configures a fresh object tree and returns its root.
// The engine instantiates it (see Engine::Instantiate), so that every copy is new.

#include <functional>

namespace aq {

class Engine;
class GameObject;

using Prefab = std::function<GameObject*(Engine&)>;

}  // namespace aq

#pragma once
// Every key the game keeps in the preference store, gathered from the classes that own them:
// what the store reads back from a damaged file.

#include "platform/store/stored_keys.hpp"

namespace aq {

const StoredKeys& GameStoredKeys();

}  // namespace aq

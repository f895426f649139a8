#pragma once
// The field tile as the game builds it: a face, picture slots ("Sprite 0".."Sprite 3", hidden
// until the cell's shape fills them), a lock mark and a tap control over the whole cell.

#include "platform/engine/prefab.hpp"

namespace aq {

class AudioManager;
class LevelManager;
struct SceneConfig;

// A tap turns the tile (unless it is locked), counts the turn, runs the level controller's
// water check and plays the pipe sound; a long or secondary press locks or unlocks the tile.
// Either may be null (a tile drawn outside a level, as the art tests do).
Prefab MakeTilePrefab(const SceneConfig& config, LevelManager* levelManager, AudioManager* audio);

}  // namespace aq

#pragma once
// A resized window (or a new safe area) keeps a whole view: what was laid out for the old
// size is laid out again for the new one as a start at that size would lay it out, and the
// level in play carries on as it was.

namespace aq {

struct GameScene;

// The interface bars' insets, the world and its camera, the field in play (its columns and
// rows kept) and the level selection's grid (its columns and rows for the new size). The canvas has
// already rescaled itself by then (Canvas::Refresh), and the background plane and the bunting
// follow the same resize on their own.
void RelayOutScene(const GameScene& scene);

}  // namespace aq

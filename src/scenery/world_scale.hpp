#pragma once
// How many screen pixels one world unit spans. The world's pictures are drawn for a screen at
// least 1080 pixels high, at 100 pixels a unit; a lower screen (a small phone, or the stage of
// a landscape window) draws the world smaller in proportion, so the skyline and the road do
// not take the room the field needs.

namespace aq {

float WorldPixelsPerUnit();

}  // namespace aq

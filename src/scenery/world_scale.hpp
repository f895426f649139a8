#pragma once
// How many screen pixels one world unit spans: 100, the scale the world is laid out at. In the
// phone-shaped stage of a wide window (a landscape window, where the stage is only as high as
// the window) a stage under 1080 pixels high draws the world smaller in proportion, so the
// skyline and the road do not take the room the field needs. A screen played whole keeps 100
// at any height.

namespace aq {

float WorldPixelsPerUnit();

}  // namespace aq

#pragma once
// Work that nothing waits for yet runs at the lowest priority, so it takes only time that no
// other thread of the game (or the display server) wants.

namespace aq {

// Lowers the calling thread's priority as far as it goes; where threads have no priority of
// their own, nothing changes.
void LowerThisThreadsPriority();

}  // namespace aq

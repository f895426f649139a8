#pragma once
// Whether the device looks as if it had somewhere to send sound: on the desktop a sound card or
// a running sound server (without either, trying the real drivers only fills stderr with their
// complaints); in the browser always, since every page has its audio output (web/).

namespace aq {

bool HostMayHaveSound();
// A clip has started on a channel. The browser's page counts them (for its tests) and makes
// sure its audio output runs; the desktop has nothing to do.
void HostSoundStarted();

}  // namespace aq

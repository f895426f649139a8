#pragma once
// Whether the device looks as if it had somewhere to send sound: on the desktop a sound card or
// a running sound server (without either, trying the real drivers only fills stderr with their
// complaints); in the browser always, since every page has its audio output (web/).

namespace aq {

bool HostMayHaveSound();

}  // namespace aq

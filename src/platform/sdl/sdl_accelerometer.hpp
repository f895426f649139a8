#pragma once
// The device's accelerometer through SDL's sensor API, fed to Input::acceleration once a
// frame. SDL reports the reaction to gravity in metres per second squared (a phone upright
// and still reads +9.8 up its screen); the game wants the pull in units of standard gravity,
// (0, -1) upright, so the reading is negated and scaled. A machine without an accelerometer
// (a desktop) leaves the acceleration as it is: upright, or what --tilt set.

#include <SDL.h>

#include "platform/base/math.hpp"

namespace aq {

// The game's acceleration for an SDL accelerometer reading (m/s², x right, y up, z toward
// the viewer).
Vector3 AccelerationFromSensor(const float reading[3]);

class SdlAccelerometer {
  public:
    SdlAccelerometer() = default;
    ~SdlAccelerometer();
    SdlAccelerometer(const SdlAccelerometer&) = delete;
    SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

    // Opens the first accelerometer; false when the machine has none.
    bool Open();
    bool isOpen() const { return sensor_ != nullptr; }
    // Reads the sensor into Input::acceleration (SDL updates it when events are pumped).
    void Poll();

  private:
    SDL_Sensor* sensor_ = nullptr;
    bool initialised_ = false;
};

}  // namespace aq

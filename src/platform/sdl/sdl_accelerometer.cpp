/*
 * Opens the first accelerometer that SDL can open and hands its readings, converted, to Input.
 * Poll does nothing until Open has succeeded, and Open may be called again after a failure.
 */
#include "platform/sdl/sdl_accelerometer.hpp"

#include <string>

#include "platform/base/log.hpp"
#include "platform/engine/input.hpp"

namespace aq {

Vector3 AccelerationFromSensor(const float reading[3]) {
    // A reading of +9.80665 on an axis becomes -1 on it.
    const float k = -1.0f / SDL_STANDARD_GRAVITY;
    return {reading[0] * k, reading[1] * k, reading[2] * k};
}

SdlAccelerometer::~SdlAccelerometer() {
    if (sensor_) {
        SDL_SensorClose(sensor_);
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

bool SdlAccelerometer::Open() {
    if (sensor_) {
        return true;
    }
    // The flag outlives a search that found no sensor, so a repeated Open starts the subsystem
    // once and the destructor quits it once.
    if (!initialised_) {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
            Log(std::string("no sensors: ") + SDL_GetError());
            return false;
        }
        initialised_ = true;
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) {
                const char* name = SDL_SensorGetName(sensor_);
                Log(std::string("accelerometer ") + (name ? name : "(unnamed)"));
                return true;
            }
        }
    }
    return false;
}

void SdlAccelerometer::Poll() {
    if (!sensor_) {
        return;
    }
    float reading[3] = {0.0f, 0.0f, 0.0f};
    // A failed read leaves the last acceleration in place.
    if (SDL_SensorGetData(sensor_, reading, 3) == 0) {
        Input::SetAcceleration(AccelerationFromSensor(reading));
    }
}

}  // namespace aq

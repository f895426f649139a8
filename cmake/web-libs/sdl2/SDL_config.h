/* SDL's settings for the browser build: the ones SDL ships for emscripten, changed to what
   SDL's own CMake build picks there for a build without threads, so that this build without
   its configure step compiles the same library. */
#ifndef SDL_config_h_
#define SDL_config_h_

#include "SDL_config_emscripten.h"

/* C library: what its configure finds in emscripten's libc besides the shipped list. */
#define HAVE_LIBC 1
#define HAVE_FLOAT_H 1
#define HAVE_STDDEF_H 1
#define HAVE_FOPEN64 1
#define HAVE_GETAUXVAL 1
#define HAVE_INDEX 1
#define HAVE_RINDEX 1
#define HAVE_O_CLOEXEC 1
#define HAVE_POLL 1
#define HAVE_STRCASESTR 1
#define HAVE__EXIT 1

/* Subsystems: no atomics and no shared objects in the browser; dummy haptics and the HID
   layer as its build has them; the virtual joystick and the dummy and offscreen video. */
#define SDL_ATOMIC_DISABLED 1
#undef SDL_LOADSO_DLOPEN
#define SDL_LOADSO_DISABLED 1
#define SDL_LOADSO_DUMMY 1
#undef SDL_HAPTIC_DISABLED
#define SDL_HAPTIC_DUMMY 1
#undef SDL_HIDAPI_DISABLED
#define SDL_JOYSTICK_VIRTUAL 1
#define SDL_VIDEO_DRIVER_DUMMY 1
#define SDL_VIDEO_DRIVER_OFFSCREEN 1

#endif /* SDL_config_h_ */

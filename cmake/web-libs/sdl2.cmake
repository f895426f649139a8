# SDL2 2.26.5 for emscripten without threads (the page must run without SharedArrayBuffer):
# the sources its CMake build compiles there, in its order. First its core folders (which it
# globs as one sorted list), leaving out the render back ends of other platforms, which compile
# to nothing here; then the dummy, disk, virtual and offscreen drivers it adds, the emscripten
# drivers and the stand-ins for what the browser lacks.
set(sdl "${AQ_WEB_SRC}/sdl2")
aq_web_lib(SDL2 "${sdl}" -O3
    src/*.c src/atomic/*.c src/audio/*.c src/cpuinfo/*.c src/dynapi/*.c src/events/*.c
    src/file/*.c src/haptic/*.c src/hidapi/*.c src/joystick/*.c src/libm/*.c src/locale/*.c
    src/misc/*.c src/power/*.c src/render/*.c src/render/opengles2/*.c src/render/software/*.c
    src/sensor/*.c src/stdlib/*.c src/thread/*.c src/timer/*.c src/video/*.c
    src/video/yuv2rgb/*.c
    src/audio/dummy/*.c src/audio/disk/*.c src/joystick/virtual/*.c src/video/dummy/*.c
    src/video/offscreen/*.c
    src/misc/emscripten/*.c src/audio/emscripten/*.c src/filesystem/emscripten/*.c
    src/joystick/emscripten/*.c src/power/emscripten/*.c src/locale/emscripten/*.c
    src/timer/unix/*.c src/video/emscripten/*.c
    src/haptic/dummy/*.c src/sensor/dummy/*.c src/loadso/dummy/*.c src/thread/generic/*.c)
# SDL's public headers, with our SDL_config.h in place of its own, which would pick the
# emscripten header alone (and stops the build if it is ever reached instead of ours). Copied
# into one folder as SDL's build does: a header's quoted include looks beside it first.
set(sdl_include "${CMAKE_CURRENT_BINARY_DIR}/sdl2-include")
file(GLOB sdl_headers "${sdl}/include/*.h")
list(FILTER sdl_headers EXCLUDE REGEX "/SDL_config[^/]*\\.h$")
file(REMOVE_RECURSE "${sdl_include}")
file(COPY ${sdl_headers} "${sdl}/include/SDL_config_emscripten.h"
          "${CMAKE_CURRENT_SOURCE_DIR}/sdl2/SDL_config.h" DESTINATION "${sdl_include}")
target_include_directories(SDL2 PUBLIC "${sdl_include}")
target_compile_definitions(SDL2 PRIVATE SDL_STATIC_LIB USING_GENERATED_CONFIG_H
    SDL_BUILD_MAJOR_VERSION=2 SDL_BUILD_MINOR_VERSION=26 SDL_BUILD_MICRO_VERSION=5)
target_compile_options(SDL2 PRIVATE -idirafter "${sdl}/src/video/khronos" -fno-strict-aliasing
    -Wall -Wno-warn-absolute-paths)

install(DIRECTORY "${sdl_include}/" DESTINATION include/SDL2)
aq_web_license(SDL2 "${sdl}/LICENSE.txt")

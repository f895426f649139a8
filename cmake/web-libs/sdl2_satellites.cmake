# SDL2_image 2.6.3, SDL2_ttf 2.20.1 and SDL2_mixer 2.6.2, with the settings their CMake builds
# take from our options: PNG and SVG through the built-in stb, nanosvg and miniz (which also
# save PNG), TrueType without HarfBuzz, and WAVE only, since the game's sounds are WAVE files.
# Each compiles all of its own sources; a format that is off compiles to a stub.
function(aq_sdl_satellite name dir major minor micro)
    aq_web_lib(${name} "${dir}" -O3 ${ARGN})
    target_compile_definitions(${name} PRIVATE BUILD_SDL SDL_BUILD_MAJOR_VERSION=${major}
        SDL_BUILD_MINOR_VERSION=${minor} SDL_BUILD_MICRO_VERSION=${micro})
    target_link_libraries(${name} PRIVATE SDL2)
    aq_web_license(${name} "${dir}/LICENSE.txt")
endfunction()

set(image "${AQ_WEB_SRC}/sdl2_image")
aq_sdl_satellite(SDL2_image "${image}" 2 6 3 IMG*.c)
target_compile_definitions(SDL2_image PRIVATE LOAD_PNG LOAD_SVG USE_STBIMAGE SDL_IMAGE_SAVE_PNG=1)
target_include_directories(SDL2_image PRIVATE "${image}")

set(ttf "${AQ_WEB_SRC}/sdl2_ttf")
aq_sdl_satellite(SDL2_ttf "${ttf}" 2 20 1 SDL_ttf.c)
target_include_directories(SDL2_ttf PRIVATE "${ttf}")
target_link_libraries(SDL2_ttf PRIVATE freetype)

set(mixer "${AQ_WEB_SRC}/sdl2_mixer")
aq_sdl_satellite(SDL2_mixer "${mixer}" 2 6 2 src/*.c src/codecs/*.c)
target_compile_definitions(SDL2_mixer PRIVATE MUSIC_WAV)
target_include_directories(SDL2_mixer PRIVATE "${mixer}/include" "${mixer}/src" "${mixer}/src/codecs")

install(FILES "${image}/SDL_image.h" "${ttf}/SDL_ttf.h" "${mixer}/include/SDL_mixer.h"
        DESTINATION include/SDL2)

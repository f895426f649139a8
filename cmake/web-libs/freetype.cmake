# FreeType 2.12.1 for the one hinted TrueType font the page draws. The modules are listed once,
# here: each is registered in ftmodule.h and only its source is compiled, so the other font
# formats, the auto-hinter and the other renderers are neither built nor linked. The native
# hinter is what FreeType picks for a hinted font anyway. Glyphs are drawn once into the text
# cache, so size counts for more than speed: -Os.
set(ft "${AQ_WEB_SRC}/freetype")
set(ft_modules
    # source                 class type          class
    src/truetype/truetype.c  FT_Driver_ClassRec  tt_driver_class
    src/sfnt/sfnt.c          FT_Module_Class     sfnt_module_class
    src/smooth/smooth.c      FT_Renderer_Class   ft_smooth_renderer_class)
set(ft_module_sources "")
set(ftmodule_h "")
while(ft_modules)
    list(POP_FRONT ft_modules source type class)
    list(APPEND ft_module_sources "${source}")
    string(APPEND ftmodule_h "FT_USE_MODULE( ${type}, ${class} )\n")
endwhile()

# The generated configuration, first on the include path as in FreeType's own build: its
# ftconfig.h for a Unix libc, which emscripten's is.
set(ft_include "${CMAKE_CURRENT_BINARY_DIR}/freetype-include")
file(READ "${ft}/builds/unix/ftconfig.h.in" ftconfig_h)
string(REGEX REPLACE "#undef +(HAVE_UNISTD_H|HAVE_FCNTL_H)" "#define \\1 1" ftconfig_h "${ftconfig_h}")
file(WRITE "${ft_include}/freetype/config/ftconfig.h" "${ftconfig_h}")
file(WRITE "${ft_include}/freetype/config/ftmodule.h" "${ftmodule_h}")

# In the order of FreeType's build: the base, the modules, then the system layer.
list(SORT ft_module_sources)
aq_web_lib(freetype "${ft}" -Os
    src/base/ftbase.c src/base/ftbbox.c src/base/ftbdf.c src/base/ftbitmap.c src/base/ftcid.c
    src/base/ftfstype.c src/base/ftgasp.c src/base/ftglyph.c src/base/ftgxval.c
    src/base/ftinit.c src/base/ftmm.c src/base/ftotval.c src/base/ftpatent.c src/base/ftpfr.c
    src/base/ftstroke.c src/base/ftsynth.c src/base/fttype1.c src/base/ftwinfnt.c
    # The sfnt module unpacks WOFF fonts through FreeType's own copy of zlib.
    src/gzip/ftgzip.c
    ${ft_module_sources}
    builds/unix/ftsystem.c src/base/ftdebug.c)
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY)
target_include_directories(freetype PUBLIC "${ft_include}" "${ft}/include")
target_include_directories(freetype PRIVATE "${ft_include}/freetype/config")

install(DIRECTORY "${ft}/include/" DESTINATION include/freetype2
        PATTERN internal EXCLUDE PATTERN ftconfig.h EXCLUDE PATTERN ftmodule.h EXCLUDE)
install(DIRECTORY "${ft_include}/" DESTINATION include/freetype2)
aq_web_license(freetype "${ft}/LICENSE.TXT" "${ft}/docs/FTL.TXT" "${ft}/docs/GPLv2.TXT")

#!/usr/bin/env bash
# Builds the third-party libraries of the WebAssembly build as static wasm libraries into a
# prefix, from the upstream tarballs of Debian's own source packages:
#
#   scripts/web-deps.sh [PREFIX]        (default: build/web-deps/prefix)
#
# Progress goes to stderr, one line per step; the prefix path is the only thing printed on
# stdout. A prefix finished by this very version of the script is reused at once; otherwise
# each library is built unless its stamp says it already is, so an interrupted run resumes.
# Sources, build trees and logs live under build/web-deps/.
# .pc text is written with literal ${...} on purpose:
# shellcheck disable=SC2016
set -euo pipefail
shopt -s inherit_errexit

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work="$root/build/web-deps"
prefix=${1:-$work/prefix}
prefix=$(realpath -m "$prefix")
emver_file=/usr/share/emscripten/emscripten-version.txt

# A prefix is only as good as the recipe and compiler that made it.
key() {
    { cat "${BASH_SOURCE[0]}" "$root/scripts/web-env.sh"; cat "$emver_file" 2>/dev/null || true; } |
        sha256sum | cut -d' ' -f1
}
stampdir="$prefix/.stamps"
reuse_if_complete() {
    if [ -f "$stampdir/all" ] && [ -f "$emver_file" ] && [ "$(cat "$stampdir/all")" = "$(key)" ]; then
        echo "$prefix"
        exit 0
    fi
}
reuse_if_complete

# One run at a time: the source and build trees are shared by all prefixes. A run that waited
# here may find its prefix finished by the one it waited for.
mkdir -p "$work"
exec 9>"$work/.lock"
flock 9
reuse_if_complete

say() { echo "web-deps: $*" >&2; }
die() { say "$*"; exit 1; }

# --- host packages -------------------------------------------------------------------------

# What is missing of deps/web-packages.txt; on stderr, since stdout is for the prefix alone.
"$root/scripts/install-deps.sh" "$root/deps/web-packages.txt" >&2

jobs=$(nproc)
logs="$work/logs"
src="$work/src"
bld="$work/build"
mkdir -p "$logs" "$src" "$bld" "$stampdir" "$prefix/lib/pkgconfig" "$prefix/include"

# Everything below runs the cross toolchain: keep host libraries and .pc files out of sight.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
# shellcheck source=scripts/web-env.sh
. "$root/scripts/web-env.sh"
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

# The upstream tarballs of Debian 12's source packages, which the recipes below are made for.
declare -A tarball=(
    [sdl2]=libsdl2_2.26.5+dfsg.orig.tar.gz
    [sdl2_image]=libsdl2-image_2.6.3+dfsg.orig.tar.gz
    [sdl2_ttf]=libsdl2-ttf_2.20.1+dfsg.orig.tar.xz
    [sdl2_mixer]=libsdl2-mixer_2.6.2+dfsg.orig.tar.xz
    [freetype]=freetype_2.12.1+dfsg.orig.tar.xz
    [sqlite]=sqlite3_3.40.1.orig.tar.xz
    [box2d]=box2d_2.4.1.orig.tar.gz
)
have_sources() {
    local f
    for f in "${tarball[@]}"; do [ -f "$src/tarballs/$f" ] || return 1; done
}

# --- steps ---------------------------------------------------------------------------------

# What each library is built on besides its own recipe.
declare -A needs=([sdl2_image]=sdl2 [sdl2_ttf]="sdl2 freetype" [sdl2_mixer]=sdl2)

# A step's stamp holds a hash of its recipe, the shared helpers, the compiler and the stamps of
# what it is built on: editing one recipe rebuilds that library and its dependents only.
step_key() {
    local d
    {
        cat "$emver_file"
        declare -p tarball
        declare -f unpack cmake_lib write_pc sdl_args "build_$1"
        for d in ${needs[$1]:-}; do cat "$stampdir/$d"; done
    } | sha256sum | cut -d' ' -f1
}

# step NAME: runs build_NAME with its output in logs/NAME.log, unless its stamp is current.
step() {
    local name=$1 log="$logs/$1.log" t0 rc key
    key=$(step_key "$name")
    if [ "$(cat "$stampdir/$name" 2>/dev/null || true)" = "$key" ]; then
        say "$name: up to date"
        return 0
    fi
    t0=$(date +%s)
    set +e
    ( set -euo pipefail; "build_$name" ) >"$log" 2>&1 </dev/null
    rc=$?
    set -e
    if [ "$rc" -ne 0 ]; then
        rm -f "$stampdir/$name"
        say "$name: FAILED (exit $rc); last lines of $log:"
        tail -n 40 "$log" >&2
        return "$rc"
    fi
    echo "$key" >"$stampdir/$name"
    say "$name: built in $(($(date +%s) - t0)) s"
}

# unpack NAME: a fresh source tree src/NAME from its upstream tarball; prints its path.
unpack() {
    rm -rf "${src:?}/$1"
    mkdir -p "$src/$1"
    tar xf "$src/tarballs/${tarball[$1]}" -C "$src/$1" --strip-components=1
    echo "$src/$1"
}

# cmake_lib NAME SOURCE_DIR ARGS...: configures from scratch, builds and installs.
cmake_lib() {
    local name=$1 dir=$2
    shift 2
    rm -rf "${bld:?}/$name"
    emcmake cmake -S "$dir" -B "$bld/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_INSTALL_LIBDIR=lib \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        "$@"
    cmake --build "$bld/$name" -j "$jobs"
    cmake --install "$bld/$name"
}

# write_pc NAME VERSION REQUIRES CFLAGS LIBS: a .pc file that works from wherever the prefix is.
# The prefix holds static libraries only, so every dependency is public: plain --libs (which is
# what CMake's pkg_check_modules uses) is already a complete static link line.
write_pc() {
    cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 (static, wasm32-emscripten)
Version: $2
Requires: $3
Cflags: $4
Libs: $5
EOF
}

build_sources() {
    # Debian's deb-src entries for this machine, in a private apt tree that leaves /etc/apt alone.
    local apt="$work/apt" f
    rm -rf "$apt"
    mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial" "$src/tarballs"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /debian/ { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
            "$f" >"$apt/sources/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)/deb-src \1/p' "$f" \
            >"$apt/sources/$(basename "$f" .list).list"
    done
    local opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources"
                -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
                -o Dir::Cache::archives="$apt/cache/archives")
    [ "$(id -u)" -ne 0 ] || opts+=(-o APT::Sandbox::User=root)
    # One unreachable suite (say, security) need not matter: the download below decides.
    apt-get "${opts[@]}" update || echo "apt-get update failed in part; trying what it got"
    rm -rf "$apt/dl"
    mkdir -p "$apt/dl"
    (cd "$apt/dl" && apt-get "${opts[@]}" source --download-only \
        libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 box2d)
    ls -l "$apt/dl"
    # Only the upstream tarballs are used; Debian's packaging is of no use to a wasm build.
    for f in "${tarball[@]}"; do
        [ -f "$apt/dl/$f" ] || { echo "missing $f: Debian's source package moved on"; exit 1; }
        mv "$apt/dl/$f" "$src/tarballs/$f"
    done
    rm -rf "$apt"
}

build_sdl2() {
    local dir
    dir=$(unpack sdl2)
    # Threads off: the browser build must run without SharedArrayBuffer.
    cmake_lib sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
    # sdl2-config carries absolute paths; the .pc and CMake files are all a consumer needs.
    rm -f "$prefix/bin/sdl2-config"
    write_pc sdl2 2.26.5 "" '-I${includedir} -I${includedir}/SDL2' '-L${libdir} -lSDL2 -lm'
}

build_freetype() {
    local dir
    dir=$(unpack freetype)
    # The page draws one hinted TrueType font: register only the modules that needs, so the
    # linker drops the other font formats, the auto-hinter and the other renderers (about a
    # third of the library). The native hinter is what FreeType picks for a hinted font anyway.
    cat >"$dir/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
    # Glyphs are drawn once into the text cache, so size counts for more than speed here.
    cmake_lib freetype "$dir" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    install -D -m 644 "$dir/LICENSE.TXT" "$prefix/share/licenses/freetype/LICENSE.TXT"
    install -m 644 "$dir/docs/FTL.TXT" "$dir/docs/GPLv2.TXT" "$prefix/share/licenses/freetype/"
    local v
    v=$(sed -n 's/^Version: *//p' "$prefix/lib/pkgconfig/freetype2.pc")
    write_pc freetype2 "$v" "" '-I${includedir}/freetype2' '-L${libdir} -lfreetype'
}

# SDL2's satellites find it through its CMake package, not the sysroot's stand-in for the port.
sdl_args() {
    echo "-DSDL2_DIR=$prefix/lib/cmake/SDL2"
}

build_sdl2_image() {
    local dir
    dir=$(unpack sdl2_image)
    # stb, nanosvg and miniz are compiled in, which covers PNG and SVG loading and IMG_SavePNG.
    cmake_lib sdl2_image "$dir" "$(sdl_args)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    # Its CMake package asks for libpng whenever PNG is on, though the stb backend needs none.
    sed -i 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
        "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
    grep -q 'SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB' "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
    write_pc SDL2_image 2.6.3 sdl2 '-I${includedir}/SDL2' '-L${libdir} -lSDL2_image'
}

build_sdl2_ttf() {
    local dir
    dir=$(unpack sdl2_ttf)
    cmake_lib sdl2_ttf "$dir" "$(sdl_args)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
    write_pc SDL2_ttf 2.20.1 "sdl2 freetype2" '-I${includedir}/SDL2' '-L${libdir} -lSDL2_ttf'
}

build_sdl2_mixer() {
    local dir
    dir=$(unpack sdl2_mixer)
    # The game's sounds are WAVE files; every other codec would only add size.
    cmake_lib sdl2_mixer "$dir" "$(sdl_args)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=
    # By path: emcc takes -lSDL2_mixer to mean its own prebuilt port, which it cannot build here.
    write_pc SDL2_mixer 2.6.2 sdl2 '-I${includedir}/SDL2' '${libdir}/libSDL2_mixer.a'
}

build_sqlite() {
    local dir
    dir=$(unpack sqlite)
    # One thread and no dlopen in the browser. No write-ahead log either: its shared-memory
    # index does not survive a reload from browser storage, so the store keeps to the rollback
    # journal there (it falls back to it by itself when WAL is refused). The rest is SQL the
    # store never speaks (JSON, window functions, dates, ALTER, ANALYZE, EXPLAIN, UTF-16, ...)
    # and API it never calls: a quarter of the library. Triggers, foreign keys, views and
    # integrity checks stay, so a file that holds them still opens and is checked as before.
    local omit=(-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_OMIT_JSON
                -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_ALTERTABLE
                -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_UTF16
                -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK
                -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE
                -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_INCRBLOB
                -DSQLITE_OMIT_COMPILEOPTION_DIAGS)
    # The amalgamation is generated by host tools (cc and tclsh), then cross-compiled alone.
    # Omissions that change the grammar must be known to the generator: configure passes the
    # OMIT flags in CFLAGS on to it.
    rm -rf "${bld:?}/sqlite"
    mkdir -p "$bld/sqlite"
    (cd "$bld/sqlite" && CFLAGS="-O2 ${omit[*]}" "$dir/configure" --disable-tcl &&
        make -j "$jobs" sqlite3.c)
    # For size: the store runs a handful of small statements per saved change.
    emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 "${omit[@]}" \
        -c "$bld/sqlite/sqlite3.c" -o "$bld/sqlite/sqlite3.o"
    rm -f "$prefix/lib/libsqlite3.a"
    emar rcs "$prefix/lib/libsqlite3.a" "$bld/sqlite/sqlite3.o"
    install -m 644 "$bld/sqlite/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/"
    write_pc sqlite3 3.40.1 "" '-I${includedir}' '-L${libdir} -lsqlite3'
}

build_box2d() {
    local dir
    dir=$(unpack box2d)
    cmake_lib box2d "$dir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF
    install -D -m 644 "$dir/LICENSE" "$prefix/share/licenses/box2d/LICENSE"
    write_pc box2d 2.4.1 "" '-I${includedir}' '-L${libdir} -lbox2d'
}

# The notices of what the wasm links, for the site's licenses.txt. The SDL family, FreeType and
# Box2D install their own; SQLite's is added here, and those of the pieces SDL2_image compiles
# in, which are in their headers (nanosvg and miniz open with theirs, stb_image ends with it).
build_licenses() {
    local dir="$prefix/share/licenses" f
    rm -rf "$dir/sqlite" "$dir/sdl2_image"
    mkdir -p "$dir/sqlite" "$dir/SDL2_image"
    tar xf "$src/tarballs/${tarball[sqlite]}" -O --wildcards "*/LICENSE.md" >"$dir/sqlite/LICENSE.md"
    for f in nanosvg.h miniz.h; do
        tar xf "$src/tarballs/${tarball[sdl2_image]}" -O --wildcards "*/$f" |
            awk '!done { print } /\*\// { done = 1 }' >"$dir/SDL2_image/$f.notice"
    done
    tar xf "$src/tarballs/${tarball[sdl2_image]}" -O --wildcards "*/stb_image.h" |
        sed -n '/^This software is available under 2 licenses/,$p' >"$dir/SDL2_image/stb_image.h.notice"
    for f in "$dir/sqlite/LICENSE.md" "$dir/SDL2_image/"*.notice; do [ -s "$f" ]; done
}

# Header-only libraries come from the host's packages; copying them keeps /usr/include off
# the cross compiler's include path.
build_headers() {
    rm -rf "$prefix/include/nlohmann" "$prefix/include/tweeny" "$prefix/share/cmake/nlohmann_json"
    mkdir -p "$prefix/share/cmake"
    cp -r /usr/include/nlohmann /usr/include/tweeny "$prefix/include/"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    local v
    v=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev | sed 's/-[^-]*$//')
    write_pc nlohmann_json "$v" "" '-I${includedir}' ''
    v=$(dpkg-query -W -f='${Version}' libtweeny-dev | sed 's/-[^-]*$//')
    write_pc tweeny "$v" "" '-I${includedir}' ''
}

# --- run -------------------------------------------------------------------------------------

# batch STEP_OR_CHAIN...: runs them at once and fails, once all have ended, if any failed.
# (Started from a plain context on purpose: behind `||` or `&&` bash ignores errexit in them.)
batch() {
    local pids=() p s failed=0
    for s in "$@"; do
        $s &
        pids+=($!)
    done
    for p in "${pids[@]}"; do
        wait "$p" || failed=1
    done
    [ "$failed" -eq 0 ] || die "failed; see the log lines above"
}
without_sdl2() {
    step freetype
    step sqlite
    step box2d
    step headers
    step licenses
}

say "building into $prefix (logs in ${logs#"$root"/})"
if have_sources; then
    say "sources: cached"
else
    rm -f "$stampdir/sources"
    step sources
fi
# SDL2's configure dominates (minutes of compiler probes run one at a time), so everything that
# does not need SDL2 is built alongside it.
batch "step sdl2" without_sdl2
batch "step sdl2_image" "step sdl2_ttf" "step sdl2_mixer"

key >"$stampdir/all"
say "done"
echo "$prefix"

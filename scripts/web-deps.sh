#!/usr/bin/env bash
# Builds the third-party libraries of the WebAssembly build as static wasm libraries into a
# prefix, from the upstream tarballs of Debian's own source packages (all but SQLite compiled by
# the CMake project in cmake/web-libs/):
#
#   scripts/web-deps.sh [PREFIX]        (default: build/web-deps/prefix)
#
# Progress goes to stderr, one line per step; the prefix path is the only thing printed on
# stdout. A prefix finished by this very version of the script is reused at once; otherwise
# each step runs unless its stamp says it is done, so an interrupted run resumes.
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
libs_project="$root/cmake/web-libs"
project_text() {
    find "$libs_project" -type f -print0 | sort -z | xargs -0 cat
}
key() {
    { cat "${BASH_SOURCE[0]}" "$root/scripts/web-env.sh"; project_text; cat "$emver_file" 2>/dev/null || true; } |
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

# A step's stamp holds a hash of its recipe, the shared helpers, the compiler and, for the
# libraries, their CMake project: editing one recipe rebuilds that step only.
step_key() {
    {
        cat "$emver_file"
        declare -p tarball
        declare -f unpack write_pc "build_$1"
        [ "$1" != libraries ] || project_text
    } | sha256sum | cut -d' ' -f1
}

# cpu_seconds LOG: the CPU time that `times` wrote at the end of LOG, in whole seconds.
cpu_seconds() {
    tail -n 2 "$1" | tr ' ' '\n' | sed -n 's/^\([0-9]*\)m\([0-9.]*\)s$/\1 \2/p' |
        awk '{ t += $1 * 60 + $2 } END { printf "%.0f", t }'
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
    # `times` ends the log with the step's CPU time: user and system, its own and its children's.
    ( set -euo pipefail; "build_$name"; times ) >"$log" 2>&1 </dev/null
    rc=$?
    set -e
    if [ "$rc" -ne 0 ]; then
        rm -f "$stampdir/$name"
        say "$name: FAILED (exit $rc); last lines of $log:"
        tail -n 40 "$log" >&2
        return "$rc"
    fi
    echo "$key" >"$stampdir/$name"
    say "$name: built in $(($(date +%s) - t0)) s, $(cpu_seconds "$log") CPU-s"
}

# unpack NAME: a fresh source tree src/NAME from its upstream tarball; prints its path.
unpack() {
    rm -rf "${src:?}/$1"
    mkdir -p "$src/$1"
    tar xf "$src/tarballs/${tarball[$1]}" -C "$src/$1" --strip-components=1
    echo "$src/$1"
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

# SDL2 and its image, font and sound libraries, FreeType and Box2D: one configure that probes
# nothing (the settings are in the project) and one parallel build.
build_libraries() {
    local name
    for name in sdl2 sdl2_image sdl2_ttf sdl2_mixer freetype box2d; do unpack "$name" >/dev/null; done
    rm -rf "${bld:?}/libraries"
    emcmake cmake -S "$libs_project" -B "$bld/libraries" -G Ninja -DAQ_WEB_SRC="$src" \
        -DCMAKE_INSTALL_PREFIX="$prefix"
    cmake --build "$bld/libraries" -j "$jobs"
    cmake --install "$bld/libraries"
    write_pc sdl2 2.26.5 "" '-I${includedir} -I${includedir}/SDL2' '-L${libdir} -lSDL2 -lm'
    write_pc SDL2_image 2.6.3 sdl2 '-I${includedir}/SDL2' '-L${libdir} -lSDL2_image'
    write_pc SDL2_ttf 2.20.1 "sdl2 freetype2" '-I${includedir}/SDL2' '-L${libdir} -lSDL2_ttf'
    # By path: emcc takes -lSDL2_mixer to mean its own prebuilt port, which it cannot build here.
    write_pc SDL2_mixer 2.6.2 sdl2 '-I${includedir}/SDL2' '${libdir}/libSDL2_mixer.a'
    # FreeType's .pc carries its library version, as its own build writes it.
    local v
    v=$(sed -n "s/^version_info='\([0-9]*\):\([0-9]*\):\([0-9]*\)'.*/\1.\2.\3/p" \
        "$src/freetype/builds/unix/configure.raw")
    [ -n "$v" ]
    write_pc freetype2 "$v" "" '-I${includedir}/freetype2' '-L${libdir} -lfreetype'
    write_pc box2d 2.4.1 "" '-I${includedir}' '-L${libdir} -lbox2d'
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

# The notices of what the wasm links, for the site's licenses.txt. The libraries' project
# installs those of the SDL family, FreeType and Box2D; SQLite's is added here, and those of the
# pieces SDL2_image compiles in, which are in their headers (nanosvg and miniz open with theirs,
# stb_image ends with it).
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

say "building into $prefix (logs in ${logs#"$root"/})"
if have_sources; then
    say "sources: cached"
else
    rm -f "$stampdir/sources"
    step sources
fi
# SQLite's amalgamation is generated by host tools, one step at a time: alongside the rest.
batch "step libraries" "step sqlite"
step headers
step licenses

key >"$stampdir/all"
say "done"
echo "$prefix"

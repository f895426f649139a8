#!/bin/sh
# Checks that includes between the source folders point one way. Each platform group may
# include only itself and the groups before it in PLATFORM_ORDER (README's layout table); the
# game's folders may include the platform groups below the backends, and only the scene
# assembly picks the stand-ins. SDL and emscripten headers stay in the backends, the app entry
# and the tools; Box2D's stay in platform/physics. Prints every offending include and exits 1 if there is one.
set -eu
cd "$(dirname "$0")/../src"

PLATFORM_ORDER="base draw engine physics render ui audio store device services headless sim sdl web"
BACKENDS="headless sim sdl web"

# The folder of a source file or include path, as a group name: platform/engine -> engine,
# puzzle/... -> puzzle.
group_of() {
    case "$1" in
        platform/*) p=${1#platform/}; echo "${p%%/*}" ;;
        *) echo "${1%%/*}" ;;
    esac
}

rank_of() {
    i=0
    for g in $PLATFORM_ORDER; do
        [ "$g" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

is_backend() {
    for b in $BACKENDS; do [ "$b" = "$1" ] && return 0; done
    return 1
}

# What a game folder may include besides the platform groups below the backends.
game_allows() {
    case "$1" in
        puzzle) echo "" ;;
        persistence) echo "puzzle" ;;
        scenery) echo "puzzle" ;;
        play) echo "puzzle persistence scenery" ;;
        screens) echo "puzzle persistence play scenery" ;;
        ads) echo "" ;;
        services) echo "puzzle persistence play" ;;
        game) echo "puzzle persistence scenery play screens ads services headless sim" ;;
        *) echo "*" ;;
    esac
}

fail=0
report() {
    echo "$1: includes $2 ($3)"
    fail=1
}

for file in $(find . -name '*.hpp' -o -name '*.cpp' | sed 's|^\./||' | sort); do
    from=$(group_of "$file")
    case "$file" in platform/*) in_platform=1 ;; *) in_platform=0 ;; esac
    # Backends, the app entry and the tools may reach SDL and emscripten.
    may_use_sdl=0
    if [ $in_platform = 1 ] && is_backend "$from"; then may_use_sdl=1; fi
    case "$from" in app | tools) may_use_sdl=1 ;; esac
    if [ $may_use_sdl = 0 ] && grep -qE '^#include <(SDL|emscripten)' "$file"; then
        report "$file" "$(grep -m1 -E '^#include <(SDL|emscripten)' "$file")" "SDL and emscripten stay in the backends"
    fi
    if [ "$from" != physics ] && grep -qE '^#include <box2d/' "$file"; then
        report "$file" "$(grep -m1 -E '^#include <box2d/' "$file")" "Box2D stays in platform/physics"
    fi
    for inc in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file"); do
        to=$(group_of "$inc")
        case "$inc" in platform/*) to_platform=1 ;; *) to_platform=0 ;; esac
        [ "$from" = "$to" ] && [ $in_platform = $to_platform ] && continue
        if [ $in_platform = 1 ]; then
            if [ $to_platform = 0 ]; then
                report "$file" "$inc" "the platform includes no game code"
            elif [ "$(rank_of "$to")" -gt "$(rank_of "$from")" ]; then
                report "$file" "$inc" "$to comes after $from"
            fi
            continue
        fi
        allowed=$(game_allows "$from")
        [ "$allowed" = "*" ] && continue
        if [ $to_platform = 1 ]; then
            # The level generator needs nothing but the seeded generator and small maths.
            if [ "$from" = puzzle ] && [ "$to" != base ]; then
                report "$file" "$inc" "the puzzle uses only platform/base"
                continue
            fi
            is_backend "$to" || continue
            case " $allowed " in *" $to "*) continue ;; esac
            report "$file" "$inc" "only the scene assembly picks a backend or stand-in"
        else
            case " $allowed " in *" $to "*) continue ;; esac
            report "$file" "$inc" "$from may not use $to"
        fi
    done
done
[ $fail = 0 ] && echo "layering: every include points down"
exit $fail

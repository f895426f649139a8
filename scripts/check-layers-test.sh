#!/bin/sh
# Plants includes that reach where their folder's README does not allow, in a copy of src/, each
# in a way a reader of the source text could miss, and expects check-layers.sh to refuse every
# one, naming the folder's rule; then a loop between two READMEs. Exits 1 on the first miss.
# Usage: check-layers-test.sh [--cxx COMPILER]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -R "$here/../src" "$tmp/src"
cd "$tmp/src"

# file | what it holds (printf format: \n between lines) | what the refusal must say
cat >"$tmp/plants" <<'EOF'
platform/store/plant_angle.hpp|#pragma once\n#include <platform/engine/engine.hpp>|platform/store may use base, sqlite3 (platform/store/README), not platform/engine
platform/draw/plant_spaced.hpp|#pragma once\n#  include "platform/engine/engine.hpp"|platform/draw may use base (platform/draw/README), not platform/engine
play/plant_dotdot.hpp|#pragma once\n#include "../screens/screens_prefabs.hpp"|(play/README), not screens
play/plant_ifdef.cpp|#include "play/level_manager.hpp"\n#ifdef __EMSCRIPTEN__\n    #include "screens/screens_prefabs.hpp"\n#endif|(play/README), not screens
platform/base/plant.h|#pragma once\n#include "platform/draw/draw_list.hpp"|platform/base may use nothing but the standard library (platform/base/README), not platform/draw
scenery/plant.inl|#include "play/level_manager.hpp"|(scenery/README), not play
puzzle/plant_macro.hpp|#pragma once\n#define AQ_PLANTED "screens/screens_prefabs.hpp"\n#include AQ_PLANTED|puzzle may use platform/base (puzzle/README), not screens
platform/services/plant_store.hpp|#pragma once\n#include "platform/store/preference_store.hpp"|platform/services may use nothing but the standard library (platform/services/README), not platform/store
screens/plant_sdl.cpp|#include <SDL.h>|(screens/README), not SDL2
game/plant_box2d.cpp|#include "game/game_scene.hpp"\n#include <box2d/box2d.h>|(game/README), not box2d
play/plant_outside.hpp|#pragma once\n#include "../../tests/CMakeLists.txt"|it reaches outside src/
EOF
files=
while IFS='|' read -r file text _; do
    # shellcheck disable=SC2059 # the text is the format: it holds the \n
    printf "$text\n" >"$file"
    files="$files $file"
done <"$tmp/plants"
# A real upward include, in a file that is already there: the preference store reaching up
# into the engine, as it once did for the hooks.
sed -i '0,/^#include/s||#include "platform/engine/event_channel.hpp"\n#include|' \
    platform/store/preference_store.hpp
echo 'platform/store/preference_store.hpp|-|platform/store may use base, sqlite3 (platform/store/README), not platform/engine' >>"$tmp/plants"

fail=0
# shellcheck disable=SC2086
if sh "$here/check-layers.sh" --src . "$@" $files platform/store/preference_store.hpp \
    >"$tmp/out" 2>&1; then
    echo "check-layers accepted the planted includes:"; cat "$tmp/out"; exit 1
fi
while IFS='|' read -r file _ want; do
    if ! grep -F "$file: includes" "$tmp/out" | grep -qF "$want"; then
        echo "not refused as expected: $file (wanted \"$want\")"
        fail=1
    fi
done <"$tmp/plants"
if [ "$(grep -c ': includes ' "$tmp/out")" -ne "$(wc -l <"$tmp/plants")" ]; then
    echo "refusals other than the planted ones:"
    fail=1
fi
[ $fail = 0 ] || { cat "$tmp/out"; exit 1; }

# Two floors that use each other: the puzzle declares it uses play, which uses the puzzle.
sed -i 's/^uses: .*/&, play/' puzzle/README
if sh "$here/check-layers.sh" --src . "$@" puzzle/grid.hpp >"$tmp/out" 2>&1 ||
    ! grep -q 'form a loop' "$tmp/out"; then
    echo "check-layers accepted a loop between puzzle and play:"; cat "$tmp/out"; exit 1
fi
echo "layering test: $(wc -l <"$tmp/plants") planted includes refused, and a loop"

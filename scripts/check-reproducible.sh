#!/bin/sh
# Builds the Debian packages twice from one source tarball (git archive of HEAD), unpacked in
# two different folders (of different lengths; dpkg-buildflags cannot map a build path with a
# space in it), once with umask 002 and once with 022, and checks that the source
# tarball, the .dsc and the .deb come out byte for byte the same. Takes a few minutes: run by
# hand or by CI's package job, not by ./build.sh test.
#   scripts/check-reproducible.sh [JOBS]
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive --format=tar --prefix=aqueduct/ HEAD > "$work/aqueduct.tar"
for side in one:002 another:022; do
    name=${side%%:*}
    mask=${side#*:}
    mkdir -p "$work/$name"
    (umask "$mask" && tar -x -f "$work/aqueduct.tar" -C "$work/$name" &&
        cd "$work/$name/aqueduct" && ./scripts/make-package.sh "$jobs" >"$work/$name.log" 2>&1) || {
        tail -n 30 "$work/$name.log" >&2
        echo "check-reproducible: the build in '$name' (umask $mask) failed" >&2
        exit 1
    }
done
same=yes
for file in "$work/one/aqueduct/build/package/"aqueduct_*; do
    base=$(basename "$file")
    case "$base" in *.buildinfo | *.changes) continue ;; esac
    other="$work/another/aqueduct/build/package/$base"
    if cmp -s "$file" "$other"; then
        echo "check-reproducible: $base is the same"
    else
        echo "check-reproducible: $base differs" >&2
        same=no
    fi
done
[ "$same" = yes ] || exit 1
echo "check-reproducible: both builds are identical"

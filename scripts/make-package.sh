#!/bin/sh
# Builds the Debian source package (.dsc and its tarball) and the binary package (.deb) with
# dpkg-buildpackage from debian/, into build/package/, and checks them
# (scripts/check-package.sh). Called by ./build.sh package.
#   scripts/make-package.sh [JOBS] [--clean-chroot]
# The sources are the committed ones (git archive) in a checkout, else this tree without its
# build folder (an unpacked source tarball). With --clean-chroot the binary package is built
# again from the source package in a fresh Debian 12 made with debootstrap (as root), with only
# the Build-Depends installed, and the check runs on that one.
# A given SOURCE_DATE_EPOCH is kept; else dpkg takes the date of debian/changelog.
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
clean_chroot=no
for arg in "$@"; do
    [ "$arg" = "--clean-chroot" ] && clean_chroot=yes
done
./scripts/install-deps.sh deps/package-tools.txt
# Whatever the caller's umask, the same modes in the tarball and the package.
umask 022

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
out=build/package
rm -rf "$out"
mkdir -p "$out/src"
tree="$out/src/aqueduct-$version"
top=$(git rev-parse --show-toplevel 2>/dev/null || true)
if [ -n "$top" ] && [ "$(realpath "$top")" = "$(pwd -P)" ]; then
    git archive --format=tar --prefix="aqueduct-$version/" HEAD | tar -x -C "$out/src"
else
    mkdir -p "$tree"
    tar -c --exclude=./build --exclude=./.git . | tar -x --no-same-permissions -C "$tree"
fi
(cd "$tree" && dpkg-buildpackage -us -uc -j"$jobs" >../build.log 2>&1) || {
    tail -n 40 "$out/src/build.log" >&2
    echo "make-package: dpkg-buildpackage failed (build/package/src/build.log)" >&2
    exit 1
}
mv "$out"/src/aqueduct_* "$out"/src/aqueduct-dbgsym_* "$out/" 2>/dev/null || true
deb=$(ls "$out"/aqueduct_"$version"_*.deb)

if [ "$clean_chroot" = yes ]; then
    ./scripts/install-deps.sh deps/chroot-tools.txt
    chroot=build/chroot
    if [ ! -x "$chroot/usr/bin/apt-get" ]; then
        rm -rf "$chroot"
        debootstrap --variant=buildd bookworm "$chroot" >"$out/debootstrap.log" 2>&1 || {
            tail -n 20 "$out/debootstrap.log" >&2
            echo "make-package: debootstrap failed" >&2
            exit 1
        }
    fi
    rm -rf "$chroot/build" && mkdir -p "$chroot/build/out"
    cp "$out"/aqueduct_"$version".dsc "$out"/aqueduct_"$version".tar.* "$chroot/build/"
    chroot "$chroot" sh -eu -c "
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        cd /build && dpkg-source -x aqueduct_$version.dsc src
        apt-get build-dep -y -qq ./src >/dev/null
        cd src && dpkg-buildpackage -us -uc -b -j$jobs >/build/out/build.log 2>&1
        mv /build/aqueduct_*.deb /build/out/" || {
        tail -n 40 "$chroot/build/out/build.log" >&2
        echo "make-package: the build in the clean chroot failed" >&2
        exit 1
    }
    mkdir -p "$out/chroot"
    cp "$chroot"/build/out/aqueduct_*.deb "$out/chroot/"
    deb=$(ls "$out"/chroot/aqueduct_"$version"_*.deb)
fi
./scripts/check-package.sh "$deb" "$out/aqueduct_$version.dsc"
echo "package: $(ls "$out"/aqueduct_"$version"* | tr '\n' ' ')"

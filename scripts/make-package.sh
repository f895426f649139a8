#!/bin/sh
# Builds the Debian package into build/package/aqueduct_VERSION_ARCH.deb and checks it
# (scripts/check-package.sh). Called by ./build.sh package.
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-2}
./scripts/install-deps.sh deps/package-tools.txt

# Debian's hardening and reproducibility flags (-ffile-prefix-map keeps the build folder out
# of the binaries).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH

cmake --preset package -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build --preset package -j "$jobs"
rm -f build/package/aqueduct_*.deb
(cd build/package-build && fakeroot cpack -G DEB -B "$PWD/../package" >/dev/null)
rm -rf build/package/_CPack_Packages
deb=$(ls build/package/aqueduct_*.deb)
./scripts/check-package.sh "$deb"
echo "package: $deb"

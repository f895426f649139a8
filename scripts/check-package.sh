#!/bin/sh
# Checks a built aqueduct .deb: its contents, that the unpacked binaries run from any folder
# with the unpacked data, the desktop entry and AppStream file, and lintian (no errors).
#   scripts/check-package.sh build/package/aqueduct_0.1.0_amd64.deb
# The binaries are in /usr/games, as Debian's policy has it for games.
set -eu
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(aqueduct VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
# The application id is set once, in CMakeLists.txt.
app_id=$(sed -n 's/^set(AQ_APP_ID "\(.*\)")$/\1/p' "$here/CMakeLists.txt")
[ -n "$app_id" ] || { echo "no AQ_APP_ID in CMakeLists.txt" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for f in ./usr/games/aqueduct ./usr/games/aqueduct-cli ./usr/share/aqueduct/scene.json \
    ./usr/share/aqueduct/Languages.csv ./usr/share/applications/$app_id.desktop \
    ./usr/share/metainfo/$app_id.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
    ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    ./usr/share/man/man6/aqueduct.6.gz ./usr/share/man/man6/aqueduct-cli.6.gz \
    ./usr/share/doc/aqueduct/copyright ./usr/share/doc/aqueduct/changelog.gz; do
    grep -qx "$f" "$work/contents" || fail "$f is not in the package"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core || fail "no dependency on the font"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "no dependency on SDL2"

root="$work/root"
dpkg-deb -x "$deb" "$root"
"$root/usr/games/aqueduct" --version | grep -q "^aqueduct $version" ||
    fail "aqueduct --version does not print $version"
"$root/usr/games/aqueduct-cli" --version | grep -q "^aqueduct $version" ||
    fail "aqueduct-cli --version does not print $version"
# From /, with no way to the source tree: the data must come from the unpacked share/aqueduct.
(cd / && env -u AQ_ASSETS_DIR "$root/usr/games/aqueduct-cli" render --level 7 \
    --out "$work/level7.png" --data-dir "$work/data" >/dev/null) ||
    fail "aqueduct-cli render from / does not draw a level"
[ -s "$work/level7.png" ] || fail "aqueduct-cli render wrote no picture"
if grep -q -F "$here" "$root/usr/games/aqueduct" "$root/usr/games/aqueduct-cli"; then
    fail "a binary holds the path of the source tree ($here)"
fi

appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate --no-net fails"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate fails"
# Errors fail the check; warnings and notes are printed.
lintian --fail-on error --info "$deb" || fail "lintian reports errors"
echo "check-package: $(basename "$deb") is fine"

#!/bin/sh
# Checks the built Debian packages: the .deb's contents (binaries, data, icon, man pages with
# their sections, the doc folder with the privacy page), that the binaries unpacked into a
# scratch root run from / with the unpacked data, the desktop entry and AppStream file, that
# the source package's Build-Depends come from our dependency lists, and lintian on both
# packages: no error and no warning (then the pedantic notes are printed, for information).
#   scripts/check-package.sh build/package/aqueduct_0.1.0_amd64.deb build/package/aqueduct_0.1.0.dsc
# The binaries are in /usr/games, as Debian's policy has it for games.
set -eu
deb=$(realpath "$1")
dsc=$(realpath "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(aqueduct VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
# The application id is set once, in CMakeLists.txt.
app_id=$(sed -n 's/^set(AQ_APP_ID "\(.*\)")$/\1/p' "$here/CMakeLists.txt")
[ -n "$app_id" ] || { echo "no AQ_APP_ID in CMakeLists.txt" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
doc=./usr/share/doc/aqueduct
for f in ./usr/games/aqueduct ./usr/games/aqueduct-cli ./usr/share/aqueduct/scene.json \
    ./usr/share/aqueduct/Languages.csv ./usr/share/applications/$app_id.desktop \
    ./usr/share/metainfo/$app_id.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
    ./usr/share/icons/hicolor/128x128/apps/$app_id.png \
    ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    ./usr/share/man/man6/aqueduct.6.gz ./usr/share/man/man6/aqueduct-cli.6.gz \
    $doc/copyright $doc/changelog.gz $doc/README.md.gz $doc/privacy.html; do
    grep -qx "$f" "$work/contents" || fail "$f is not in the package"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core || fail "no dependency on the font"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "no dependency on SDL2"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for page in aqueduct aqueduct-cli; do
    text=$(zcat "$root/usr/share/man/man6/$page.6.gz")
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
        printf '%s\n' "$text" | grep -qx "\.SH \"*$section\"*" ||
            fail "the man page of $page has no $section section"
    done
done
grep -q '<h2 id="ads">' "$root/usr/share/doc/aqueduct/privacy.html" ||
    fail "the privacy page has no part on the ads for the ad network's link"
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

# Every build dependency is one that scripts/install-deps.sh installs.
lists="$here/deps/play-packages.txt $here/deps/debian-packages.txt $here/deps/package-tools.txt"
sed -n 's/^Build-Depends: //p' "$dsc" | tr ',' '\n' | sed 's/(.*//; s/^ *//; s/ *$//' |
    grep -v '^$' | while read -r pkg; do
        case "$pkg" in debhelper-compat) pkg=debhelper ;; esac
        grep -qx "$pkg" $lists || fail "Build-Depends names $pkg, which deps/ does not list"
    done

lintian --fail-on error,warning --info "$deb" "$dsc" || fail "lintian reports errors or warnings"
echo "check-package: lintian --pedantic says:"
lintian --pedantic --fail-on none "$deb" "$dsc" | sed 's/^/  /'
echo "check-package: $(basename "$deb") and $(basename "$dsc") are fine"

#!/bin/sh
# Installs a build into a scratch prefix and checks the layout: the binaries run from any
# folder and find their data in ../share/aqueduct; the desktop entry, AppStream file, icons,
# documents and man pages are in place; every file that names the release names the same one.
#   scripts/check-install.sh BUILD_DIR
set -eu
build=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
# The application id is set once, in CMakeLists.txt.
app_id=$(sed -n 's/^set(AQ_APP_ID "\(.*\)")$/\1/p' "$here/CMakeLists.txt")
[ -n "$app_id" ] || { echo "no AQ_APP_ID in CMakeLists.txt" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

version=$(sed -n 's/^project(aqueduct VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
changelog=$(sed -n 's/^## \([0-9.]*\) .*/\1/p' "$here/CHANGELOG.md" | head -1)
debian=$(sed -n '1s/^aqueduct (\([^)]*\)).*/\1/p' "$here/debian/changelog")
metainfo=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
    "$here/packaging/aqueduct.metainfo.xml.in" | head -1)
for v in "$changelog" "$debian" "$metainfo"; do
    [ "$v" = "$version" ] || fail "CMakeLists.txt says $version, CHANGELOG.md $changelog," \
        "debian/changelog $debian, the AppStream file $metainfo"
done

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null 2>"$work/install.err" ||
    { cat "$work/install.err" >&2; fail "cmake --install fails"; }
for f in bin/aqueduct bin/aqueduct-cli share/aqueduct/scene.json share/aqueduct/Languages.csv \
    share/aqueduct/art/manifest.json share/applications/$app_id.desktop \
    share/metainfo/$app_id.metainfo.xml share/icons/hicolor/48x48/apps/$app_id.png \
    share/icons/hicolor/128x128/apps/$app_id.png share/icons/hicolor/256x256/apps/$app_id.png \
    share/icons/hicolor/scalable/apps/$app_id.svg share/doc/aqueduct/README.md \
    share/doc/aqueduct/CHANGELOG.md share/doc/aqueduct/LICENSE; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
if [ -d "$build/man" ]; then
    for f in aqueduct aqueduct-cli; do
        [ -f "$prefix/share/man/man6/$f.6.gz" ] || fail "the man page of $f is not installed"
        text=$(zcat "$prefix/share/man/man6/$f.6.gz")
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
            printf '%s\n' "$text" | grep -qx "\.SH \"*$section\"*" ||
                fail "the man page of $f has no $section section"
        done
    done
fi
if [ -f "$build/privacy.html" ]; then
    [ -f "$prefix/share/doc/aqueduct/privacy.html" ] || fail "the privacy page is not installed"
fi
[ ! -e "$prefix/share/aqueduct/icons" ] || fail "the icons are installed with the game's data"

"$prefix/bin/aqueduct" --version | grep -q "^aqueduct $version" ||
    fail "aqueduct --version does not print $version"
# Run from /, and with the installed data only (the build tree's fallback comes after it).
(cd / && env -u AQ_ASSETS_DIR "$prefix/bin/aqueduct-cli" render --level 5 \
    --out "$work/level5.png" --data-dir "$work/data" >/dev/null) ||
    fail "the installed aqueduct-cli cannot draw a level"
[ -s "$work/level5.png" ] || fail "the installed aqueduct-cli wrote no picture"

# The validators are test dependencies (deps/debian-packages.txt): a check without them
# would pass without checking.
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null ||
        fail "$tool is missing: scripts/install-deps.sh installs it"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate fails"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate --no-net fails"
echo "check-install: fine"

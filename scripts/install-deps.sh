#!/bin/sh
# Installs the Debian packages listed in deps/play-packages.txt and deps/debian-packages.txt
# (or in the list files given) that are not installed yet. Works on a bare machine (no
# compiler); uses sudo when not root.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
    set -- "$here/deps/play-packages.txt" "$here/deps/debian-packages.txt"
fi
missing=""
for pkg in $(cat "$@" | grep -v '^\s*#' | grep -v '^\s*$'); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || echo "apt-get update failed; trying the cached package lists" >&2
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing

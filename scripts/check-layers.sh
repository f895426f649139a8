#!/bin/sh
# Checks that every include in src/ points where its folder's README allows. Each folder with
# C++ files has a README with a line "uses: a, b, c": the folders it may include (a sibling
# folder's name, or a path under src/) and the outside libraries it may include (SDL2,
# emscripten, box2d, sqlite3, json, tweeny); the standard library and POSIX are free. The folders'
# uses must form no loop, so a lower floor never reaches a higher one.
#
# The includes are the ones the compiler reads: each file (.cpp, .hpp, .h, .inl) is run through
# the preprocessor with -dI, which prints every #include after macros and #if are applied, in
# the file it appears in, even where #pragma once skips it. (A dependency list from -MM names
# what a file reads but not who included it, so it cannot name the offending line.) Files that
# the browser build compiles, or that test __EMSCRIPTEN__, are read a second time as the
# browser build reads them. A header this machine lacks is read as empty, so the check needs
# neither the web tools nor a build.
#
# Usage: check-layers.sh [--cxx COMPILER] [--src DIR] [FILE...]
#   FILE...  check only these files (paths under the source folder); default: every file.
# Prints every refused include with the rule that refuses it and exits 1 if there is one.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src="$here/../src"
cxx=${CXX:-c++}

# One file through the preprocessor, as the compiler given reads it: prints
# "file <tab> quote|angle <tab> name" for each include written in a file under the source
# folder. Run by xargs from the main part below.
if [ "${1:-}" = --read ]; then
    cxx=$2 stub=$3 mode=$4 file=$5
    defs=
    [ "$mode" = web ] && defs=-D__EMSCRIPTEN__
    out=$(mktemp "$stub/out.XXXXXX") err=$(mktemp "$stub/err.XXXXXX")
    tries=0
    # shellcheck disable=SC2086 # the pkg-config flags are words
    while ! "$cxx" -std=c++20 -x c++ -w $defs -I. $AQ_LAYER_FLAGS -idirafter "$stub/include" \
        -E -dI -o "$out" "$file" 2>"$err"; do
        # gcc: "fatal error: x.h: No such file or directory"; clang: "fatal error: 'x.h' file not found"
        missing=$(sed -n -e 's/.*fatal error: \(.*\): No such file or directory.*/\1/p' \
            -e "s/.*fatal error: '\(.*\)' file not found.*/\1/p" "$err" | head -n 1)
        tries=$((tries + 1))
        if [ -z "$missing" ] || [ $tries -gt 50 ]; then
            printf '!\t%s\t%s\n' "$file" "$(grep -m1 error "$err" || head -n 1 "$err")"
            rm -f "$out" "$err"
            exit 0
        fi
        mkdir -p "$(dirname "$stub/include/$missing")"
        : >"$stub/include/$missing"
    done
    grep -E '^(# [0-9]+ "|#include)' "$out" | awk -v OFS='\t' '
        /^# [0-9]+ "/ { cur = $0; sub(/^# [0-9]+ "/, "", cur); sub(/".*/, "", cur); next }
        cur ~ /^[\/<]/ { next }
        !(cur in seen) { seen[cur] = 1; print "=", cur }
        {
            rest = $0; sub(/^#include(_next)?[ \t]*/, "", rest)
            form = substr(rest, 1, 1) == "<" ? "angle" : "quote"
            name = substr(rest, 2); sub(/[">].*/, "", name)
            print cur, form, name
        }' >"$(mktemp "$stub/edges.XXXXXX")"
    rm -f "$out" "$err"
    exit 0
fi

while [ $# -gt 0 ]; do
    case "$1" in
        --cxx) cxx=$2; shift 2 ;;
        --src) src=$2; shift 2 ;;
        --) shift; break ;;
        -*) echo "check-layers: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
cd "$src"
command -v "$cxx" >/dev/null || { echo "check-layers: no compiler $cxx" >&2; exit 2; }
# The outside libraries' include folders, as the build asks pkg-config for them.
AQ_LAYER_FLAGS=$(pkg-config --cflags-only-I sdl2 SDL2_image SDL2_ttf SDL2_mixer 2>/dev/null || true)
export AQ_LAYER_FLAGS
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

find . -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.inl' \) |
    sed 's|^\./||' | LC_ALL=C sort >"$tmp/all"
# Each folder with C++ files and the uses line of its README ("-" when it has none).
sed 's|/[^/]*$||' "$tmp/all" | LC_ALL=C sort -u | while read -r dir; do
    line=$(sed -n 's/^uses:[[:space:]]*//p' "$dir/README" 2>/dev/null | head -n 1)
    [ -f "$dir/README" ] && grep -q '^uses:' "$dir/README" || line=-
    printf '%s\t%s\n' "$dir" "$line"
done >"$tmp/folders"

if [ $# -gt 0 ]; then printf '%s\n' "$@" >"$tmp/check"; else cp "$tmp/all" "$tmp/check"; fi
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
mkdir -p "$tmp/include"
# Reads the files listed in $1 ("file mode" lines), several at a time.
read_all() {
    # shellcheck disable=SC2016
    xargs -r -P "$jobs" -L 1 sh -c 'exec sh "$0" --read "$1" "$2" "$4" "$3"' \
        "$here/check-layers.sh" "$cxx" "$tmp" <"$1" >>"$tmp/read-errors"
}
# First the translation units as the builds compile them: the desktop build every one outside
# platform/web, the browser build those of platform/web and those that test __EMSCRIPTEN__.
# Their reading covers every header they include, in the context it is compiled in.
{
    grep '\.cpp$' "$tmp/check" | grep -v '^platform/web/' | sed 's/$/ desktop/' || true
    { grep '^platform/web/' "$tmp/check" || true
      grep -v '^platform/web/' "$tmp/check" | xargs -r grep -l __EMSCRIPTEN__ || true; } |
        sed 's/$/ web/'
} >"$tmp/units"
: >"$tmp/read-errors"
read_all "$tmp/units"
# Then, on their own, the files no unit reached (headers nothing includes yet, .inl, .h).
cat "$tmp"/edges.* 2>/dev/null | sed -n 's/^=\t//p' | awk '{ sub(/^(\.\/)+/, ""); print }' |
    LC_ALL=C sort -u >"$tmp/seen"
LC_ALL=C sort "$tmp/check" | LC_ALL=C comm -23 - "$tmp/seen" | sed 's/$/ desktop/' >"$tmp/rest"
read_all "$tmp/rest"
cat "$tmp"/edges.* "$tmp/read-errors" 2>/dev/null | grep -v '^=' >"$tmp/edges" || true

LC_ALL=C sort -u "$tmp/edges" | awk -F '\t' -v folders="$tmp/folders" '
function norm(p,    n, i, parts, out, k) {
    n = split(p, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
        out[++k] = parts[i]
    }
    p = ""
    for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
    return p
}
function dirname(p) { return p ~ /\// ? substr(p, 1, match(p, /\/[^\/]*$/) - 1) : "." }
function exists(p,    line, r) {
    if (p in seen) return seen[p]
    r = (getline line < p) >= 0; close(p)
    return seen[p] = r
}
# The outside library a header belongs to, by the name it is included with; "" for the
# standard library and POSIX.
function library(name) {
    if (name ~ /^SDL2?\// || name ~ /^SDL[A-Za-z0-9_]*\.h$/) return "SDL2"
    if (name ~ /^emscripten(\.h|\/)/) return "emscripten"
    if (name ~ /^box2d\//) return "box2d"
    if (name ~ /^sqlite3(ext)?\.h$/) return "sqlite3"
    if (name ~ /^nlohmann\//) return "json"
    if (name ~ /^tweeny/) return "tweeny"
    return ""
}
function refuse(file, what, why) {
    if ((file, what) in told) return
    told[file, what] = 1
    printf "%s: includes %s: %s\n", file, what, why
    failed = 1
}
BEGIN {
    split("SDL2 emscripten box2d sqlite3 json tweeny", libs, " ")
    for (i in libs) islib[libs[i]] = 1
    while ((getline line < folders) > 0) {
        split(line, f, "\t"); dir = f[1]; hasfolder[dir] = 1; uses_line[dir] = f[2]
    }
    for (dir in uses_line) {
        if (uses_line[dir] == "-") {
            printf "%s: has no README with a \"uses:\" line naming what it may include\n", dir
            failed = 1; continue
        }
        n = split(uses_line[dir], names, /[ ,]+/)
        shown[dir] = ""
        for (i = 1; i <= n; i++) {
            name = names[i]
            if (name == "" || name == "nothing") continue
            parent = dirname(dir)
            if (islib[name]) target = "lib:" name
            else if (name !~ /\// && (norm(parent "/" name) in hasfolder)) target = norm(parent "/" name)
            else if (name in hasfolder) target = name
            else {
                printf "%s/README: uses \"%s\", which is neither a folder of src/ nor a library\n", dir, name
                failed = 1; continue
            }
            allowed[dir, target] = 1
            shown[dir] = shown[dir] (shown[dir] == "" ? "" : ", ") name
            if (target !~ /^lib:/) print dir, target > "/dev/stderr"
        }
    }
}
$1 == "!" { printf "%s: the compiler cannot read it: %s\n", $2, $3; failed = 1; next }
{
    file = norm($1); form = $2; name = $3
    if (file ~ /^\.\.(\/|$)/) next
    from = dirname(file)
    what = form == "angle" ? "<" name ">" : "\"" name "\""
    target = ""
    if (form == "quote" && exists(norm(from "/" name))) target = norm(from "/" name)
    else if (exists(norm(name))) target = norm(name)
    if (target ~ /^\.\.(\/|$)/) { refuse(file, what, "it reaches outside src/"); next }
    if (target == "") {
        lib = library(name)
        if (lib == "" || allowed[from, "lib:" lib]) next
        refuse(file, what, sprintf("%s may use %s (%s/README), not %s", from, \
            shown[from] == "" ? "nothing but the standard library" : shown[from], from, lib))
        next
    }
    to = dirname(target)
    if (to == from || allowed[from, to]) next
    refuse(file, what, sprintf("%s may use %s (%s/README), not %s", from, \
        shown[from] == "" ? "nothing but the standard library" : shown[from], from, to))
}
END { exit failed }' 2>"$tmp/graph" >"$tmp/report" && ok=1 || ok=0
cat "$tmp/report"
# The folders in an order where each uses only those before it; a loop means two floors use
# each other.
if ! tsort "$tmp/graph" >/dev/null 2>"$tmp/loop"; then
    echo "the folders' uses form a loop (a lower floor would reach a higher one):"
    sed 's/^tsort: //' "$tmp/loop"
    ok=0
fi
[ $ok = 1 ] || exit 1
echo "layering: $(wc -l <"$tmp/check") files, every include as its folder's README allows"

#!/usr/bin/env bash
# Builds the program in BUILD_DIR as a machine with only a compiler, CMake
# and Qt would: no pkg-config on the PATH nor in the system's own program
# folders (and so no xcb found), no tests. The program it builds then
# answers --version with the project's version.
#     bare_build_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
usage="usage: bare_build_check.sh SOURCE_DIR BUILD_DIR"
source="${1:?$usage}"
build="${2:?$usage}"

fail() { echo "bare build check: $*" >&2; exit 1; }

rm -rf "$build"
mkdir -p "$build/path"
# Every program of /usr/bin but pkg-config's, seen through a folder of our
# own; cmake's own search of /usr/bin and the like is turned away.
for program in /usr/bin/*; do
    case "${program##*/}" in
        *pkg-config* | pkgconf*) ;;
        *) ln -s "$program" "$build/path/${program##*/}" ;;
    esac
done
bare() { env PATH="$build/path" "$@"; }
if bare bash -c 'command -v pkg-config'; then fail "pkg-config is still on the PATH"; fi
bare cmake -S "$source" -B "$build/tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DCMAKE_IGNORE_PATH=/usr/bin;/bin;/usr/sbin;/sbin;/usr/local/bin;/usr/local/sbin" \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; fail "the configuration failed"; }
grep -q '^PKG_CONFIG_EXECUTABLE:FILEPATH=.*NOTFOUND$' "$build/tree/CMakeCache.txt" \
    || fail "the configuration found a pkg-config: $(grep '^PKG_CONFIG_EXECUTABLE:' "$build/tree/CMakeCache.txt")"
bare cmake --build "$build/tree" --parallel 2 --target julia-catalogue >"$build/build.log" 2>&1 \
    || { tail -n 40 "$build/build.log" >&2; fail "the program did not build"; }

# The version the project declares, read from its own first lines.
version="$(sed -n 's/^project(julia-catalogue VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")"
answer="$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/tree/qt/julia-catalogue" --version)" \
    || fail "the program built without pkg-config does not answer --version"
grep -qF "$version" <<<"$answer" || fail "--version says \"$answer\", not $version"
echo "bare build check: built without pkg-config or xcb; --version says: $answer"

#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it without installing
# it: its files and fields, that apt could install it here (simulated), and
# that the program unpacked from it starts on a virtual display and draws as
# the built one does. Nothing outside BUILD_DIR changes.
#     bash scripts/package-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:?usage: package-check.sh BUILD_DIR}" && pwd)"

fail() {
    echo "package check: $*" >&2
    exit 1
}
setting() { # a value the build was configured with
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

rm -f "$build"/julia-catalogue_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$build"/julia-catalogue_*.deb)"
echo "package: $deb"

# Its files: the program, the menu entry, the AppStream data and every icon,
# all under /usr.
app_id="$(setting JULIA_CATALOGUE_APP_ID)"
contents="$(dpkg-deb --contents "$deb" | awk '{ print $6 }')"
expected=(./usr/bin/julia-catalogue "./usr/share/applications/$app_id.desktop"
          "./usr/share/metainfo/$app_id.metainfo.xml")
for size in 16 32 48 64 128; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
if grep -vE '^\./(usr(/.*)?)?$' <<<"$contents"; then
    fail "the package puts the files above outside /usr"
fi

# Its fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = julia-catalogue ] || fail "Package is $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
[ "$(field Homepage)" = "$(setting JULIA_CATALOGUE_SITE_ADDRESS)" ] || fail "Homepage is $(field Homepage)"
[ "$(field Recommends)" = "xdg-utils, fonts-dejavu-core, qt6-wayland" ] || fail "Recommends is $(field Recommends)"
depends="$(field Depends | tr ',' '\n' | awk '{ print $1 }')"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
done
echo "Depends: $(field Depends)"

# apt resolves its dependencies against this machine's package lists as an
# installation would, but only simulates: it takes no lock, writes no cache
# and keeps the log of its planning in the build folder.
if ! resolved="$(apt-get install --simulate --no-install-recommends -o Debug::NoLocking=true \
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
        -o Dir::Log::Planner="$build/apt-planner.log.xz" "$deb" 2>&1)"; then
    echo "$resolved" >&2
    fail "apt cannot install the package here"
fi
grep -qE '^(Inst julia-catalogue |julia-catalogue is already the newest version)' <<<"$resolved" \
    || { echo "$resolved" >&2; fail "apt would not install the package"; }

# The program as the package holds it, unpacked into the build folder, on a
# virtual display: it draws the tour's picture as the built program does.
work="$build/package-check"
rm -rf "$work"
mkdir -p "$work"
mkdir -m 700 "$work/runtime"
dpkg-deb -x "$deb" "$work/root"
tour() {
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" "$build/tools/julia-catalogue-tour" "$@" >/dev/null
}
tour "$work/root/usr/bin/julia-catalogue" "$work/packaged.png"
tour "$build/window/julia-catalogue" "$work/built.png"
cmp -s "$work/packaged.png" "$work/built.png" || fail "the packaged program draws otherwise than the built one"
echo "package check: contents, fields and dependencies sound; the unpacked program started and drew the window"

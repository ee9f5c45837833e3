#!/usr/bin/env bash
# Makes the Debian package from a built tree, installs it with apt-get as a
# user would, starts the installed program on a virtual display, then removes
# the package again.
#     bash scripts/package-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: package-check.sh BUILD_DIR}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

rm -f "$build"/julia-catalogue_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$PWD/$build"/julia-catalogue_*.deb)"
echo "package: $deb"
dpkg-deb --field "$deb" Depends

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
trap 'as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq julia-catalogue >/dev/null' EXIT
shot="$PWD/$build/installed-package.png"
rm -f "$shot"
env -u DISPLAY -u WAYLAND_DISPLAY "$build/tools/julia-catalogue-tour" /usr/bin/julia-catalogue "$shot"
test -s "$shot"
echo "package check: installed, started and drew the window"

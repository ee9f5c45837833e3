#!/usr/bin/env bash
# Makes the Debian package of a built tree into OUT and has lintian judge it:
# any error or warning fails; informational tags are shown only.
#     lintian_check.sh CPACK BUILD_DIR OUT
set -euo pipefail
cpack="${1:?usage: lintian_check.sh CPACK BUILD_DIR OUT}"
build="${2:?usage: lintian_check.sh CPACK BUILD_DIR OUT}"
out="${3:?usage: lintian_check.sh CPACK BUILD_DIR OUT}"

rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb="$(ls "$out"/julia-catalogue_*.deb)"
echo "package: $deb"
# Lintian unpacks into TMPDIR: the build folder, not the machine's /tmp.
TMPDIR="$out" lintian --info --display-info --no-tag-display-limit --fail-on error,warning "$deb"
echo "lintian: no errors, no warnings"

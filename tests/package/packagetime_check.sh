#!/usr/bin/env bash
# Packages made by hand from a build folder, as the README shows (cpack -G
# DEB, ZIP, NSIS), with SOURCE_DATE_EPOCH unset, are dated as the release's
# are: every member of the .deb and of the ZIP archive carries the sources'
# time, and the installer stores no file time at all (its files get the
# time they are installed at, the same from every installer).
#     packagetime_check.sh CPACK BUILD_DIR OUT SOURCE_DIR GENERATOR ...
# The sources' time, worked out here as a person would: the last commit's
# time in a git checkout of SOURCE_DIR, else its release date at midnight UTC.
set -euo pipefail
cpack="$1"
build="$2"
out="$3"
source="$(cd "$4" && pwd -P)"
shift 4
rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

fail() {
    echo "package time check: $*" >&2
    exit 1
}

if command -v git >/dev/null 2>&1 && [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$source" ]; then
    expected=$(git -C "$source" log -1 --format=%ct)
else
    release_date=$(grep -o 'JULIA_CATALOGUE_RELEASE_DATE [0-9-]*' "$source/CMakeLists.txt" | head -n 1 | cut -d' ' -f2)
    expected=$(date -u -d "$release_date" +%s)
fi
# As tar prints a time, in UTC. A ZIP member unpacked takes its Unix time
# where it has one, else its DOS time, which counts in steps of two seconds.
tar_time=$(date -u -d "@$expected" '+%Y-%m-%d %H:%M:%S')
zip_times=" $expected $((expected / 2 * 2)) "

for generator in "$@"; do
    # A time zone far from UTC: the ZIP archive's local times must not follow it.
    env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati "$cpack" --config "$build/CPackConfig.cmake" -G "$generator" \
        -B "$out/$generator" >"$out/cpack-$generator.log" 2>&1 \
        || { cat "$out/cpack-$generator.log" >&2; fail "cpack -G $generator failed"; }
    case "$generator" in
        DEB)
            package=("$out"/DEB/*.deb)
            for part in --fsys-tarfile --ctrl-tarfile; do
                times=$(dpkg-deb "$part" "${package[0]}" | TZ=UTC tar -tv --full-time | awk '{ print $4, $5 }' | sort -u)
                [ "$times" = "$tar_time" ] || fail "the .deb's members ($part) are dated $(echo $times), not $tar_time"
            done
            ;;
        ZIP)
            package=("$out"/ZIP/*.zip)
            mkdir "$out/ZIP/unpacked"
            (cd "$out/ZIP/unpacked" && TZ=UTC cmake -E tar xf "${package[0]}")
            times=$(find "$out/ZIP/unpacked" -mindepth 1 -type f -printf '%T@\n' | cut -d. -f1 | sort -u)
            [ -n "$times" ] || fail "no members unpacked from ${package[0]}"
            [ "$(echo "$times" | wc -l)" = 1 ] && [[ "$zip_times" = *" $times "* ]] \
                || fail "the ZIP archive's members are dated $(echo $times), not$zip_times"
            ;;
        NSIS)
            package=("$out"/NSIS/*.exe)
            [ -f "${package[0]}" ] || fail "no installer made"
            script=("$out"/NSIS/_CPack_Packages/*/NSIS/project.nsi)
            grep -q '^ *SetDateSave off' "${script[0]}" || fail "the installer stores its files' times"
            ;;
        *) fail "unknown generator $generator" ;;
    esac
    if [ "$generator" = NSIS ]; then
        echo "package time check: cpack -G NSIS by hand: the installer stores no file time"
    else
        echo "package time check: cpack -G $generator by hand: members dated $tar_time UTC"
    fi
done

#!/usr/bin/env bash
# Prints the sources' time, in seconds since 1970, which dates every member
# of every package (scripts/release.sh, and cmake/packagetime.cmake for
# cpack run by hand): SOURCE_DATE_EPOCH where it is set; else, in a git
# checkout of this tree, its last commit's time; else (a source archive, a
# machine without git) the tree's own release date, JULIA_CATALOGUE_RELEASE_DATE
# of CMakeLists.txt at midnight UTC, as a distribution's package build takes
# it, with one line on standard error that says so.
#     source-time.sh [TREE]          TREE: this script's tree unless given
set -euo pipefail
tree="$(cd "${1:-$(dirname "$0")/..}" && pwd -P)"

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
    exit 0
fi
# The tree's own checkout only: a tree unpacked inside some other checkout
# is not that checkout's last commit.
if command -v git >/dev/null 2>&1 \
    && [ "$(git -C "$tree" rev-parse --show-toplevel 2>/dev/null)" = "$tree" ] \
    && time="$(git -C "$tree" log -1 --format=%ct 2>/dev/null)" && [ -n "$time" ]; then
    echo "$time"
    exit 0
fi
date="$(sed -n 's/^set(JULIA_CATALOGUE_RELEASE_DATE \([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\))$/\1/p' "$tree/CMakeLists.txt")"
if [ -z "$date" ]; then
    echo "source time: no git checkout, no SOURCE_DATE_EPOCH and no JULIA_CATALOGUE_RELEASE_DATE in $tree/CMakeLists.txt" >&2
    exit 1
fi
echo "source time: no git checkout and no SOURCE_DATE_EPOCH: the sources' time is the release date, $date" >&2
date -u -d "$date 00:00:00" +%s

#!/usr/bin/env bash
# Shows that a release is the same bytes wherever it is made: clones the
# last commit twice into build-reproducible/, at paths of different depths,
# runs scripts/release.sh in each, a minute or more apart, one under umask
# 022, UTC and C.UTF-8, the other under umask 002, Pacific/Kiritimati and
# it_IT.UTF-8, and compares the two dist/ folders file by file; then looks
# inside every download for the path of the clone it was made in. Either
# clone's SOURCE_DATE_EPOCH is the commit's own unless it is set here.
# Takes two release builds (JOBS limits their parallel jobs).
#     reproducible-check.sh            two clones of the last commit
#     reproducible-check.sh archive    two trees unpacked from git archive of
#                                      it, each released with git hidden from
#                                      PATH, as from a source archive on a
#                                      machine without git: the time is then
#                                      the tree's release date
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
work="$root/build-reproducible"
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "reproducible check: $*" >&2
    exit 1
}

first="$work/a"
second="$work/some/deeper/folder/b"
mkdir -p "$(dirname "$second")"
release_path="$PATH"
if [ "${1:-}" = archive ]; then
    for tree in "$first" "$second"; do
        mkdir -p "$tree"
        git archive --format=tar HEAD | tar -x -C "$tree"
    done
    # Every tool of PATH but git.
    mkdir -p "$work/bin"
    IFS=: read -r -a folders <<<"$PATH"
    for folder in "${folders[@]}"; do
        [ -d "$folder" ] || continue
        for tool in "$folder"/*; do
            name=$(basename "$tool")
            [ "$name" = git ] || [ -e "$work/bin/$name" ] || [ ! -x "$tool" ] || ln -s "$tool" "$work/bin/$name"
        done
    done
    release_path="$work/bin"
else
    git clone --quiet --no-local "$root" "$first"
    git clone --quiet --no-local "$root" "$second"
fi

started=$(date +%s)
# The clones' roots for the arm64 and armhf builds take their packages from
# this checkout's cache rather than the network.
export JULIA_CATALOGUE_CROSS_CACHE="$root/.cache/cross-root"
(cd "$first" && umask 022 && PATH="$release_path" TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 bash scripts/release.sh) >"$work/a.log" 2>&1 \
    || { tail -n 40 "$work/a.log" >&2; fail "the release failed in $first"; }
while [ $(($(date +%s) - started)) -lt 61 ]; do sleep 5; done
(cd "$second" && umask 002 && PATH="$release_path" TZ=Pacific/Kiritimati LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 \
    bash scripts/release.sh) \
    >"$work/b.log" 2>&1 || { tail -n 40 "$work/b.log" >&2; fail "the release failed in $second"; }

(cd "$first/dist" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS does not hold in $first/dist"
listing() { (cd "$1" && find . -type f | sort | xargs sha256sum); }
if ! diff <(listing "$first/dist") <(listing "$second/dist"); then
    fail "the two clones' dist/ folders differ (above: < $first, > $second)"
fi
echo "reproducible check: both clones made the same bytes:"
cat "$first/dist/SHA256SUMS"

# Every download, unpacked, holds nothing of the path it was made at.
for clone in "$first" "$second"; do
    unpacked="$work/unpacked-$(basename "$clone")"
    mkdir -p "$unpacked"/{deb,zip,site}
    for deb in "$clone"/dist/*.deb; do # this machine's, arm64's and armhf's
        dpkg-deb -R "$deb" "$unpacked/deb/$(basename "$deb" .deb)"
    done
    (cd "$unpacked/zip" && cmake -E tar xf "$clone"/dist/*.zip)
    tar -xzf "$clone"/dist/*-web.tar.gz -C "$unpacked/site"
    cp "$clone"/dist/*.exe "$unpacked/"
    if grep -rlF -- "$clone" "$unpacked"; then
        fail "the files above hold the path $clone"
    fi
done
echo "reproducible check: no download holds the path of the clone it was made in"

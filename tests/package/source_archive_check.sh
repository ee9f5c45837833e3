#!/usr/bin/env bash
# The release from a source archive, where no git is: the tree as git
# archive makes it, unpacked under OUT, gets its sources' time
# (scripts/source-time.sh, which scripts/release.sh and cpack by hand use)
# from its own release date, with one line that says so,
#   - with git hidden from PATH, as on a machine without git, and
#   - with git there but the archive unpacked inside another checkout (OUT
#     is inside this one), whose last commit is not the archive's;
# and SOURCE_DATE_EPOCH, where it is set, still comes first.
#     source_archive_check.sh SOURCE_DIR OUT
# Exits 77 (skipped) where SOURCE_DIR is no git checkout or there is no git:
# there is no archive to make then.
set -euo pipefail
source="$1"
out="$2"

fail() {
    echo "source archive check: $*" >&2
    exit 1
}

if ! command -v git >/dev/null 2>&1 || ! git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    echo "source archive check: no git checkout of $source to archive: skipped"
    exit 77
fi
rm -rf "$out"
mkdir -p "$out/tree" "$out/bin"
# The tree as it is now, changes not yet committed included.
commit=$(git -C "$source" stash create)
git -C "$source" archive --format=tar "${commit:-HEAD}" | tar -x -C "$out/tree"
[ ! -e "$out/tree/.git" ] || fail "the archive holds a .git"

# The release date, midnight UTC, as a person reads it in CMakeLists.txt.
release_date=$(grep -o 'JULIA_CATALOGUE_RELEASE_DATE [0-9-]*' "$out/tree/CMakeLists.txt" | head -n 1 | cut -d' ' -f2)
[ -n "$release_date" ] || fail "no release date in CMakeLists.txt"
expected=$(date -u -d "$release_date" +%s)
commit_time=$(git -C "$source" log -1 --format=%ct)
[ "$expected" != "$commit_time" ] || fail "the release date is the last commit's time: the check cannot tell them apart"

# A PATH of every tool but git.
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
    [ -d "$folder" ] || continue
    for tool in "$folder"/*; do
        name="${tool##*/}"
        [ "$name" = git ] || [ -e "$out/bin/$name" ] || [ ! -x "$tool" ] || ln -s "$tool" "$out/bin/$name"
    done
done
PATH="$out/bin" command -v git >/dev/null 2>&1 && fail "git is still on the hidden PATH"

check() {
    local what="$1"
    shift
    local time
    time=$(env -u SOURCE_DATE_EPOCH "$@" bash "$out/tree/scripts/source-time.sh" 2>"$out/said.txt") \
        || { cat "$out/said.txt" >&2; fail "$what: source-time.sh failed"; }
    [ "$time" = "$expected" ] || fail "$what: the sources' time is $time, not the release date's $expected"
    [ "$(wc -l <"$out/said.txt")" = 1 ] && grep -q "$release_date" "$out/said.txt" \
        || fail "$what: not one line that names the release date: $(cat "$out/said.txt")"
}
check "without git" PATH="$out/bin"
check "inside another checkout" PATH="$PATH"
[ "$(SOURCE_DATE_EPOCH=12345 PATH="$out/bin" bash "$out/tree/scripts/source-time.sh")" = 12345 ] \
    || fail "SOURCE_DATE_EPOCH does not come first"
echo "source archive check: a tree from git archive takes its release date, $release_date ($expected), as the sources' time"

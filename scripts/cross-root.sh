#!/usr/bin/env bash
# Makes, or brings up to date, the root the arm64 and armhf builds run in:
# a Debian 12 (bookworm) amd64 system made by debootstrap in
# build-cross-root/root/, with the foreign dpkg architectures arm64 and armhf
# added inside it alone, Debian's cross compilers, qemu user-mode, and Qt's
# development packages of both processors. The machine's own package
# architectures stay as they were. The packages come from Debian's mirror
# in the machine's apt sources; every .deb downloaded stays in
# .cache/cross-root/ (git-ignored), so that a second root is made without
# the network.
#     bash scripts/cross-root.sh                 make the root
#     bash scripts/cross-root.sh run COMMAND...  run COMMAND in it as root,
#                                                the checkout at /src
# Needs root (debootstrap, chroot; through sudo otherwise); mounts only in a
# namespace of its own, which ends with the command: nothing stays mounted
# on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout="$PWD"
# The root, and the logs of making it beside it.
folder="$checkout/build-cross-root"
root="$folder/root"
# JULIA_CATALOGUE_CROSS_CACHE: another checkout's cache to share (the
# reproducibility check's clones take their origin's).
cache="${JULIA_CATALOGUE_CROSS_CACHE:-$checkout/.cache/cross-root}"
suite=bookworm

# What the root holds beyond debootstrap's minimal base: the build's tools
# (for the build machine), the cross compilers, qemu to run the build's own
# tools (the catalogue and icon makers) and the tests' program, and for each
# processor Qt, xcb and pkg-config's cross name; the face the window draws
# with, for the arm64 program's test. dpkg-dev and file: CPack's
# dependency reading (dpkg-shlibdeps).
root_packages=(
    cmake make gzip dpkg-dev file qemu-user qt6-base-dev fonts-dejavu-core
    g++-aarch64-linux-gnu g++-arm-linux-gnueabihf
    qt6-base-dev:arm64 libxcb1-dev:arm64 pkgconf:arm64 libgl-dev:arm64
    qt6-base-dev:armhf libxcb1-dev:armhf pkgconf:armhf libgl-dev:armhf
)

fail() {
    echo "cross root: $*" >&2
    exit 1
}
# debootstrap and chroot need root: through sudo where the person is not.
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || fail "needs root (debootstrap and chroot): run as root or install sudo"
    exec sudo --preserve-env=SOURCE_DATE_EPOCH,CMAKE_BUILD_PARALLEL_LEVEL,JULIA_CATALOGUE_CROSS_CACHE \
        bash "$checkout/scripts/cross-root.sh" "$@"
fi

# Runs "$@" inside the root, with /proc, /sys, /dev, the checkout at /src and
# the package cache mounted in a private mount namespace.
in_root() {
    unshare --mount --propagation private -- bash -euc '
        root="$1"; checkout="$2"; cache="$3"; shift 3
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mkdir -p "$root/src" "$cache/archives/partial"
        mount --bind "$checkout" "$root/src"
        mount --bind "$cache/archives" "$root/var/cache/apt/archives"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 TZ=UTC \
            ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH} \
            ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
            "$@"' in-root "$root" "$checkout" "$cache" "$@"
}

if [ "${1:-}" = run ]; then
    shift
    [ -f "$root/.made" ] || fail "no root in $root: run bash scripts/cross-root.sh first"
    in_root "$@"
    exit
fi

# Copies into the root's download cache those of its packages that the
# machine's own apt cache already holds (the build machine's tools, often):
# apt checks every file there against the mirror's lists before it uses it,
# and fetches whatever is missing or differs. The machine's cache is only
# read.
seed_from_machine() {
    local machine=/var/cache/apt/archives name names copied=0
    [ -d "$machine" ] || return 0
    mkdir -p "$cache/archives"
    names="$(in_root apt-get install -y -qq --no-install-recommends --print-uris "${root_packages[@]}" \
        | sed -n "s/^'[^']*' \([^ ]*\) .*/\1/p")"
    for name in $names; do
        [[ "$name" =~ ^[A-Za-z0-9.+~%_-]+\.deb$ ]] || continue
        if [ -f "$machine/$name" ] && [ ! -e "$cache/archives/$name" ]; then
            cp -- "$machine/$name" "$cache/archives/$name"
            copied=$((copied + 1))
        fi
    done
    echo "cross root: $copied of $(wc -w <<<"$names") packages to fetch found in the machine's apt cache"
}

# Debian's mirrors as the machine's apt sources name them: one-line
# sources.list entries and deb822 .sources files alike.
mirror_for() { # the URI that serves SUITE
    local wanted="$1"
    {
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
            | awk -v s="$wanted" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while ($i !~ /\]$/) i++; if ($2 ~ /^\[/) i++; if ($(i + 1) == s) print $i }'
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            awk -v s="$wanted" 'BEGIN { RS = ""; FS = "\n" }
                { uri = ""; found = 0; deb = 0
                  for (i = 1; i <= NF; i++) {
                      if ($i ~ /^URIs:/) { split($i, u, " "); uri = u[2] }
                      if ($i ~ /^Types:/ && $i ~ / deb( |$)/) deb = 1
                      if ($i ~ /^Suites:/) { n = split($i, w, " "); for (j = 2; j <= n; j++) if (w[j] == s) found = 1 }
                  }
                  if (found && deb && uri != "") print uri }' "$file"
        done
    } | head -n 1
}
mirror="$(mirror_for "$suite")"
[ -n "$mirror" ] || fail "the machine's apt sources name no mirror for $suite"
security="$(mirror_for "$suite-security")"

started=$(date +%s)
if [ ! -f "$root/.made" ]; then
    # Never remove a root with the checkout or the machine's /dev still
    # bound in it (mounts stay in in_root's namespace; this is the guard).
    if awk '{ print $5 }' /proc/self/mountinfo | grep -q "^$folder/"; then
        fail "something is mounted under $folder: unmount it first"
    fi
    rm -rf "$folder"
    mkdir -p "$root" "$cache/debootstrap"
    echo "cross root: debootstrap $suite from $mirror into $root"
    # debootstrap runs the root's programs through chroot, which looks them
    # up along the caller's PATH: the root's own folders go at its end.
    PATH="$PATH:/usr/sbin:/usr/bin:/sbin:/bin" \
        debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$suite" "$root" "$mirror" \
        >"$folder/debootstrap.log" 2>&1 \
        || { tail -n 30 "$folder/debootstrap.log" >&2; fail "debootstrap failed"; }
    {
        echo "deb $mirror $suite main"
        echo "deb $mirror $suite-updates main"
        [ -z "$security" ] || echo "deb $security $suite-security main"
    } >"$root/etc/apt/sources.list"
    # The downloads stay in the cache between roots.
    echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/90keep"
    in_root dpkg --add-architecture arm64
    in_root dpkg --add-architecture armhf
    touch "$root/.made"
fi
# The packages once per list: a root that has them all is used as it is,
# without the network.
if [ "$(cat "$root/.packages" 2>/dev/null)" != "${root_packages[*]}" ]; then
    in_root apt-get update -qq
    seed_from_machine
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${root_packages[@]}" >"$folder/packages.log" 2>&1 \
        || { tail -n 30 "$folder/packages.log" >&2; fail "the root's packages did not install"; }
    echo "${root_packages[*]}" >"$root/.packages"
fi
echo "cross root: $root ready in $(($(date +%s) - started)) s"

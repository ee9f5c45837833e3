#!/usr/bin/env bash
# Checks the downloads a release made (scripts/release.sh) without
# installing them: the checksums hold; the Debian package's files and
# fields, that apt could install it here (simulated), lintian's judgement
# (no error, no warning), its program hardened as Debian hardens its own
# packages, and that the program unpacked from it starts on a virtual
# display and draws as the tested build's program does; every download
# names the package's version; the ZIP archive's members are in the order
# of their names; none holds the path it was made at; the arm64 and armhf
# packages the same, and the arm64 program exact under qemu. The
# tested build gives the tour that draws and the settings it was configured
# with. Nothing outside BUILD_DIR changes.
#     bash scripts/package-check.sh DIST BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: package-check.sh DIST BUILD_DIR"
dist="$(cd "${1:?$usage}" && pwd)"
build="$(cd "${2:?$usage}" && pwd)"
made_at="$(cd "$dist/.." && pwd)" # the tree the release was made in

fail() {
    echo "package check: $*" >&2
    exit 1
}
setting() { # a value the build was configured with
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
work="$build/package-check"
rm -rf "$work"
mkdir -p "$work"
mkdir -m 700 "$work/runtime"

(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "the checksums in $dist/SHA256SUMS do not hold"
listed="$(awk '{ print $2 }' "$dist/SHA256SUMS" | sort)"
[ "$listed" = "$(cd "$dist" && ls | grep -vxF SHA256SUMS | sort)" ] \
    || fail "SHA256SUMS does not name every file of $dist, or names others: $listed"
debs=("$dist"/julia-catalogue_*_"$(dpkg --print-architecture)".deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "$dist holds no single Debian package for this machine"
deb="${debs[0]}"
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
        -o Dir::Log::Planner="$work/apt-planner.log.xz" "$deb" 2>&1)"; then
    echo "$resolved" >&2
    fail "apt cannot install the package here"
fi
grep -qE '^(Inst julia-catalogue |julia-catalogue is already the newest version)' <<<"$resolved" \
    || { echo "$resolved" >&2; fail "apt would not install the package"; }

# Lintian unpacks into TMPDIR: the build folder, not the machine's /tmp.
TMPDIR="$work" lintian --info --display-info --no-tag-display-limit --fail-on error,warning "$deb" \
    || fail "lintian finds errors or warnings in the package"

# The packaged program, hardened as Debian's own: PIE, the stack protector,
# glibc's checked functions, read-only relocations, all bound at start-up.
dpkg-deb -x "$deb" "$work/root"
hardening-check --nocfprotection "$work/root/usr/bin/julia-catalogue" \
    || fail "the packaged program lacks some of Debian's hardening"

# The program as the package holds it, on a virtual display: it draws the
# tour's picture as the tested build's program does.
tour() {
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" "$build/tools/julia-catalogue-tour" "$@" >/dev/null
}
tour "$work/root/usr/bin/julia-catalogue" "$work/packaged.png"
tour "$build/qt/julia-catalogue" "$work/built.png"
cmp -s "$work/packaged.png" "$work/built.png" || fail "the packaged program draws otherwise than the tested one"

# The Raspberry Pi's packages, arm64 and armhf: the same files and fields
# for their processor, lintian's judgement, the hardening, and a program of
# that processor. The arm64 one then runs as it will on the Pi: under qemu
# user-mode against the arm64 libraries of the root the release built it in
# (scripts/cross-root.sh), on an X server of the test's own; its catalogue
# and a press's Julia picture must be this machine's core's, pixel for pixel.
# Qt there looks for its plugins under the root, which qemu's -L does not
# show it.
cross_root="$made_at/build-cross-root/root"
for arch in arm64 armhf; do
    foreign="$dist/julia-catalogue_$(field Version)_$arch.deb"
    [ -f "$foreign" ] || fail "$dist holds no package for $arch"
    echo "package: $foreign"
    [ "$(dpkg-deb --field "$foreign" Architecture)" = "$arch" ] || fail "$arch: Architecture is not $arch"
    [ "$(dpkg-deb --contents "$foreign" | awk '{ print $6 }')" = "$contents" ] \
        || fail "$arch: the package holds other files than the $(dpkg --print-architecture) one"
    foreign_depends="$(dpkg-deb --field "$foreign" Depends | tr ',' '\n' | awk '{ print $1 }')"
    for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
        grep -qxF "$library" <<<"$foreign_depends" || fail "$arch: Depends lacks $library: $foreign_depends"
    done
    TMPDIR="$work" lintian --fail-on error,warning "$foreign" \
        || fail "lintian finds errors or warnings in the $arch package"
    dpkg-deb -x "$foreign" "$work/root-$arch"
    program="$work/root-$arch/usr/bin/julia-catalogue"
    hardening-check --nocfprotection "$program" 2>/dev/null \
        || fail "the $arch program lacks some of Debian's hardening"
    case "$arch" in
        arm64) machine="ARM aarch64" ;;
        armhf) machine="32-bit LSB .*ARM, EABI5" ;;
    esac
    file -b "$program" | grep -qE "^ELF .*$machine" || fail "the $arch program is $(file -b "$program")"
    dpkg-deb -e "$foreign" "$work/root-$arch/DEBIAN"
    if grep -rlF -- "$made_at" "$work/root-$arch"; then
        fail "the files above hold the path $made_at"
    fi
done
[ -d "$cross_root/usr/lib/aarch64-linux-gnu" ] || fail "no arm64 root in $cross_root"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
    QT_PLUGIN_PATH="$cross_root/usr/lib/aarch64-linux-gnu/qt6/plugins" \
    JULIA_CATALOGUE_EMULATED_PROGRAM="$work/root-arm64/usr/bin/julia-catalogue" \
    JULIA_CATALOGUE_EMULATOR="/usr/bin/qemu-aarch64 -L $cross_root" \
    "$build/tests/emulated_window_tests") || fail "the arm64 program under qemu does not draw as this machine's core"

# One version everywhere: the package's, in every download's name, in the
# site's page and manifest, and in the installer's VERSIONINFO.
version="$(field Version)"
zip="$dist/julia-catalogue-$version-windows-x64.zip"
installer="$dist/julia-catalogue-$version-windows-x64.exe"
site="$dist/julia-catalogue-$version-web.tar.gz"
for download in "$zip" "$installer" "$site"; do
    [ -f "$download" ] || fail "no $(basename "$download") beside the package of version $version"
done
mkdir "$work/site" "$work/zip"
tar -xzf "$site" -C "$work/site"
page="$work/site/julia-catalogue-$version-web"
grep -qF "<meta name=\"version\" content=\"$version\">" "$page/index.html" \
    || fail "the site's page does not say version $version"
grep -qE "^ *\"version\": \"$version\",?$" "$page/julia-catalogue.webmanifest" \
    || fail "the site's manifest does not say version $version"
version_key() { # the value after KEY among the installer's UTF-16 texts
    strings -e l "$installer" | grep -A1 -xF "$1" | sed -n 2p
}
[ "$(version_key ProductVersion)" = "$version" ] || fail "the installer's ProductVersion is $(version_key ProductVersion)"
[ "$(version_key FileVersion)" = "$version" ] || fail "the installer's FileVersion is $(version_key FileVersion)"

# The ZIP archive's members in the order of their names, not of a folder's
# listing, which another file system or copy of the tree lists otherwise.
members="$(cmake -E tar tf "$zip")"
[ "$members" = "$(LC_ALL=C sort <<<"$members")" ] || fail "the ZIP archive's members are not in the order of their names: $members"

# None of them holds the path of the tree it was made in.
(cd "$work/zip" && cmake -E tar xf "$zip")
dpkg-deb -e "$deb" "$work/root/DEBIAN"
if grep -rlF -- "$made_at" "$work/root" "$work/zip" "$work/site" "$installer"; then
    fail "the files above hold the path $made_at"
fi
echo "package check: checksums, contents, fields, dependencies, lintian, hardening and versions sound;" \
     "no download holds its tree's path; the unpacked program started and drew the window;" \
     "the arm64 program drew exactly under qemu"

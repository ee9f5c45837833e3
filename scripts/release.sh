#!/usr/bin/env bash
# Makes every download of this commit into dist/, and nothing else there:
#     julia-catalogue_VERSION_ARCH.deb               the Debian package
#     julia-catalogue_VERSION_arm64.deb              the same for arm64 and
#     julia-catalogue_VERSION_armhf.deb              armhf (the Raspberry Pi)
#     julia-catalogue-VERSION-windows-x64.zip        the portable Windows edition
#     julia-catalogue-VERSION-windows-x64.exe        its installer
#     julia-catalogue-VERSION-web.tar.gz             the web site, one folder
#     SHA256SUMS                                     their checksums
# each from a Release build without tests (the presets release,
# release-windows and release-web; release-arm64 and release-armhf inside
# the root scripts/cross-root.sh makes). The same commit makes the same bytes
# from any clone, at any path and time, under any umask, time zone and
# language: every time in them is SOURCE_DATE_EPOCH, or else the last
# commit's time, or in a tree that is no git checkout (a source archive)
# its release date. JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

bash scripts/setup.sh run web windows cross

# What the packaging tools would otherwise take from the person or the
# machine: the modes of the files they write, the zone of the ZIP
# archive's DOS times, the language of any text.
umask 022
export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
# The sources' time (scripts/source-time.sh): SOURCE_DATE_EPOCH, the last
# commit's time, or in a tree without git the tree's release date.
SOURCE_DATE_EPOCH="$(bash scripts/source-time.sh)"
export SOURCE_DATE_EPOCH
export CMAKE_BUILD_PARALLEL_LEVEL="${JOBS:-$(nproc)}"
if command -v git >/dev/null 2>&1 && [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "release: note: the tree has changes not committed; the downloads are made from the tree as it is"
fi

# The Raspberry Pi's build root (below) is mostly downloads. Where making
# it asks for no password (as root, or sudo without one) it is made beside
# the other builds, in a process group of its own, which is stopped if the
# release ends first; else after them, where sudo can ask.
root_maker=""
if [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; then
    setsid bash scripts/cross-root.sh &
    root_maker=$!
    trap 'kill -TERM -- "-$root_maker" 2>/dev/null || true' EXIT
fi

for preset in release release-windows release-web; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' build-release/CMakeCache.txt)"
rm -rf dist
mkdir dist

# The Debian package and the Windows packages, each made afresh.
rm -f build-release/julia-catalogue_*.deb build-release-windows/julia-catalogue-*-windows-x64.*
(cd build-release && cpack -G DEB >cpack.log 2>&1) || { cat build-release/cpack.log >&2; exit 1; }
for generator in ZIP NSIS; do
    (cd build-release-windows && cpack -G "$generator" >"cpack-$generator.log" 2>&1) \
        || { cat "build-release-windows/cpack-$generator.log" >&2; exit 1; }
done
cp build-release/julia-catalogue_*.deb build-release-windows/julia-catalogue-*-windows-x64.zip \
   build-release-windows/julia-catalogue-*-windows-x64.exe dist/

# The Raspberry Pi's packages, arm64 and armhf, cross-built with Debian's own
# means (the cross compilers, Qt's multiarch packages) in a root of their own,
# so that the machine's dpkg architectures stay as they were. Inside it the
# checkout is /src, whatever its path here. dpkg-shlibdeps reads the
# processor's libraries when DEB_HOST_ARCH names it. First time: a few
# minutes for debootstrap and the packages; the build tools the build runs
# (the catalogue and icon makers) run under qemu.
if [ -n "$root_maker" ]; then
    wait "$root_maker" || { echo "release: the Raspberry Pi's build root was not made" >&2; exit 1; }
    trap - EXIT
else
    bash scripts/cross-root.sh
fi
for arch in arm64 armhf; do
    rm -f "build-release-$arch"/julia-catalogue_*.deb
    bash scripts/cross-root.sh run bash -euc '
        cd /src
        cmake --preset "release-$1" >/dev/null
        cmake --build --preset "release-$1"
        cd "build-release-$1"
        DEB_HOST_ARCH="$1" cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }' release "$arch"
    cp "build-release-$arch"/julia-catalogue_*_"$arch".deb dist/
done

# The site: one folder of static files, its members in the order of their
# names, owned by nobody in particular, all of one time.
site="julia-catalogue-$version-web"
stage="build-release-web/release-stage"
rm -rf "$stage"
cmake --install build-release-web --prefix "$root/$stage/$site" >/dev/null
tar --create --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
    --mode='u=rwX,go=rX' --mtime="@$SOURCE_DATE_EPOCH" -C "$stage" "$site" \
    | gzip -9 -n >"dist/$site.tar.gz"

(cd dist && sha256sum -- *.deb *.zip *.exe *.tar.gz >SHA256SUMS)

echo "release: dist/ holds julia-catalogue $version (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH):"
(cd dist && for file in *; do printf '  %-48s %9d bytes\n' "$file" "$(stat -c %s "$file")"; done)
echo "release: check them with (cd dist && sha256sum -c SHA256SUMS)"

#!/usr/bin/env bash
# The Windows edition's packages, made into OUT from the build folder: the ZIP
# archive holds the program, its licence and its read-me; the NSIS installer
# is a 64-bit program in Italian that installs silently under Wine, with its
# Start-menu entries in Italian and the program's name as publisher, and
# whose uninstaller removes what it installed. With
# JULIA_CATALOGUE_RELEASE_DIST set to a release's dist/ folder
# (scripts/release.sh), its ZIP archive and installer are the ones checked,
# their program against this build's.
#     package_check.sh WINE_SH WINE64 WINE_HOME CPACK BUILD_DIR OUT
set -euo pipefail
wine=("$1" "$2" "$3")
cpack="$4"
build="$5"
out="$6"
program="$build/win32/julia-catalogue.exe"
rm -rf "$out"
mkdir -p "$out"

fail() {
    echo "package check: $*" >&2
    exit 1
}

release="${JULIA_CATALOGUE_RELEASE_DIST:-}"
if [ -n "$release" ]; then
    echo "package check: the release's packages in $release"
    mkdir -p "$out/zip" "$out/nsis"
    cp "$release"/julia-catalogue-*-windows-x64.zip "$out/zip/"
    cp "$release"/julia-catalogue-*-windows-x64.exe "$out/nsis/"
else
    "$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$out/zip" >"$out/cpack-zip.log" 2>&1
fi
archive=("$out"/zip/*.zip)
(cd "$out/zip" && cmake -E tar xf "${archive[0]}")
folder="${archive[0]%.zip}"
for file in julia-catalogue.exe LICENSE.txt LEGGIMI.txt; do
    [ -f "$folder/$file" ] || fail "the ZIP archive has no $file"
done
cmp "$folder/julia-catalogue.exe" "$program" || fail "the ZIP archive's program is not the one built"

if [ -z "$release" ]; then
    "$cpack" --config "$build/CPackConfig.cmake" -G NSIS -B "$out/nsis" >"$out/cpack-nsis.log" 2>&1
fi
setup=("$out"/nsis/*.exe)
head -c 2 "${setup[0]}" | grep -q MZ || fail "the installer is no Windows program"
# PE32+: the optional header's magic 0x20b, 24 bytes after the PE signature.
pe_offset=$(od -An -tu4 -j60 -N4 "${setup[0]}" | tr -d ' ')
magic=$(od -An -tx2 -j$((pe_offset + 24)) -N2 "${setup[0]}" | tr -d ' ')
[ "$magic" = "020b" ] || fail "the installer is not a 64-bit program (magic $magic)"
# Italian alone, for every page: the one language the installer was made with,
# read from the script makensis was given (a release's is in its Windows
# build folder, beside dist/).
if [ -n "$release" ]; then
    script=("$(dirname "$release")"/build-release-windows/_CPack_Packages/*/NSIS/project.nsi)
else
    script=("$out"/nsis/_CPack_Packages/*/NSIS/project.nsi)
fi
[ -f "${script[0]}" ] || fail "no NSIS script beside the installer: ${script[0]}"
languages=$(grep -o 'MUI_LANGUAGE "[A-Za-z]*"' "${script[0]}" | tr '\n' ' ')
[ "$languages" = 'MUI_LANGUAGE "Italian" ' ] || fail "the installer's languages are $languages, not Italian alone"
grep -q '^ *BrandingText "Cataloga gli insiemi di Julia' "${script[0]}" \
    || fail "the installer's footer does not name the program"
# The program's icon, every size of it, on the installer and (below) the
# uninstaller.
winctl="$build/tests/win32/julia-catalogue-winctl.exe"
icons() { "${wine[@]}" "$winctl" icon "Z:${1//\//\\}"; }
program_icons=$(icons "$program")
[ "$(icons "${setup[0]}")" = "$program_icons" ] || fail "the installer's icons are $(icons "${setup[0]}"), not $program_icons"

drive="$3/prefix/drive_c"
installed="$drive/Program Files/julia-catalogue"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/julia-catalogue"
"${wine[@]}" "${setup[0]}" /S
cmp "$installed/julia-catalogue.exe" "$program" || fail "the installed program is not the one built"
[ -f "$installed/LEGGIMI.txt" ] || fail "the read-me is not installed"
for entry in "Catalogo degli insiemi di Julia.lnk" "Disinstalla julia-catalogue.lnk"; do
    [ -f "$menu/$entry" ] || fail "no Start-menu entry $entry: $(ls "$menu" | tr '\n' ' ')"
done
[ "$(ls "$menu" | wc -l)" = 2 ] || fail "Start-menu entries other than the two in Italian: $(ls "$menu" | tr '\n' ' ')"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\julia-catalogue'
"${wine[@]}" reg query "$uninstall_key" /v Publisher 2>/dev/null | grep -q 'Cataloga gli insiemi di Julia' \
    || fail "the publisher is not the program's name: $("${wine[@]}" reg query "$uninstall_key" /v Publisher 2>&1)"

[ "$(icons "$installed/Uninstall.exe")" = "$program_icons" ] \
    || fail "the uninstaller's icons are $(icons "$installed/Uninstall.exe"), not $program_icons"

# The uninstaller copies itself away and goes on from there: its work is
# done once the folder is gone.
"${wine[@]}" 'C:\Program Files\julia-catalogue\Uninstall.exe' /S
for _ in $(seq 1 100); do
    [ ! -e "$installed" ] && [ ! -e "$menu" ] && exit 0
    sleep 0.2
done
fail "the uninstaller left $(ls -R "$installed" "$menu" 2>/dev/null | tr '\n' ' ')"

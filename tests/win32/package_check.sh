#!/usr/bin/env bash
# The Windows edition's packages, made into OUT from the build folder: the ZIP
# archive holds the program, its licence and its read-me, the texts with
# Windows' line ends; the NSIS installer is a 64-bit program in Italian,
# sharp at any scale, that installs silently under Wine, under one display
# name (its title, the program folder, the Start menu, the list of installed
# programs), with its size told to Windows; installed over an installed
# copy, it asks in Italian whether to remove that first; its pages, walked
# through, and its uninstaller's show nothing in English; and the
# uninstaller leaves the prefix's registry and folders as they were before
# the first install. With JULIA_CATALOGUE_RELEASE_DIST set to a release's
# dist/ folder (scripts/release.sh), its ZIP archive and installer are the
# ones checked, their program against this build's.
#     package_check.sh WINE_SH WINE64 WINE_HOME CPACK BUILD_DIR OUT
# The installs run in a Wine prefix of their own, under OUT, on a virtual X
# display of their own (Xvfb): a message box needs a display to be shown.
set -euo pipefail
wine_sh="$1"
wine64="$2"
cpack="$4"
build="$5"
out="$6"
here="$(cd "$(dirname "$0")" && pwd)"
program="$build/win32/julia-catalogue.exe"
display_name="Cataloga gli insiemi di Julia"
languages="/usr/share/nsis/Contrib/Language files"
cpack_template="$(dirname "$(dirname "$cpack")")/share/cmake-$("$cpack" --version | sed -n 's/^cpack version \([0-9]*\.[0-9]*\).*/\1/p')/Modules/Internal/CPack/NSIS.template.in"
[ -f "$cpack_template" ] || cpack_template="$(ls /usr/share/cmake-*/Modules/Internal/CPack/NSIS.template.in | head -n 1)"
rm -rf "$out"
mkdir -p "$out"

home="$out/wine-home"
wine=("$wine_sh" "$wine64" "$home")
wineserver="$(dirname "$wine64")/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
xvfb_pid=""
finish() {
    WINEPREFIX="$home/prefix" TMPDIR="$home/tmp" "$wineserver" -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT

fail() {
    echo "package check: $*" >&2
    exit 1
}

# Every line of a text file ended by CR LF.
crlf() {
    [ -s "$1" ] || fail "$2 is empty"
    [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "$2 does not end with CR LF"
    if grep -q $'[^\r]$\|^$' "$1"; then
        fail "$2 has lines not ended by CR LF"
    fi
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
crlf "$folder/LEGGIMI.txt" "the ZIP archive's LEGGIMI.txt"
crlf "$folder/LICENSE.txt" "the ZIP archive's LICENSE.txt"

if [ -z "$release" ]; then
    "$cpack" --config "$build/CPackConfig.cmake" -G NSIS -B "$out/nsis" >"$out/cpack-nsis.log" 2>&1
fi
setup=("$out"/nsis/*.exe)
head -c 2 "${setup[0]}" | grep -q MZ || fail "the installer is no Windows program"
# PE32+: the optional header's magic 0x20b, 24 bytes after the PE signature.
pe_offset=$(od -An -tu4 -j60 -N4 "${setup[0]}" | tr -d ' ')
magic=$(od -An -tx2 -j$((pe_offset + 24)) -N2 "${setup[0]}" | tr -d ' ')
[ "$magic" = "020b" ] || fail "the installer is not a 64-bit program (magic $magic)"
# Drawn for the screen's dpi, as its manifest says (kept as it is among the
# resources of the installer, and of the uninstaller, below).
dpi_aware() { grep -aq '<dpiAware[^>]*>true</dpiAware>' "$1"; }
dpi_aware "${setup[0]}" || fail "the installer's manifest does not declare DPI awareness"
# The script makensis was given (a release's is in its Windows build
# folder, beside dist/): Italian alone, every text it can show Italian.
if [ -n "$release" ]; then
    script=("$(dirname "$release")"/build-release-windows/_CPack_Packages/*/NSIS/project.nsi)
else
    script=("$out"/nsis/_CPack_Packages/*/NSIS/project.nsi)
fi
[ -f "${script[0]}" ] || fail "no NSIS script beside the installer: ${script[0]}"
perl "$here/installer_texts.pl" script "${script[0]}" "$languages" "$cpack_template" \
    || fail "the installer's script can show texts not Italian (above)"
grep -q "^ *BrandingText \"$display_name" "${script[0]}" || fail "the installer's footer does not name the program"
grep -q "^ *Name \"$display_name\"" "${script[0]}" || fail "the installer's title is not $display_name"

# Wine's prefix, and a display for it.
mkfifo "$out/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r display_number <"$out/display"
export DISPLAY=":$display_number"
# Wine's own dialogs and buttons (a message box's Sì, No, Annulla) in Italian,
# as on an Italian Windows.
export LANG=it_IT.UTF-8 LC_ALL=
winctl="$build/tests/win32/julia-catalogue-winctl.exe"

# The program's icon, every size of it, on the installer and (below) the
# uninstaller; the VERSIONINFO of each, in Italian.
icons() { "${wine[@]}" "$winctl" icon "Z:${1//\//\\}"; }
version() { "${wine[@]}" "$winctl" version-text "Z:${1//\//\\}" "$2"; }
program_icons=$(icons "$program")
[ "$(icons "${setup[0]}")" = "$program_icons" ] || fail "the installer's icons are $(icons "${setup[0]}"), not $program_icons"
for file in "$program" "${setup[0]}"; do
    copyright=$(version "$file" LegalCopyright) || fail "$(basename "$file") has no LegalCopyright"
    [[ "$copyright" =~ ^©\ [0-9]{4}\ gli\ autori\ di\  ]] \
        || fail "$(basename "$file")'s LegalCopyright is not Italian: $copyright"
    [ "$(version "$file" ProductName)" = "$display_name" ] \
        || fail "$(basename "$file")'s product is $(version "$file" ProductName), not $display_name"
done
[[ "$(version "${setup[0]}" FileDescription)" = "Installazione di $display_name "* ]] \
    || fail "the installer describes itself as $(version "${setup[0]}" FileDescription)"

drive="$home/prefix/drive_c"
# What the prefix holds before anything is installed: its folders and files,
# and the registry's keys.
registry_keys() {
    for root in 'HKLM\Software' 'HKCU\Software'; do
        "${wine[@]}" reg export "$root" "C:\\keys.reg" /y >/dev/null 2>&1
        # Wine keeps its own state under Software\Wine (the display's
        # settings, once a window was shown): not the programs' registry.
        iconv -f UTF-16LE -t UTF-8 "$drive/keys.reg" | tr -d '\r' | grep '^\[' | grep -v '^\[HKEY_[A-Z_]*\\Software\\Wine\\'
        rm -f "$drive/keys.reg"
    done
}
prefix_listing() {
    # The session's own temporary files and Wine's caches come and go.
    (cd "$drive" && find . -path ./windows/temp -prune -o -path './users/*/Temp' -prune \
        -o -path './users/*/AppData/Local/Temp' -prune -o -print | sort)
}
"$wineserver" -w 2>/dev/null || true
registry_keys >"$out/keys-before.txt"
prefix_listing >"$out/files-before.txt"

installed="$drive/Program Files/$display_name"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$display_name"
"${wine[@]}" "${setup[0]}" /S
cmp "$installed/julia-catalogue.exe" "$program" || fail "the installed program is not the one built"
crlf "$installed/LEGGIMI.txt" "the installed LEGGIMI.txt"
crlf "$installed/LICENSE.txt" "the installed LICENSE.txt"
for entry in "$display_name.lnk" "Disinstalla $display_name.lnk"; do
    [ -f "$menu/$entry" ] || fail "no Start-menu entry $entry: $(ls "$menu" | tr '\n' ' ')"
done
[ "$(ls "$menu" | wc -l)" = 2 ] || fail "Start-menu entries other than the two in Italian: $(ls "$menu" | tr '\n' ' ')"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\julia-catalogue'
# A value of the key, empty where there is none.
value() { { "${wine[@]}" reg query "$uninstall_key" /v "$1" 2>/dev/null || true; } | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
[ "$(value DisplayName)" = "$display_name" ] || fail "the list of installed programs names it $(value DisplayName)"
[ "$(value Publisher)" = "$display_name" ] || fail "the publisher is $(value Publisher), not the program's name"
# The size, in KiB, within 10 % of what is installed.
size=$(value EstimatedSize)
size=$((${size:-0}))
installed_bytes=$(find "$installed" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
installed_kib=$((installed_bytes / 1024))
[ "$size" -gt 0 ] && [ $((size * 100)) -ge $((installed_kib * 90)) ] && [ $((size * 100)) -le $((installed_kib * 110)) ] \
    || fail "EstimatedSize is $size KiB, the installed files $installed_kib KiB"
[ "$(icons "$installed/Uninstall.exe")" = "$program_icons" ] \
    || fail "the uninstaller's icons are $(icons "$installed/Uninstall.exe"), not $program_icons"
dpi_aware "$installed/Uninstall.exe" || fail "the uninstaller's manifest does not declare DPI awareness"
[ "$(version "$installed/Uninstall.exe" FileDescription)" = "Disinstallazione di $display_name" ] \
    || fail "the uninstaller describes itself as $(version "$installed/Uninstall.exe" FileDescription)"

# Over the installed copy: one Italian box asks whether to remove it first
# (Sì); then every page of the installer, walked through to the end.
"${wine[@]}" "${setup[0]}" &
installer=$!
# (Wine's console ends its lines with CR LF.)
"${wine[@]}" "$winctl" message-box 6 | tr -d '\r' >"$out/reinstall-box.txt"
"${wine[@]}" "$winctl" walk-installer | tr -d '\r' >"$out/install-pages.txt"
wait "$installer" || fail "the installer over an installed copy ended with $?"
echo "package check: the box over an installed copy:"
sed 's/^/    /' "$out/reinstall-box.txt"
grep -qx "$display_name è già installato.*" "$out/reinstall-box.txt" \
    || fail "the box over an installed copy does not ask in Italian"
[ "$(grep '^> ' "$out/install-pages.txt" | tail -n 1)" = "> Installazione completata" ] \
    || fail "the install's details do not end with «Installazione completata»"
perl "$here/installer_texts.pl" shown "$out/reinstall-box.txt" "$languages" "$cpack_template" \
    || fail "the box over an installed copy shows English (above)"
perl "$here/installer_texts.pl" shown "$out/install-pages.txt" "$languages" "$cpack_template" \
    || fail "the installer's pages show English (above; all in $out/install-pages.txt)"

# The uninstaller, walked through: it copies itself away and goes on from
# there, until its last page says, in the status line and the details,
# that the uninstallation is done; then every Wine program has ended.
"${wine[@]}" "C:\\Program Files\\$display_name\\Uninstall.exe" &
uninstaller=$!
"${wine[@]}" "$winctl" walk-installer | tr -d '\r' >"$out/uninstall-pages.txt"
wait "$uninstaller" || true
"$wineserver" -w 2>/dev/null || true
echo "package check: the uninstaller's last texts:"
tail -n 4 "$out/uninstall-pages.txt" | sed 's/^/    /'
[ "$(grep '^> ' "$out/uninstall-pages.txt" | tail -n 1)" = "> Disinstallazione completata" ] \
    || fail "the uninstaller's details do not end with «Disinstallazione completata»"
# The status line, the header's title.
[ "$(grep -cx "Disinstallazione completata" "$out/uninstall-pages.txt")" -ge 2 ] \
    || fail "the uninstaller's status line and title do not both say «Disinstallazione completata»"
if grep -q "^\(> \)\?Installazione completata" "$out/uninstall-pages.txt"; then
    fail "the uninstaller says «Installazione completata»"
fi
perl "$here/installer_texts.pl" shown "$out/uninstall-pages.txt" "$languages" "$cpack_template" \
    || fail "the uninstaller's pages show English (above; all in $out/uninstall-pages.txt)"

# Nothing left: the registry's keys and the prefix's folders as before.
registry_keys >"$out/keys-after.txt"
prefix_listing >"$out/files-after.txt"
diff "$out/keys-before.txt" "$out/keys-after.txt" >&2 || fail "the uninstaller left the registry keys above (> after)"
diff "$out/files-before.txt" "$out/files-after.txt" >&2 || fail "the uninstaller left the files above (> after)"
echo "package check: installed, installed over, uninstalled; the prefix is as before"

#!/usr/bin/env bash
# Installs a built tree into STAGE and checks its manual pages as a reader
# meets them: man renders each without a warning, the Italian page is the one
# an Italian locale finds, and `man -k julia` lists the program in both
# languages once the pages are indexed (mandb writes its index into STAGE only);
# and that both pages, the AppStream data and the changelog name one release:
# the same version on the same day.
#     manual_check.sh BUILD_DIR STAGE PAGE_ADDRESS
set -euo pipefail
usage="usage: manual_check.sh BUILD_DIR STAGE PAGE_ADDRESS"
build="${1:?$usage}"
stage="${2:?$usage}"
page_address="${3:?$usage}" # the page the link opens, which the manual names

fail() { echo "manual check: $*" >&2; exit 1; }

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
man_root="$stage/share/man"

check_page() { # FILE LOCALE WORDS...
    local file="$1" locale="$2"
    shift 2
    [ -f "$file" ] || fail "not installed: $file"
    gzip -t "$file" || fail "$file is not gzip"
    local out err
    err="$(mktemp -p "$stage")"
    out="$(LC_ALL="$locale" MANWIDTH=80 man --warnings -l "$file" 2>"$err")" || fail "man failed on $file"
    if [ -s "$err" ]; then
        cat "$err" >&2
        fail "man warns about $file ($locale)"
    fi
    for word in "$@" --help --version -platform JULIA_CATALOGUE_SITE_ADDRESS "$page_address" "xdg-open(1)"; do
        grep -qF -- "$word" <<<"$out" || fail "$file ($locale) does not say $word"
    done
    local widest
    widest="$(LC_ALL=C.UTF-8 wc -L <<<"$out")" # in characters, not bytes
    [ "$widest" -le 80 ] || fail "$file ($locale) has a line of $widest columns"
}

italian="$man_root/it/man1/julia-catalogue.1.gz"
english="$man_root/man1/julia-catalogue.1.gz"
for locale in C.UTF-8 C it_IT.UTF-8; do
    check_page "$italian" "$locale" NOME SINTASSI OPZIONI "USO DELLA FINESTRA" "IMPOSTAZIONI DI COMPILAZIONE" Maiusc
    check_page "$english" "$locale" NAME SYNOPSIS OPTIONS "USING THE WINDOW" "BUILD SETTINGS" Shift
done

# One release: each page's header, the AppStream data's latest release and
# the changelog's first entry (its trailer's date read back by date(1), and
# its day of the week the calendar's).
release_of_page() { # FILE -> "VERSION DAY"
    zcat "$1" | sed -n 's/^\.TH [^ ]* 1 \([0-9-]*\) "julia-catalogue \([^"]*\)".*/\2 \1/p'
}
metainfo=("$stage"/share/metainfo/*.metainfo.xml)
appstream="$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "${metainfo[0]}" \
    | sed 's/<release version="\([^"]*\)" date="\([^"]*\)"/\1 \2/')"
changelog="$stage/share/doc/julia-catalogue/changelog.gz"
changelog_version="$(zcat "$changelog" | sed -n '1s/^julia-catalogue (\([^)]*\)).*/\1/p')"
trailer="$(zcat "$changelog" | sed -n 's/^ -- .*>  \(.*\)$/\1/p' | head -n1)"
changelog_day="$(LC_ALL=C date -u -d "$trailer" +%F)" || fail "the changelog's date \"$trailer\" is no date"
[ "${trailer%%,*}" = "$(LC_ALL=C date -u -d "$changelog_day" +%a)" ] \
    || fail "the changelog's date \"$trailer\" names the wrong day of the week"
for release in "$(release_of_page "$italian")" "$(release_of_page "$english")" "$changelog_version $changelog_day"; do
    [ -n "$appstream" ] && [ "$release" = "$appstream" ] \
        || fail "the release named differently: \"$release\" against the AppStream data's \"$appstream\""
done

# What man itself finds under each locale, and what apropos lists.
mandb --create --user-db --config-file=/dev/null --quiet "$man_root" >/dev/null
export MANPATH="$man_root"
[ "$(LC_ALL=it_IT.UTF-8 man -w julia-catalogue)" = "$italian" ] || fail "an Italian locale does not find the Italian page"
[ "$(LC_ALL=C man -w julia-catalogue)" = "$english" ] || fail "the C locale does not find the English page"
listed="$(LC_ALL=it_IT.UTF-8 man -k julia 2>/dev/null)" || fail "man -k julia lists nothing (Italian locale)"
grep -q '^julia-catalogue (1) *- catalogo degli insiemi di Julia' <<<"$listed" || fail "man -k julia, Italian: $listed"
listed="$(LC_ALL=C man -k julia 2>/dev/null)" || fail "man -k julia lists nothing (C locale)"
grep -q '^julia-catalogue (1) *- catalogue of Julia sets' <<<"$listed" || fail "man -k julia, C: $listed"
echo "manual check: both pages render without warnings and are listed by man -k"

#!/usr/bin/env bash
# Installs a built tree into STAGE and checks its manual pages as a reader
# meets them: man renders each without a warning, the Italian page is the one
# an Italian locale finds, and `man -k julia` lists the program in both
# languages once the pages are indexed (mandb writes its index into STAGE only).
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

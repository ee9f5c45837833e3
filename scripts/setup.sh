#!/usr/bin/env bash
# Installs the Debian packages that the given purposes need, skipping what is
# there. Works as root and through sudo.
#     bash scripts/setup.sh run    building and running the program
#     bash scripts/setup.sh tour   the above, and showing it on a virtual display
#     bash scripts/setup.sh test   all of the above, and every test and benchmark
set -euo pipefail

# One list per purpose.
run_packages=(
    # build
    cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    # the stand-in face and the desktop's page opener
    fonts-dejavu-core xdg-utils
)
tour_packages=(
    # the real window on a virtual X server, and the driver that reads it back
    xvfb xauth libx11-dev libxtst-dev
)
test_packages=(
    # tests and benchmarks
    googletest libgtest-dev libbenchmark-dev
    # an Italian locale
    locales
    # desktop integration, the Debian package, and the leak check
    desktop-file-utils appstream dpkg-dev file valgrind
)

if [ "$#" -eq 0 ]; then
    echo "usage: setup.sh run|tour|test ..." >&2
    exit 2
fi
packages=()
italian=false
for purpose in "$@"; do
    case "$purpose" in
        run) packages+=("${run_packages[@]}") ;;
        tour) packages+=("${run_packages[@]}" "${tour_packages[@]}") ;;
        test) packages+=("${run_packages[@]}" "${tour_packages[@]}" "${test_packages[@]}"); italian=true ;;
        *) echo "setup: unknown purpose $purpose (run, tour or test)" >&2; exit 2 ;;
    esac
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "setup: run as root or install sudo to install: ${missing[*]}" >&2
        exit 1
    fi
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# An Italian locale, so that the label's decimal comma can be seen as users see it.
if $italian && ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
    as_root localedef -i it_IT -f UTF-8 it_IT.UTF-8 || echo "setup: could not make the it_IT.UTF-8 locale" >&2
fi

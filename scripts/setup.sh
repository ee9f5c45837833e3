#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need,
# skipping what is there. Works as root and through sudo.
set -euo pipefail

packages=(
    # build
    cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    # tests and benchmarks
    googletest libgtest-dev libbenchmark-dev
    # the real window on a virtual X server, and the driver that reads it back;
    # the window's own watch for its end on X11 reads XCB's event layouts
    xvfb xauth libx11-dev libxtst-dev libxcb1-dev
    # fonts, an Italian locale, and the desktop's page opener
    fonts-dejavu-core locales xdg-utils
    # desktop integration, the Debian package and its lint, the manual, and the leak check
    desktop-file-utils appstream dpkg-dev file lintian man-db valgrind
    # the web edition: its compiler, and the browser its tests drive
    emscripten chromium
)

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
# Node and npm for the web edition's tests, unless the machine has its own.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# An Italian locale, so that the label's decimal comma can be seen as users see it.
if ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
    as_root localedef -i it_IT -f UTF-8 it_IT.UTF-8 || echo "setup: could not make the it_IT.UTF-8 locale" >&2
fi

# The browser tests' npm packages, exactly as the lock file names them.
web_tests="$(dirname "$0")/../tests/web"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error \
        && cp package-lock.json node_modules/.installed-lock.json)
fi

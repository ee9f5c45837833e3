#!/usr/bin/env bash
# Installs the Debian packages that the given purposes need, skipping what is
# there. Works as root and through sudo.
#     bash scripts/setup.sh run    building and running the program
#     bash scripts/setup.sh tour   the above, and showing it on a virtual display
#     bash scripts/setup.sh web    building the web edition
#     bash scripts/setup.sh windows  building the Windows edition and running it under Wine
#     bash scripts/setup.sh cross  building for other processors and running there under qemu
#     bash scripts/setup.sh test   all of the above, and every test and benchmark
# Where another program is installing packages, it waits for it to finish.
set -euo pipefail

# One list per purpose.
run_packages=(
    # build
    cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    # the window's own watch for its end on X11 reads XCB's event layouts
    libxcb1-dev
    # the stand-in face and the desktop's page opener
    fonts-dejavu-core xdg-utils
    # Qt's platform for Wayland sessions, which Qt picks first where a compositor runs
    qt6-wayland
)
tour_packages=(
    # the real window on a virtual X server, and the driver that reads it back
    xvfb xauth libx11-dev libxtst-dev
)
web_packages=(
    # the compiler of the web edition
    emscripten
)
windows_packages=(
    # the cross compilers with the posix thread model, and the installer builder
    g++-mingw-w64-x86-64-posix nsis
    # the Windows edition's tests: Wine on a virtual X server, the face Wine
    # draws every text with here, and the locales of the label's separators
    wine wine64 xvfb fonts-dejavu-core locales
    # the tests' driver on this machine: the X session helpers, GoogleTest
    cmake g++ make qt6-base-dev libx11-dev libxtst-dev googletest libgtest-dev
    # the window manager that forces a maximised state in the tests
    openbox
)
cross_packages=(
    # Debian's cross compilers for the other processors (cmake/toolchains/),
    # qemu user-mode to run their programs here, and debootstrap for the root
    # the arm64 and armhf packages are built in (scripts/cross-root.sh)
    cmake make googletest
    g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
    g++-powerpc64le-linux-gnu g++-s390x-linux-gnu g++-riscv64-linux-gnu
    qemu-user debootstrap
)
test_packages=(
    # tests and benchmarks, and the probe that times the program on an X server
    googletest libgtest-dev libbenchmark-dev libxdamage-dev
    # an Italian locale
    locales
    # desktop integration, the Debian package and its lint, the manual, and the leak check
    desktop-file-utils appstream dpkg-dev file lintian man-db valgrind
    # the browsers the web edition's tests drive; WebKitGTK (Safari's engine)
    # through its WebDriver, on a virtual X server
    chromium firefox-esr webkit2gtk-driver xvfb
    # headless Wayland compositors, their screenshots, and the client
    # library of the tests' own virtual pointer and keyboard
    sway grim cage weston libwayland-dev
    # cage will not start without an Xwayland to offer, though nothing here uses it
    xwayland
    # a window manager for the largest-window test, the client that asks it
    # for a size, and the reader of the window's properties
    openbox xdotool x11-utils
    # the sources' formatting and static analysis (tests/lint/)
    clang-format clang-tidy cppcheck
    # the check that the changelogs and the AppStream data agree
    python3
)
# What the test command checks the release's packages with.
release_check_packages=(
    # hardening-check
    devscripts
)

if [ "$#" -eq 0 ]; then
    echo "usage: setup.sh run|tour|web|windows|cross|test ..." >&2
    exit 2
fi
packages=()
italian=false
node=false
web_tests=false
for purpose in "$@"; do
    case "$purpose" in
        run) packages+=("${run_packages[@]}") ;;
        tour) packages+=("${run_packages[@]}" "${tour_packages[@]}") ;;
        web) packages+=("${web_packages[@]}"); node=true ;;
        windows) packages+=("${windows_packages[@]}"); italian=true ;;
        cross) packages+=("${cross_packages[@]}") ;;
        test)
            packages+=("${run_packages[@]}" "${tour_packages[@]}" "${web_packages[@]}" "${windows_packages[@]}"
                      "${cross_packages[@]}" "${test_packages[@]}" "${release_check_packages[@]}")
            italian=true node=true web_tests=true ;;
        *) echo "setup: unknown purpose $purpose (run, tour, web, windows, cross or test)" >&2; exit 2 ;;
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
# Node and npm for the web edition, unless the machine has its own.
if $node; then
    command -v node >/dev/null 2>&1 || missing+=(nodejs)
    command -v npm >/dev/null 2>&1 || missing+=(npm)
fi

# Another apt or dpkg at work holds their locks; apt would stop at once.
# Wait for it, saying so, then give apt itself the same patience.
lock_wait=1800 # seconds
apt_busy() {
    lslocks --noheadings --output PATH 2>/dev/null \
        | grep -qxE '/var/lib/dpkg/lock(-frontend)?|/var/lib/apt/lists/lock|/var/cache/apt/archives/lock'
}
wait_for_apt() {
    local waited=0
    if apt_busy; then
        echo "setup: another program is installing packages; waiting for it to finish (up to $((lock_wait / 60)) minutes)"
        while apt_busy && [ "$waited" -lt "$lock_wait" ]; do
            sleep 5
            waited=$((waited + 5))
        done
        apt_busy && echo "setup: still waiting; apt will now wait for the lock itself" || echo "setup: done waiting"
    fi
}

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    wait_for_apt
    as_root apt-get -o DPkg::Lock::Timeout="$lock_wait" update -qq
    wait_for_apt
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" \
        install -y -qq --no-install-recommends "${missing[@]}"
fi

# An Italian locale, so that the label's decimal comma can be seen as users see it.
if $italian && ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
    as_root localedef -i it_IT -f UTF-8 it_IT.UTF-8 || echo "setup: could not make the it_IT.UTF-8 locale" >&2
fi

# The browser tests' npm packages, exactly as the lock file names them.
if $web_tests; then
    root="$(cd "$(dirname "$0")/.." && pwd)"
    web_folder="$root/tests/web"
    if ! cmp -s "$web_folder/package-lock.json" "$web_folder/node_modules/.installed-lock.json"; then
        # npm's cache and logs go in the checkout's own cache folder, not the user's.
        (cd "$web_folder" && npm ci --no-audit --no-fund --loglevel=error --cache "$root/.cache/npm" \
            && cp package-lock.json node_modules/.installed-lock.json)
    fi
fi

#!/usr/bin/env bash
# Sets up what running needs, builds and starts the program. Without a
# display it shows the program on a virtual one instead: presses (88, 88) on
# the catalogue, then the button, and saves a screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    bash scripts/setup.sh run
    cmake --preset use
    cmake --build --preset use --parallel "$jobs" --target julia-catalogue
    exec build/qt/julia-catalogue
fi
echo "No display here: starting the program on a virtual display."
bash scripts/setup.sh tour
cmake --preset tour
cmake --build --preset tour --parallel "$jobs"
build/tools/julia-catalogue-tour build/qt/julia-catalogue "$PWD/build/julia-catalogue.png"

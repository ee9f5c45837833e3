#!/usr/bin/env bash
# Sets everything up, builds and starts the program. Without a display it
# shows the program on a virtual one instead: presses (88, 88) on the
# catalogue, then the button, and saves a screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build
cmake --build build --parallel "$(nproc)" --target julia-catalogue julia-catalogue-tour

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/window/julia-catalogue
fi
echo "No display here: starting the program on a virtual display."
build/tools/julia-catalogue-tour build/window/julia-catalogue "$PWD/build/julia-catalogue.png"

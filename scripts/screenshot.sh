#!/usr/bin/env bash
# Remakes docs/screenshot.png, the README's picture of the window: the
# program on a virtual display after a press at (88, 88) and the button.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build
cmake --build build --parallel "$(nproc)" --target julia-catalogue julia-catalogue-tour
env -u DISPLAY -u WAYLAND_DISPLAY build/tools/julia-catalogue-tour build/window/julia-catalogue "$PWD/docs/screenshot.png"

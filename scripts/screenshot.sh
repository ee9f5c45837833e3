#!/usr/bin/env bash
# Remakes docs/screenshot.png, the README's picture of the window: the
# program on a virtual display after a press at (88, 88) and the button.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh tour
cmake --preset tour
cmake --build --preset tour --parallel "${JOBS:-$(nproc)}"
env -u DISPLAY -u WAYLAND_DISPLAY build/tools/julia-catalogue-tour build/qt/julia-catalogue "$PWD/docs/screenshot.png"

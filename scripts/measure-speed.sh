#!/usr/bin/env bash
# Measures on a virtual X server what a user of the program waits for, with
# the build scripts/run.sh makes (the use preset, in build/): start-up to the
# first complete frame and peak memory against the least Qt program showing
# the same texts in stock widgets, a drawing on screen (busy caption to
# resting caption) and the CPU time of a rubber-band move. Needs the test
# packages of scripts/setup.sh (Google Benchmark, Xvfb, XTest, DAMAGE). Programs are run in turn, round after round;
# every figure is a median.
#
#   bash scripts/measure-speed.sh              # 25 rounds
#   ROUNDS=41 bash scripts/measure-speed.sh
#   BASELINE=/path/to/other/julia-catalogue bash scripts/measure-speed.sh
#
# With BASELINE, that build is measured in the same rounds, for comparison.
# JOBS limits the build's parallel jobs (all processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${ROUNDS:-25}"
cmake --preset use >/dev/null
cmake --build --preset use --parallel "${JOBS:-$(nproc)}" --target julia-catalogue julia-catalogue-stockwindow speedprobe
program="$PWD/build/qt/julia-catalogue"
stock="$PWD/build/bench/julia-catalogue-stockwindow"
probe="$PWD/build/bench/speedprobe"
programs=("$program")
if [ -n "${BASELINE:-}" ]; then
    programs=("$(realpath "$BASELINE")" "$program")
fi

work="$(mktemp -d "$PWD/build/measure-speed.XXXXXX")"
mkdir -m 700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "measure-speed: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "measure-speed: Xvfb gave no display" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

echo "== Start-up to the first complete frame, and peak memory ($rounds rounds); ratios to the stock-widget program"
"$probe" startup "$rounds" "${programs[@]}" "$stock"
echo "== A drawing on screen after a click on the button (${rounds} rounds of 10 clicks)"
"$probe" run "$rounds" 10 "${programs[@]}"
echo "== CPU time per rubber-band move of 500 frames (${rounds} rounds of 300 moves)"
"$probe" drag "$rounds" 300 "${programs[@]}"

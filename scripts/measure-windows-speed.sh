#!/usr/bin/env bash
# Speed of the Windows edition under Wine, against the Linux build, in one
# run on one machine (never part of the tests):
# - a run into memory, against the Linux build's BM_JuliaRun;
# - a run on screen, from the busy caption to the resting caption, against
#   the least Win32 program doing what a run must do on screen, round for
#   round in turn in one process; their ratio is the last line printed;
# - start-up to the first complete frame, and the close with no window
#   manager, against the least Win32 window.
# ROUNDS sets the start-up rounds (default 11). Everything it makes stays in
# build-windows/bench-work and build/.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${ROUNDS:-11}"
jobs="${JOBS:-$(nproc)}"

cmake --preset use >/dev/null
cmake --build --preset use --parallel "$jobs" --target fractal_bench >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$jobs" >/dev/null

work="$PWD/build-windows/bench-work"
mkdir -p "$work"
wine=(tests/win32/wine.sh /usr/lib/wine/wine64 "$work/home")

echo "Linux build:"
build/bench/fractal_bench --benchmark_filter='BM_JuliaRun$' --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep median

# A virtual display of its own for the window's part.
display=":$(( $$ % 400 + 500 ))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'DISPLAY="$display" "${wine[@]}" stop; kill "$xvfb"' EXIT
sleep 1
echo "Windows edition under Wine:"
DISPLAY="$display" "${wine[@]}" start
runs=$(DISPLAY="$display" "${wine[@]}" build-windows/bench/win32/julia-catalogue-winbench.exe 201)
echo "$runs"
JULIA_CATALOGUE_WINE_WORK="$work/startup" build-windows/tests/win32/driver/wine_startup_bench \
    "$PWD/build-windows/win32/julia-catalogue.exe" "$PWD/build-windows/bench/win32/julia-catalogue-barewindow.exe" \
    "$rounds"
on_screen=$(sed -n 's/^run on screen: \([0-9.]*\) ms.*/\1/p' <<<"$runs")
least=$(sed -n 's/^least program: \([0-9.]*\) ms.*/\1/p' <<<"$runs")
awk -v a="$on_screen" -v b="$least" \
    'BEGIN { printf "run on screen: %.3f ms, least program %.3f ms, ratio %.2f\n", a, b, a / b }'

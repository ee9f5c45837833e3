#!/usr/bin/env bash
# The quick loop's time (never part of the tests): `cmake --workflow --preset
# dev` from an empty build-dev/ (configure, build the core's, the form's and
# the scenario table's test programs, run their tests), round after round,
# each step's time and the whole's, with the median beside the minute the
# loop is meant to fit in. ROUNDS sets the rounds (default 3), JOBS the
# parallel jobs (default: every core). It empties build-dev/ at each round
# and leaves the last round's build there.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${ROUNDS:-3}"
export CMAKE_BUILD_PARALLEL_LEVEL="${JOBS:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"
budget=60 # seconds

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

echo "dev loop: $rounds rounds from an empty build-dev/, $CMAKE_BUILD_PARALLEL_LEVEL jobs, $(nproc) cores"
printf '%-7s %10s %8s %8s %8s\n' round configure build test whole
totals=()
for round in $(seq 1 "$rounds"); do
    rm -rf build-dev
    mkdir -p build-dev
    log=build-dev/measure.log
    start="$(now)"
    cmake --preset dev >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
    configured="$(now)"
    cmake --build --preset dev >>"$log" 2>&1 || { cat "$log" >&2; exit 1; }
    built="$(now)"
    ctest --preset dev >>"$log" 2>&1 || { cat "$log" >&2; exit 1; }
    tested="$(now)"
    whole="$(seconds "$start" "$tested")"
    totals+=("$whole")
    printf '%-7s %9ss %7ss %7ss %7ss\n' "$round" "$(seconds "$start" "$configured")" \
        "$(seconds "$configured" "$built")" "$(seconds "$built" "$tested")" "$whole"
done
grep -E '^[0-9]+% tests passed' build-dev/measure.log
median="$(printf '%s\n' "${totals[@]}" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
awk -v m="$median" -v b="$budget" 'BEGIN { printf "median %.1f s, %.2f x the %d s budget\n", m, m / b, b }'

#!/usr/bin/env bash
# Sets everything up, builds and runs every test: once as built for use, once
# with AddressSanitizer and UndefinedBehaviorSanitizer, and the web edition.
# Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build-test -DJULIA_CATALOGUE_WERROR=ON
cmake --build build-test --parallel "$jobs"
ctest --test-dir build-test --output-on-failure --parallel "$jobs"
bash scripts/package-check.sh build-test

# Leaks are looked for separately: the toolkit keeps some of its caches to the end.
cmake -S . -B build-sanitize -DJULIA_CATALOGUE_WERROR=ON -DJULIA_CATALOGUE_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

# The web edition: the core's tests in node, and the page in headless
# Chromium, compared with the pictures the desktop build above wrote.
emcmake cmake -S . -B build-web -DJULIA_CATALOGUE_WERROR=ON \
    -DJULIA_CATALOGUE_DESKTOP_PICTURES="$PWD/build-test/tests/web/desktop-pictures"
cmake --build build-web --parallel "$jobs"
ctest --test-dir build-web --output-on-failure --parallel "$jobs"

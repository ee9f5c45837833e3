#!/usr/bin/env bash
# Sets up what testing needs, builds and runs every test: once optimised, with
# debug information, then checks the Debian package; once more with
# AddressSanitizer and UndefinedBehaviorSanitizer (the presets test and
# sanitize); then the web edition, whose page is compared with the pictures
# the first build wrote. Warnings are errors. JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
jobs="${JOBS:-$(nproc)}"

cmake --preset test
cmake --build --preset test --parallel "$jobs"
ctest --preset test --parallel "$jobs"
bash scripts/package-check.sh build-test

# Leaks are looked for separately, under memcheck: the toolkit keeps some of
# its caches to the end, so the sanitize preset runs without LeakSanitizer.
cmake --preset sanitize
cmake --build --preset sanitize --parallel "$jobs"
ctest --preset sanitize --parallel "$jobs"

# The web edition: the core's tests in node, and the page in headless
# Chromium, compared with the pictures the desktop build above wrote.
emcmake cmake -S . -B build-web -DBUILD_TESTING=ON -DJULIA_CATALOGUE_WERROR=ON \
    -DJULIA_CATALOGUE_DESKTOP_PICTURES="$PWD/build-test/tests/web/desktop-pictures"
cmake --build build-web --parallel "$jobs"
ctest --test-dir build-web --output-on-failure --parallel "$jobs"

# The Windows edition: cross-compiled with mingw-w64, the core's and the
# form's tests, the real program on a virtual X display and its packages,
# all under Wine.
cmake --preset windows
cmake --build --preset windows --parallel "$jobs"
ctest --preset windows --parallel "$jobs"

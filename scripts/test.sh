#!/usr/bin/env bash
# Sets up what testing needs, makes the release's downloads into dist/
# (scripts/release.sh), builds and runs every test: once optimised, with
# debug information, then checks the release's Debian package, site and
# versions; once more with AddressSanitizer and UndefinedBehaviorSanitizer
# (the presets test and sanitize); then the web edition, whose page is
# compared with the pictures the first build wrote; then the Windows edition
# under Wine, with the release's ZIP archive and installer. Warnings are
# errors. JOBS limits the parallel jobs.
# Each stage is a workflow of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
# Workflows take their parallel jobs from the environment.
export CMAKE_BUILD_PARALLEL_LEVEL="${JOBS:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="$CMAKE_BUILD_PARALLEL_LEVEL"

# Every download, made as a release makes them: the checks below try these.
bash scripts/release.sh

cmake --workflow --preset test
bash scripts/package-check.sh dist build-test

# Leaks are looked for separately, under memcheck: the toolkit keeps some of
# its caches to the end, so the sanitize preset runs without LeakSanitizer.
cmake --workflow --preset sanitize

# The web edition: the core's tests in node, and the page in headless
# Chromium, compared with the pictures the desktop build above wrote.
cmake --workflow --preset web

# The Windows edition: cross-compiled with mingw-w64, the core's and the
# form's tests, the real program on a virtual X display and its packages,
# all under Wine; the packages tried are the release's.
JULIA_CATALOGUE_RELEASE_DIST="$PWD/dist" cmake --workflow --preset windows

#!/usr/bin/env bash
# Builds the web edition and serves it on this machine only, at
# http://127.0.0.1:PORT/ (PORT 8080 unless given), until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"

bash scripts/setup.sh web
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
cmake --build build-web --parallel "$(nproc)" --target julia-catalogue-site
cmake --install build-web --prefix build-web/site
exec node tests/web/server.mjs build-web/site "$port"

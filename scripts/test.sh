#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test (unit tests, scenario scripts, screenshots),
# then the browser build and its test in headless chromium (scripts/test-web.sh; SNIPER_WEB=0 leaves
# it out of a quick local run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh dev
ctest --preset dev -j "$(nproc)"
[ "${SNIPER_WEB:-1}" = 0 ] || bash scripts/test-web.sh

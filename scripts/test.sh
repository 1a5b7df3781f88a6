#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test (unit tests, scenario scripts, screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh dev
ctest --preset dev -j "$(nproc)"

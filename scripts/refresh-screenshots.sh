#!/usr/bin/env bash
# Makes the client's screenshot references anew from the current build (tests/client/references).
# Run it on purpose after a change of the look, then look at the pictures before committing them:
#   git diff --stat tests/client/references
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_client
cd "build/$preset/tests"
SNIPER_REFRESH_SCREENSHOTS=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ./test_client --gtest_filter='*Frame*:*Level*:*Screenshot*'
echo "References written to tests/client/references; the full-size frames are in build/$preset/tests/screenshots."

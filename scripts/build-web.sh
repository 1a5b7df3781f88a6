#!/usr/bin/env bash
# Builds the game for the browser into build/web/: index.html, sniper.js, sniper.wasm and
# sniper.data (the content). The wasm libraries are built once into build/web-deps/ first
# (scripts/build-web-libs.sh); scripts/install-web-deps.sh installs the toolchain.
# Options: BUILD_TYPE (Release), JOBS (6).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
command -v emcmake >/dev/null || { echo "emscripten is missing: run scripts/install-web-deps.sh" >&2; exit 1; }

"$root/scripts/build-web-libs.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$root" -B "$root/build/web-build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  "${launcher[@]}" -DSNIPER_WERROR=ON -DSNIPER_BENCH=OFF -DSNIPER_WEB_OUTPUT="$root/build/web" >/dev/null
cmake --build "$root/build/web-build" --target sniper-web -j "${JOBS:-6}"
echo "build-web: $(cd "$root/build/web" && ls index.html sniper.js sniper.wasm sniper.data | tr '\n' ' ')in build/web/"

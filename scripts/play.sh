#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display (or before the desktop client exists)
# it plays a demo mission headless in the scenario runner instead, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
client=build/release/app/sniper
if [ -x "$client" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$client" "$@"
fi
if [ -x "$client" ]; then
  echo "No display here: playing the demo mission headless instead (watch one with: $client --screenshot shot.png --at 5)."
else
  echo "The desktop client is not built yet: playing the demo mission headless in sniper-sim."
fi
exec build/release/app/sniper-sim content/demo.scn

#!/usr/bin/env bash
# Serves build/web/ (scripts/build-web.sh) for local play: http://127.0.0.1:PORT/ (PORT 8080).
# HOST=0.0.0.0 lets a phone on the same network open http://<this machine's address>:PORT/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ -f "$root/build/web/index.html" ] || { echo "build/web/ is empty: run scripts/build-web.sh first" >&2; exit 1; }
exec python3 -m http.server "${PORT:-8080}" --bind "${HOST:-127.0.0.1}" --directory "$root/build/web"

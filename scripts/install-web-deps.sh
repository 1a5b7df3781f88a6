#!/usr/bin/env bash
# Installs what the browser build and its test need: Debian's emscripten toolchain, its node
# modules, the system chromium, the source-package entry that lets scripts/build-web-libs.sh fetch
# the libraries' sources with `apt-get source`, and the test's npm module (web/package.json).
# Non-interactive and idempotent: when everything is present it returns at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  emscripten binaryen node-acorn chromium dpkg-dev tcl fonts-dejavu-core
  nlohmann-json3-dev libglm-dev libtweeny-dev libspdlog-dev libfmt-dev libcli11-dev
)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# `apt-get source` needs a deb-src entry for the same mirror as the binary packages.
src_list=/etc/apt/sources.list.d/sniper-web-src.sources
updated=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  mirror="$(grep -rhs '^URIs:' /etc/apt/sources.list.d/*.sources | head -1 | awk '{print $2}')"
  [ -n "$mirror" ] || mirror="$(grep -hs '^deb ' /etc/apt/sources.list | head -1 | awk '{print $2}')"
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$suite" | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f "$root/web/package.json" ] && [ ! -d "$root/web/node_modules/puppeteer-core" ]; then
  (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
fi

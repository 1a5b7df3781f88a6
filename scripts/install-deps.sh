#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the desktop client need; with `fuzz`, also
# clang-16 with its libFuzzer and sanitizer runtimes for the `fuzz` preset (clang 14 crashes on some
# of our co_await code). Non-interactive and idempotent: when everything is present it returns at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libglm-dev
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libicu-dev libtweeny-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1 fonts-dejavu-core libpng-dev
)

if [ "${1:-}" = fuzz ]; then packages+=(clang-16 libclang-rt-16-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

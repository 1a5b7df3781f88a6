#!/usr/bin/env bash
# Builds the C libraries the browser build links, for wasm, from Debian's source packages
# (`apt-get source`, see scripts/install-web-deps.sh): zlib, libpng, freetype, SDL2, SDL2_ttf,
# SDL2_mixer, Bullet and SQLite. Everything goes under build/web-deps/: sources in src/, build trees
# in work/, the installed libraries and headers in prefix/ (what the web build points CMake at).
# A library whose stamp is in stamps/ is built already and is skipped; remove the stamp (or the
# whole folder) to build it again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="${SNIPER_WEB_DEPS:-$root/build/web-deps}"
jobs="${JOBS:-6}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$deps"/{src,work,prefix,stamps}
prefix="$deps/prefix"

log() { printf '[web-libs] %s\n' "$*"; }

# Fetches and unpacks (with Debian's patches) a source package once; prints its folder.
source_dir() {
  local pkg="$1" dir
  dir="$(find "$deps/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)"
  if [ -z "$dir" ]; then
    rm -rf "$deps/src/$pkg" && mkdir -p "$deps/src/$pkg"
    (cd "$deps/src/$pkg" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
      echo "apt-get source $pkg failed: is the deb-src entry there (scripts/install-web-deps.sh)?" >&2
      exit 1
    }
    dir="$(find "$deps/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)"
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project with the emscripten toolchain.
cmake_lib() {
  local name="$1" pkg="$2"; shift 2
  [ -f "$deps/stamps/$name" ] && { log "$name: cached"; return; }
  local src; src="$(source_dir "$pkg")"
  log "$name: building from $(basename "$src")"
  rm -rf "$deps/work/$name"
  emcmake cmake -S "$src" -B "$deps/work/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/work/$name.log" 2>&1 \
    && cmake --build "$deps/work/$name" -j "$jobs" >>"$deps/work/$name.log" 2>&1 \
    && cmake --install "$deps/work/$name" >>"$deps/work/$name.log" 2>&1 \
    || { echo "$name failed, see $deps/work/$name.log" >&2; tail -20 "$deps/work/$name.log" >&2; exit 1; }
  touch "$deps/stamps/$name"
}

# SQLite's source package is the full tree: its amalgamation is made by a native configure and
# make (tclsh), then compiled alone for wasm. The game uses one connection from one thread.
sqlite_lib() {
  [ -f "$deps/stamps/sqlite" ] && { log "sqlite: cached"; return; }
  local src; src="$(source_dir sqlite3)"
  log "sqlite: building from $(basename "$src")"
  local work="$deps/work/sqlite"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "$src/configure" --disable-tcl >"$work.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$work.log" 2>&1) \
    || { echo "sqlite amalgamation failed, see $work.log" >&2; exit 1; }
  emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$work/sqlite3.h" "$prefix/include/"
  touch "$deps/stamps/sqlite"
}

# zlib's CMake wants Windows files that Debian's source drops; its few C files are compiled as they are.
zlib_lib() {
  [ -f "$deps/stamps/zlib" ] && { log "zlib: cached"; return; }
  local src; src="$(source_dir zlib)"
  log "zlib: building from $(basename "$src")"
  local work="$deps/work/zlib" f pids=()
  rm -rf "$work" && mkdir -p "$work" "$prefix/lib" "$prefix/include"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
           trees uncompr zutil; do
    emcc -O2 -DZ_HAVE_UNISTD_H -c "$src/$f.c" -o "$work/$f.o" &
    pids+=($!)
  done
  for f in "${pids[@]}"; do wait "$f" || { echo "zlib failed" >&2; exit 1; }; done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$work"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  touch "$deps/stamps/zlib"
}

start=$(date +%s)
zlib_lib
cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
cmake_lib freetype freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_lib bullet bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
sqlite_lib

# The header-only libraries are Debian's own packages, linked into a folder of their own so the wasm
# compiler never sees the rest of the host's /usr/include.
mkdir -p "$prefix/headers"
for h in nlohmann glm tweeny spdlog fmt CLI; do
  [ -d "/usr/include/$h" ] || { echo "/usr/include/$h is missing: run scripts/install-web-deps.sh" >&2; exit 1; }
  ln -sfn "/usr/include/$h" "$prefix/headers/$h"
done
log "done in $(( $(date +%s) - start )) s: $prefix"

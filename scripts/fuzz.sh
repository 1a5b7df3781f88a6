#!/usr/bin/env bash
# Runs every libFuzzer harness of fuzz/ for SECONDS each (default 60), at most FUZZ_JOBS (default 4)
# at once, on corpora seeded from the project's own content, and prints each harness's figures.
# Installs clang-16 if needed and builds the `fuzz` preset (build/fuzz). The corpora grow in
# build/fuzz/corpus/<harness>; a crash, hang or sanitizer report leaves its input in
# build/fuzz/artifacts/ and makes the script fail.
#   bash scripts/fuzz.sh 600          # ten minutes each
#   FUZZ_ONLY="scene store_file" bash scripts/fuzz.sh 20
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-4}
harnesses=(${FUZZ_ONLY:-scene template input_names content_lists ads_config scenario_script store_file stored_dates})

bash scripts/install-deps.sh fuzz
[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${BUILD_JOBS:-6}" >/dev/null

out=build/fuzz
mkdir -p "$out/artifacts" "$out/logs"

# seed NAME FILE [PREFIX-BYTE]: copies FILE into the corpus of NAME, optionally behind one byte.
seed() {
  local dir="$out/corpus/$1" name
  mkdir -p "$dir"
  name=$(echo "$2" | tr '/ ' '__')
  if [ $# -ge 3 ]; then { printf "\\x$3"; cat "$2"; } >"$dir/${3}_$name"; else cp "$2" "$dir/$name"; fi
}
shopt -s nullglob globstar
for f in content/scenes/*.json tests/*/content/scenes/*.json; do
  [ "$(basename "$f")" = build.json ] || seed scene "$f"
done
for f in content/templates/*.json tests/*/content/templates/*.json; do seed template "$f"; done
for f in content/input.json tests/*/content/input.json; do seed input_names "$f"; done
for f in content/layers.json tests/*/content/layers.json; do seed content_lists "$f" 00; done
for f in content/scenes/build.json tests/*/content/scenes/build.json; do seed content_lists "$f" 01; done
for f in content/audio/clips.json tests/*/content/audio/clips.json; do seed content_lists "$f" 02; done
for f in content/render_textures.json tests/*/content/render_textures.json; do seed content_lists "$f" 03; done
seed ads_config content/ads.json
for f in tests/scenarios/**/*.scn tests/sim/scripts/*.scn; do seed scenario_script "$f"; done
# A store as the game writes it, after a run through the menu and the shop.
store_seed="$out/corpus-store-seed/progress.db"
if [ ! -f "$store_seed" ]; then
  mkdir -p "$(dirname "$store_seed")"
  "$out/app/sniper-sim" tests/scenarios/menu/weapon_shop.scn --store "$store_seed" >/dev/null
fi
seed store_file "$store_seed"
# Dates as each culture of the harness writes them (its first byte picks the culture).
mkdir -p "$out/corpus/stored_dates"
printf '\x0012/22/26, 10:00:00\xe2\x80\xafAM' >"$out/corpus/stored_dates/en_US"
printf '\x0122.12.26, 10:00:00' >"$out/corpus/stored_dates/de_DE"
printf '\x022026/12/22 10:00:00' >"$out/corpus/stored_dates/ja_JP"
printf '\x03\xd9\xa2\xd9\xa2\xe2\x80\x8f/\xd9\xa1\xd9\xa2\xe2\x80\x8f/\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa6\xd8\x8c \xd9\xa1\xd9\xa0:\xd9\xa0\xd9\xa0:\xd9\xa0\xd9\xa0\xc2\xa0\xd8\xb5' >"$out/corpus/stored_dates/ar_EG"
printf '\x0422/12/2026 10:00:00' >"$out/corpus/stored_dates/fr_FR"
printf '\x0512/22/26, 10:00:00 AM' >"$out/corpus/stored_dates/en_US_POSIX"
printf '\x002026-12-22T10:00:00' >"$out/corpus/stored_dates/iso"

run() {
  local name=$1
  local dict=()
  case $name in scene | template | input_names | content_lists | ads_config) dict=(-dict=fuzz/json.dict) ;; esac
  "$out/fuzz/fuzz_$name" "$out/corpus/$name" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2560 -max_len=262144 -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" \
    >"$out/logs/$name.log" 2>&1
}

status=0
running=0
for name in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

printf '%-16s %12s %8s %8s %8s %s\n' harness executions exec/s cov corpus result
for name in "${harnesses[@]}"; do
  log="$out/logs/$name.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corp=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  result=ok
  if grep -qE '^==[0-9]+==ERROR|^SUMMARY: |ALARM: working on the last Unit|runtime error' "$log"; then
    result="FOUND: see $log and $out/artifacts/"
    status=1
  fi
  printf '%-16s %12s %8s %8s %8s %s\n' "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${corp:-?}" "$result"
done
exit $status

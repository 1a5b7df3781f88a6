#!/usr/bin/env bash
# The browser build's part of the tests: installs the toolchain and chromium, builds the page
# (scripts/build-web.sh: the wasm libraries once, cached in build/web-deps) and plays it in headless
# chromium (web/browser-test.mjs). Each phase has a time limit and says which one failed.
# Limits in seconds: WEB_BUILD_TIMEOUT (2400), WEB_TEST_TIMEOUT (900).
set -euo pipefail
cd "$(dirname "$0")/.."
# CI has the machine to itself.
[ "${CI:-}" = true ] && export JOBS="${JOBS:-$(nproc)}"

phase() {
  local name="$1" limit="$2"; shift 2
  local start=$SECONDS code=0
  echo "web: $name"
  timeout --kill-after=10 "$limit" "$@" || code=$?
  if [ "$code" -ne 0 ]; then
    if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
      echo "web: $name took longer than $limit s and was stopped" >&2
    else
      echo "web: $name failed (exit $code)" >&2
    fi
    exit 1
  fi
  echo "web: $name done in $((SECONDS - start)) s"
}

phase "installing the toolchain, chromium and the test's npm module" 1200 bash scripts/install-web-deps.sh
phase "building the page (scripts/build-web.sh)" "${WEB_BUILD_TIMEOUT:-2400}" bash scripts/build-web.sh
phase "playing the page in headless chromium (web/browser-test.mjs)" "${WEB_TEST_TIMEOUT:-900}" node web/browser-test.mjs

#!/usr/bin/env bash
# Installs what is missing, configures, builds with all cores and runs the test suite.
# --sanitize builds and runs it with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
"./tools/setup.sh"

build=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  flags=(-DFARM_SANITIZE=ON -DFARM_BENCH=OFF)
fi
cmake -S . -B "$build" "${flags[@]}" > /dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

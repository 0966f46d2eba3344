#!/usr/bin/env bash
# Installs what is missing, builds the runner and starts it; arguments go to the runner.
set -euo pipefail
cd "$(dirname "$0")/.."
"./tools/setup.sh"
cmake -S . -B build > /dev/null
cmake --build build -j "$(nproc)" --target farm
# The runner starts the shearing shop's farm unless another scene is asked for.
exec build/app/farm "$@"

#!/usr/bin/env bash
# The save stream's speed beside the runtime's serializer, in one run on one machine: the peer's
# stopwatch on the runtime (mono) and bench_SaveStreamBench on the same graph (PlayerData with
# 10,000 dropped items and 10,000 custom ints), each twice, interleaved, then the ratios.
#   bench.sh BUILD_DIR    BUILD_DIR holds bench/bench_SaveStreamBench
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: bench.sh BUILD_DIR}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
peer="$("$here/build.sh" "$work/peer")"
"$here/../save-model/side-by-side.sh" "$build/bench/bench_SaveStreamBench" 'BM_(Write|Read)Save' -- mono "$peer" bench 10000 20

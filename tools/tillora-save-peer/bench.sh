#!/usr/bin/env bash
# The narrative save's speed beside the runtime's serializer, in one run on one machine: the
# peer's bench-tm on the runtime (mono) and bench_NarrativeSaveBench's stream benchmarks on the
# same record (10,000 history lines, 616,119 bytes), each twice, interleaved, then the ratios.
#   bench.sh BUILD_DIR    BUILD_DIR holds bench/bench_NarrativeSaveBench
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: bench.sh BUILD_DIR}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
peer="$("$here/build.sh" "$work/peer")"
"$here/../save-model/side-by-side.sh" "$build/bench/bench_NarrativeSaveBench" 'BM_Narrative(Write|Read)Stream' -- \
  mono "$peer" bench-tm 10000 20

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
for round in 1 2; do
  mono "$peer" bench 10000 20 | tee "$work/runtime$round.txt"
  "$build/bench/bench_SaveStreamBench" --benchmark_filter='BM_(Write|Read)Save' --benchmark_min_time=1 \
    --benchmark_format=csv 2>/dev/null | tee "$work/ours$round.csv" | grep -E '^"BM_' | cut -d, -f1,3,5
done
cat "$work"/runtime*.txt | sed -E 's/.*write ([0-9.]+) ms, read ([0-9.]+) ms.*/\1 \2/' > "$work/runtime.txt"
cat "$work"/ours*.csv | grep -E '^"BM_' > "$work/ours.csv"
awk -F'[ ,]' '
  FNR == NR { w += $1; r += $2; n++; next }
  { gsub(/"/, "", $1); t[$1] += $3; c[$1]++ }
  END {
    w /= n; r /= n
    printf "runtime: write %.2f ms, read %.2f ms (mean of %d runs of 20)\n", w, r, n
    for (k in t) {
      ms = t[k] / c[k]   # the bench reports milliseconds
      ref = (k ~ /Write/) ? w : r
      printf "%-26s %7.2f ms  %5.1fx the runtime\n", k, ms, ref / ms
    }
  }' "$work/runtime.txt" "$work/ours.csv"

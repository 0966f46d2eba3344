#!/usr/bin/env bash
# The runtime's stopwatch and one of our benchmarks, each twice, interleaved in one run on one
# machine, then how many times faster our writing and reading are. Used by the peers' bench.sh.
#   side-by-side.sh BENCH FILTER -- RUNTIME_COMMAND...
# BENCH is a benchmark executable, FILTER picks its write and read benchmarks (names holding
# "Write" and "Read"); RUNTIME_COMMAND prints a line with "write X ms, read Y ms".
set -euo pipefail
bench="${1:?usage: side-by-side.sh BENCH FILTER -- RUNTIME_COMMAND...}"
filter="${2:?usage: side-by-side.sh BENCH FILTER -- RUNTIME_COMMAND...}"
shift 2
[ "${1:-}" = "--" ] && shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for round in 1 2; do
  "$@" | tee "$work/runtime$round.txt"
  "$bench" --benchmark_filter="$filter" --benchmark_min_time=1 \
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
      printf "%-26s %7.3f ms  %5.1fx the runtime\n", k, ms, ref / ms
    }
  }' "$work/runtime.txt" "$work/ours.csv"

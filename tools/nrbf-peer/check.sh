#!/usr/bin/env bash
# Cross-check of the C++ save-stream codec with the runtime that defines the format. Needs
# mono-mcs and mono-runtime (not needed by CI, whose tests use the committed fixtures).
#   check.sh BUILD_DIR    BUILD_DIR holds the built platform_serialization_tests and tillora_core_tests
# 1. the runtime writes the sample streams again: they must equal the committed fixtures;
# 2. the C++ writer writes the same graphs: the runtime must read them into its samples;
# 3. the runtime's figures for the benchmark graph.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: check.sh BUILD_DIR}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

peer="$("$here/build.sh" "$work/peer")"
mono "$peer" write "$work/runtime" > /dev/null
for f in "$work"/runtime/*.bin; do
  name="$(basename "$f")"
  case "$name" in
    player*.bin) cmp "$f" "$here/../../tests/tillora/core/fixtures/$name" ;;
    *) cmp "$f" "$here/../../tests/platform/serialization/fixtures/$name" ;;
  esac
done
echo "fixtures: the runtime still writes the committed bytes"

mkdir -p "$work/ours"
FARM_NRBF_OUT="$work/ours" "$build/tests/platform_serialization_tests" --gtest_filter='SaveStreamPeer.*' > /dev/null
FARM_NRBF_OUT="$work/ours" "$build/tests/tillora_core_tests" --gtest_filter='PlayerStreamPeer.*' > /dev/null
mono "$peer" verify "$work/ours"
mono "$peer" bench 10000 20

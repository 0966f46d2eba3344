#!/usr/bin/env bash
# Cross-check of the save files with the runtime that defines their format. Needs mono-mcs and
# mono-runtime (not needed by CI, whose tests use the committed fixtures).
#   check.sh BUILD_DIR    BUILD_DIR holds the built talemoot_narrative_tests
# 1. the runtime writes the sample saves again: they must equal the committed fixtures;
# 2. the C++ code saves the narrative sample: the runtime must read it into its sample and write
#    the same bytes again;
# 3. the runtime's figures for a narrative save of 10,000 history lines.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: check.sh BUILD_DIR}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

peer="$("$here/build.sh" "$work/peer")"
mono "$peer" write "$work/runtime" > /dev/null
cmp "$work/runtime/player_full.tillora" "$here/../../tests/tillora/core/fixtures/player_full.tillora"
cmp "$work/runtime/narrative_full.tm" "$here/../../tests/talemoot/narrative/fixtures/narrative_full.tm"
echo "fixtures: the runtime still writes the committed bytes"

mkdir -p "$work/ours"
FARM_NRBF_OUT="$work/ours" "$build/tests/talemoot_narrative_tests" --gtest_filter='NarrativeSavePeer.*' > /dev/null
mono "$peer" verify "$work/ours/narrative_full.tm"
mono "$peer" bench-tm 10000 20

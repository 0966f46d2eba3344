#!/usr/bin/env bash
# Builds the peer into $1 (default: a temporary folder) and prints the program's path.
# Needs mono-mcs and mono-runtime.
# The assembly is named ShearingFarm, version 1.0.0.0: the library name the C++ writer declares.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-${TMPDIR:-/tmp}/nrbf-peer}"
mkdir -p "$out"
mcs -nologo -warnaserror -out:"$out/ShearingFarm.exe" "$here"/*.cs "$here"/../save-model/*.cs
echo "$out/ShearingFarm.exe"

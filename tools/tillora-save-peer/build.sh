#!/usr/bin/env bash
# Builds the peer into $1 (default: a folder beside the build trees). Needs mono-mcs and mono-runtime.
# The assembly is named ShearingFarm, version 1.0.0.0: the library name the C++ writer declares.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../../build-tillora-save-peer}"
mkdir -p "$out"
mcs -nologo -warnaserror -out:"$out/ShearingFarm.exe" "$here"/*.cs "$here"/../save-model/*.cs
echo "$out/ShearingFarm.exe"

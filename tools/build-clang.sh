#!/usr/bin/env bash
# Compiles the whole tree (libraries, tests, benchmarks, runner) with Clang, warnings as errors,
# so code that only GCC accepts is caught. Builds only, without debug information; the suite runs
# with the default compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
"./tools/setup.sh"

build=build-clang
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DFARM_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
cmake --build "$build" -j "$(nproc)"

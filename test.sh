#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless under AddressSanitizer and
# UndefinedBehaviorSanitizer: the tests have a tree of their own (build-asan/), where the
# benchmarks are built too so that they keep compiling. ./run.sh and the benchmark measurements
# use the optimised build/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/tools/check-layers"
BUILD_DIR="$ROOT/build-asan"
NUVREX_CMAKE_ARGS="-DNUVREX_SANITIZE=ON"
source "$ROOT/scripts/setup.sh"
"$ROOT/scripts/odbc-drivers.sh"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"

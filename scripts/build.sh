#!/usr/bin/env bash
# Configures and builds the plug-in formats, the tools and (unless told otherwise) the tests.
#   BUILD_DIR   build folder (default: build)
#   BUILD_TESTS ON or OFF (default: ON)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORTIQ_BUILD_TESTS="${BUILD_TESTS:-ON}"
cmake --build "$build_dir" -j"$jobs"

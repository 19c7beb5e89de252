#!/usr/bin/env bash
# From a fresh clone: installs the dependencies, builds everything and runs the whole test suite.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

"$root/scripts/install-dependencies.sh" --tests
BUILD_TESTS=ON BUILD_DIR="$build_dir" "$root/scripts/build.sh"
# The Windows build, which ctest installs and tests under Wine (label windows).
BUILD_TESTS=ON BUILD_DIR="$root/build-windows" "$root/scripts/build-windows.sh"

# Widget tests need a display; Xvfb gives them one on headless machines.
(cd "$build_dir" && xvfb-run -a ctest --output-on-failure -j1)

# The core's tests once more, under the sanitizers, in a build of their own.
"$root/scripts/build-sanitized.sh"

#!/usr/bin/env bash
# From a fresh clone: installs the dependencies, builds everything and runs the whole test suite.
# Prints how long each stage took at the end, pass or fail, so a slower stage shows in CI's log.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

stage_times=()
print_stage_times() {
    local line
    echo "Stage times:"
    for line in "${stage_times[@]}"; do echo "  $line"; done
    printf '  %-18s %5d s\n' total "$SECONDS"
}
trap print_stage_times EXIT

# stage NAME COMMAND...: runs COMMAND and notes how long it took.
stage() {
    local name="$1" start=$SECONDS
    shift
    "$@" || {
        local status=$?
        stage_times+=("$(printf '%-18s %5d s  (failed)' "$name" $((SECONDS - start)))")
        return "$status"
    }
    stage_times+=("$(printf '%-18s %5d s' "$name" $((SECONDS - start)))")
}

stage packages "$root/scripts/install-dependencies.sh" --tests
stage "Linux build" env BUILD_TESTS=ON BUILD_DIR="$build_dir" "$root/scripts/build.sh"
# The Windows build, which ctest installs and tests under Wine (label windows).
stage "Windows build" env BUILD_TESTS=ON BUILD_DIR="$root/build-windows" "$root/scripts/build-windows.sh"

# Widget tests need a display; Xvfb gives them one on headless machines. Two tests run at a
# time; those that share a display or a screen take turns (tests/CMakeLists.txt).
run_ctest() { (cd "$build_dir" && xvfb-run -a ctest --output-on-failure -j"$(nproc 2> /dev/null || echo 2)"); }
stage ctest run_ctest

# The core's tests once more, under the sanitizers, in a build of their own.
stage "sanitizer stage" "$root/scripts/build-sanitized.sh"

#!/usr/bin/env bash
# Builds the core's test suites with AddressSanitizer (leak checking included) and
# UndefinedBehaviorSanitizer in a build folder of their own, and runs them.
#   SANITIZE_BUILD_DIR  build folder (default: build-asan)
set -euo pipefail

# The test executables to build and run under the sanitizers; add a suite here to cover it.
suites=(
    ProcessorTests
    DspTests
    EditorTests
    Lv2MessageTests
    Lv2UiLifetimeTests
)

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SANITIZE_BUILD_DIR:-$root/build-asan}"
jobs="$(nproc 2>/dev/null || echo 2)"

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVORTIQ_SANITIZE=ON -DVORTIQ_BUILD_TESTS=ON \
    -DVORTIQ_BUILD_FUZZERS=OFF -DVORTIQ_BUILD_HOST_TESTS=OFF
cmake --build "$build_dir" -j"$jobs" --target "${suites[@]}"

labels="^($(IFS='|'; echo "${suites[*]}"))\$"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build_dir"
xvfb-run -a ctest --output-on-failure -j1 -L "$labels"

# JUCE's checks (its leak detector among them) report through logged assertions, which
# fail no test by themselves.
if grep -q "JUCE Assertion failure" Testing/Temporary/LastTest.log; then
    grep -B2 "JUCE Assertion failure" Testing/Temporary/LastTest.log >&2
    echo "JUCE's own checks failed during the tests (leaked objects among them)" >&2
    exit 1
fi

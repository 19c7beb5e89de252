#!/usr/bin/env bash
# Builds the core's test suites with AddressSanitizer (leak checking included) and
# UndefinedBehaviorSanitizer in a build folder of their own, and runs them; then checks that
# the build catches a planted heap overflow and a planted signed overflow.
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

# -O1, as the sanitizers' authors advise: every check stays, and the instrumented framework
# compiles in less than half the time -O3 takes. A build type of its own, since the framework
# adds -O3 to Release builds.
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_C_FLAGS_SANITIZE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -DNDEBUG" \
    -DVORTIQ_SANITIZE=ON -DVORTIQ_BUILD_TESTS=ON -DVORTIQ_BUILD_FUZZERS=OFF -DVORTIQ_BUILD_HOST_TESTS=OFF
cmake --build "$build_dir" -j"$jobs" --target "${suites[@]}" PlantedFaultTests

labels="^($(IFS='|'; echo "${suites[*]}"))\$"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build_dir"
xvfb-run -a ctest --output-on-failure -j"$jobs" -L "$labels"

# JUCE's checks (its leak detector among them) report through logged assertions, which
# fail no test by themselves.
if grep -q "JUCE Assertion failure" Testing/Temporary/LastTest.log; then
    grep -B2 "JUCE Assertion failure" Testing/Temporary/LastTest.log >&2
    echo "JUCE's own checks failed during the tests (leaked objects among them)" >&2
    exit 1
fi

# Each planted fault must stop its test with the sanitizer's own report.
planted() {
    local test="$1" report="$2" output
    if output=$(tests/sanitizer/PlantedFaultTests --gtest_filter="PlantedFault.$test" 2>&1); then
        echo "The sanitizer build did not stop at the planted fault PlantedFault.$test" >&2
        exit 1
    fi
    grep -q "$report" <<< "$output" || {
        echo "PlantedFault.$test failed without the sanitizer's report \"$report\":" >&2
        echo "$output" >&2
        exit 1
    }
    echo "The sanitizers caught the planted fault PlantedFault.$test"
}
planted HeapOverflow "AddressSanitizer: heap-buffer-overflow"
planted SignedOverflow "runtime error: signed integer overflow"

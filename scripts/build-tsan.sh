#!/usr/bin/env bash
# Builds the threaded test suites with ThreadSanitizer in a build folder of their own, runs them
# and fails on any report that involves the project's own code (reports inside the framework
# alone are listed but do not fail the run).
#   TSAN_BUILD_DIR  build folder (default: build-tsan)
set -euo pipefail

# The test executables to build and run; add a suite here to cover it.
suites=(
    ProcessorTests
    EditorTests
    Lv2MessageTests
    Lv2UiLifetimeTests
    NewsfeedTests
)

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${TSAN_BUILD_DIR:-$root/build-tsan}"
jobs="$(nproc 2>/dev/null || echo 2)"

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTIQ_SANITIZE_THREADS=ON -DVORTIQ_BUILD_TESTS=ON \
    -DVORTIQ_BUILD_FUZZERS=OFF -DVORTIQ_BUILD_HOST_TESTS=OFF
cmake --build "$build_dir" -j"$jobs" --target "${suites[@]}"

logs="$build_dir/tsan-logs"
rm -rf "$logs"
mkdir -p "$logs"
labels="^($(IFS='|'; echo "${suites[*]}"))\$"
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 log_path=$logs/report${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
cd "$build_dir"
status=0
xvfb-run -a ctest --output-on-failure -j1 -L "$labels" || status=$?

# The reports are sorted whatever the tests said, so a failing run still shows its races.
python3 "$root/scripts/tsan-reports.py" "$root" "$logs" || status=1
exit "$status"

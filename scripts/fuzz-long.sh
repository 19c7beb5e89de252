#!/usr/bin/env bash
# A long fuzzing campaign, outside the test command: runs every fuzz target for MINUTES each,
# as many at once as the machine has cores, at the lowest priority so builds keep theirs.
# The corpus each target grows is kept between campaigns outside the repo; any crash, hang or
# memory blow-up is minimised and reported. A minimised input belongs in fuzz/corpus/<seeds>/
# once the fault is fixed, so that ctest's short runs replay it.
#
# usage: scripts/fuzz-long.sh MINUTES
#   VORTIQ_FUZZ_HOME  where corpora, findings and logs live (default ~/.cache/vortiq-fuzz)
#   BUILD_DIR         the build folder whose fuzz/ holds the targets (default build)
#   VORTIQ_FUZZ_JOBS  targets run at once (default: the number of cores)
set -euo pipefail

if [ $# -ne 1 ] || ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 MINUTES" >&2
    exit 2
fi

minutes="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
fuzz_build="${BUILD_DIR:-$root/build}/fuzz"
home="${VORTIQ_FUZZ_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/vortiq-fuzz}"
jobs="${VORTIQ_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
targets=(state_blob preset_file settings_file lv2_state audio_file)

for target in "${targets[@]}"; do
    if [ ! -x "$fuzz_build/fuzz_$target" ]; then
        echo "missing $fuzz_build/fuzz_$target: build the target vortiq-fuzzers first" >&2
        exit 1
    fi
done

run_target() {
    local target="$1"
    local fuzzer="$fuzz_build/fuzz_$target"
    local seeds="$root/fuzz/corpus/${target%%_*}"
    local work="$home/$target"
    local stamp
    stamp="$(date -u +%Y%m%dT%H%M%SZ)"
    mkdir -p "$work/corpus" "$work/findings" "$work/logs"
    local log="$work/logs/$stamp.log"

    # libFuzzer stops at the first finding and writes it under the artifact prefix.
    nice -n 19 "$fuzzer" -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -artifact_prefix="$work/findings/$stamp-" -print_final_stats=1 "$work/corpus" "$seeds" >"$log" 2>&1 || true

    for finding in "$work/findings/$stamp-"*; do
        [ -e "$finding" ] || continue
        case "$finding" in *.min) continue ;; esac
        nice -n 19 "$fuzzer" -minimize_crash=1 -max_total_time=120 -timeout=10 -rss_limit_mb=2048 \
            -exact_artifact_path="$finding.min" "$finding" >"$log.minimise" 2>&1 || true
    done
}

for target in "${targets[@]}"; do
    run_target "$target" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
done
wait

report="$home/report-$(date -u +%Y%m%dT%H%M%SZ).txt"
{
    echo "Fuzzing campaign: $minutes minutes per target"
    for target in "${targets[@]}"; do
        work="$home/$target"
        log="$(ls -t "$work/logs/"*.log | head -1)"
        executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
        corpus="$(find "$work/corpus" -type f | wc -l)"
        finding="$(grep -m1 -E 'SUMMARY: |ERROR: libFuzzer|==ERROR' "$log" || true)"
        echo "$target: ${executions:-?} executions, corpus $corpus inputs, finding: ${finding:-none}"
        for minimised in "$work/findings/"*.min; do
            [ -e "$minimised" ] && [ "$minimised" -nt "$log" ] && echo "    minimised: $minimised ($(stat -c %s "$minimised") bytes)"
        done
    done
} | tee "$report"

#!/usr/bin/env bash
# A long fuzzing campaign, outside the test command: runs every fuzz target for MINUTES each,
# as many at once as the machine has cores, at the lowest priority so builds keep theirs.
# The corpus each target grows is kept between campaigns outside the repo; any crash, hang or
# memory blow-up is minimised and reported. A minimised input belongs in fuzz/corpus/<seeds>/
# once the fault is fixed, so that ctest's short runs replay it.
#
# usage: scripts/fuzz-long.sh MINUTES [TARGET ...]   (targets: state_blob preset_file settings_file
#                                                     lv2_state audio_file news_json news_cache;
#                                                     default all)
#   VORTIQ_FUZZ_HOME  where corpora, findings and logs live (default ~/.cache/vortiq-fuzz)
#   BUILD_DIR         the build folder whose fuzz/ holds the targets (default build)
#   VORTIQ_FUZZ_JOBS  targets run at once (default: the number of cores)
set -euo pipefail

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 MINUTES [TARGET ...]" >&2
    exit 2
fi

minutes="$1"
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
fuzz_build="${BUILD_DIR:-$root/build}/fuzz"
home="${VORTIQ_FUZZ_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/vortiq-fuzz}"
jobs="${VORTIQ_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
targets=(state_blob preset_file settings_file lv2_state audio_file news_json news_cache)
if [ $# -gt 0 ]; then
    targets=("$@")
fi

# The seed folder of a target: fuzz/corpus/news-json for news_json, fuzz/corpus/state for state_blob.
seeds_of() {
    local whole="$root/fuzz/corpus/${1//_/-}"
    if [ -d "$whole" ]; then echo "$whole"; else echo "$root/fuzz/corpus/${1%%_*}"; fi
}

for target in "${targets[@]}"; do
    if [ ! -x "$fuzz_build/fuzz_$target" ]; then
        echo "missing $fuzz_build/fuzz_$target: build the target vortiq-fuzzers first" >&2
        exit 1
    fi
    if [ ! -d "$(seeds_of "$target")" ]; then
        echo "no seed corpus for $target at $(seeds_of "$target")" >&2
        exit 1
    fi
done

run_target() {
    local target="$1"
    local fuzzer="$fuzz_build/fuzz_$target"
    local seeds
    seeds="$(seeds_of "$target")"
    local work="$home/$target"
    local stamp
    stamp="$(date -u +%Y%m%dT%H%M%SZ)"
    mkdir -p "$work/corpus" "$work/findings" "$work/logs"
    local deadline=$(($(date +%s) + minutes * 60))
    local run=0

    # libFuzzer stops at a finding; the campaign minimises it and goes on until the time is up.
    while [ "$(date +%s)" -lt "$deadline" ]; do
        run=$((run + 1))
        local log="$work/logs/$stamp-$run.log"
        nice -n 19 "$fuzzer" -max_total_time=$((deadline - $(date +%s))) -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
            -artifact_prefix="$work/findings/$stamp-$run-" -print_final_stats=1 "$work/corpus" "$seeds" >"$log" 2>&1 || true

        for finding in "$work/findings/$stamp-$run-"*; do
            [ -e "$finding" ] || continue
            nice -n 19 "$fuzzer" -minimize_crash=1 -max_total_time=120 -timeout=10 -rss_limit_mb=2048 \
                -exact_artifact_path="$finding.min" "$finding" >"$log.minimise" 2>&1 || true
        done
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
        stamp="$(basename "$(ls -t "$work/logs/"*-1.log | head -1)" -1.log)"
        executions="$(cat "$work/logs/$stamp-"*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ n += $1 } END { print n }')"
        corpus="$(find "$work/corpus" -type f | wc -l)"
        echo "$target: ${executions:-?} executions, corpus $corpus inputs"
        for log in "$work/logs/$stamp-"*.log; do
            finding="$(grep -m1 -E 'SUMMARY: |ERROR: libFuzzer|==ERROR' "$log" || true)"
            if [ -n "$finding" ]; then
                echo "    finding: $finding"
            fi
        done
        for minimised in "$work/findings/$stamp-"*; do
            [ -e "$minimised" ] || continue
            case "$minimised" in
                *.min) echo "    minimised: $minimised ($(stat -c %s "$minimised") bytes)" ;;
                *) if [ ! -e "$minimised.min" ]; then echo "    did not reproduce when minimised: $minimised"; fi ;;
            esac
        done
    done
} | tee "$report"

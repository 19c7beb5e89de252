#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a copy of its seed corpus, so the corpus kept in
# the repo only changes when someone adds to it on purpose.
# usage: run-fuzzer.sh FUZZER SEED_DIR WORK_DIR SECONDS
set -euo pipefail

fuzzer="$1" seeds="$2" work="$3" seconds="$4"

mkdir -p "$work/corpus" "$work/artifacts"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" "$seeds"

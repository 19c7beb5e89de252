#!/usr/bin/env bash
# Benchmark our LV2 bundle against the open-source LV2 phasers from Debian.
#
# Usage: scripts/benchmark/lv2-peers.sh [OUT.md]
#   OUT.md defaults to $BUILD_DIR/benchmark/lv2-peers.md; BUILD_DIR defaults
#   to build/ in the repository. Needs the built bundle, a C compiler and
#   what scripts/install-dependencies.sh --benchmark installs (lilv-utils,
#   liblilv-dev, valgrind and the peers: swh-lv2 zynaddsubfx-lv2
#   invada-studio-plugins-lv2 guitarix-lv2 calf-plugins).
#   Missing peers are left out with a warning. Takes about a minute.
#   Environment: REPS (wall-time repetitions, default 5), WALL_FRAMES
#   (frames per wall-time run, default 1474560 = 30.72 s), INPUT (noise or
#   silence, default noise), INSTANCES (instances per start-up run, default
#   17).
#
# Method
# - Host: lv2bench (lilv-utils) at its fixed 48 kHz. It times only its run()
#   loop, so loading and instantiating are excluded. lv2bench-shim.c is
#   preloaded into it: it supplies the options feature (block length) that
#   the DPF- and JUCE-based plug-ins need, feeds white noise instead of
#   lv2bench's silence, and sets the controls listed for a plug-in (our HQ
#   switch) in place of their defaults. Every other control stays at the
#   plug-in's default.
# - Only the bundles under test are on LV2_PATH (our build copied, the peers
#   symlinked into a temporary directory), so an installed copy in ~/.lv2
#   cannot stand in for the build.
# - Per sample and channel: channels = the plug-in's audio outputs (the
#   Invada mono-in phaser runs two channels from one input).
# - Wall time: REPS repetitions; each repetition runs every plug-in in turn at
#   block 64 and then at 512 (interleaved, so machine noise spreads evenly);
#   the table shows the median, in ns = seconds / (frames * channels).
# - Wall time is lv2bench's own clock (a wall clock: it doubles when
#   another process shares the core), so it is noisy on a busy machine.
# - Instructions: each plug-in runs under valgrind --tool=callgrind twice,
#   with cg_short and cg_long frames (below). The two whole-process
#   instruction counts are subtracted: start-up, instantiation and the first
#   blocks are the same in both runs and cancel out, leaving only the run()
#   calls for the extra frames, plus lv2bench's loop and, for HQ on, the
#   shim's run wrapper (a few instructions per block, under 0.1 per sample
#   and channel). Callgrind counts repeat to within a few dozen instructions
#   per process, so this column is the one to compare across runs.
# - Per instance: lv2-instances.c (a small lilv host) creates INSTANCES
#   instances of each plug-in at 48 kHz, one after another, each instantiated,
#   connected, activated and run for one block of 512 frames of noise. It shows
#   the growth of the process's resident memory per instance beyond the first,
#   and the mean time of those instances; the first instance, which loads the
#   library and builds what is shared, is shown apart. Median of REPS runs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$build/benchmark/lv2-peers.md}
bundle=$build/Vortiq_artefacts/Release/LV2/Vortiq.lv2
reps=${REPS:-5}
wall_frames=${WALL_FRAMES:-1474560}
input=${INPUT:-noise}
instances=${INSTANCES:-17}
cg_short=8192   # both multiples of 512, so every block is a full block
cg_long=106496  # 98304 measured frames = 2.048 s at 48 kHz
blocks=(64 512)

ours=https://halvane.example/plugins/vortiq
# label | URI | control values for the shim, "symbol=value,..." (empty: all defaults)
plugins=(
    "Vortiq, HQ off|$ours|"
    "Vortiq, HQ on|$ours|HQ=1"
    "swh autoPhaser|http://plugin.org.uk/swh-plugins/autoPhaser|"
    "swh lfoPhaser|http://plugin.org.uk/swh-plugins/lfoPhaser|"
    "ZynAddSubFX Phaser|http://zynaddsubfx.sourceforge.net/fx#Phaser|"
    "Invada Phaser, mono in|http://invadarecords.com/plugins/lv2/phaser/mono|"
    "Invada Phaser, stereo in|http://invadarecords.com/plugins/lv2/phaser/stereo|"
    "Invada Phaser, sum L+R in|http://invadarecords.com/plugins/lv2/phaser/sum|"
    "Guitarix GxPhaser|http://guitarix.sourceforge.net/plugins/gx_phaser#_phaser|"
    "Calf Phaser|http://calf.sourceforge.net/plugins/Phaser|"
)

die() { echo "lv2-peers: $*" >&2; exit 1; }

[[ $input == noise || $input == silence ]] || die "INPUT must be noise or silence"

for tool in lv2bench lv2info valgrind "${CC:-cc}"; do
    command -v "$tool" >/dev/null || die "$tool not found"
done
[[ -f $bundle/manifest.ttl ]] || die "no LV2 bundle at $bundle; build the Vortiq_LV2 target first"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"${CC:-cc}" -O2 -shared -fPIC -o "$tmp/shim.so" "$here/lv2bench-shim.c" -ldl
# shellcheck disable=SC2046 # pkg-config's flags are meant to split
"${CC:-cc}" -O2 -o "$tmp/lv2-instances" "$here/lv2-instances.c" $(pkg-config --cflags --libs lilv-0)

# A private LV2_PATH with only the bundles under test.
mkdir "$tmp/lv2"
cp -r "$bundle" "$tmp/lv2/0-Vortiq.lv2" # a copy: a rebuild during the run cannot mix versions
kept=("${plugins[0]}" "${plugins[1]}")
declare -A linked # bundle directory -> 1; several peers share a bundle
for entry in "${plugins[@]:2}"; do
    IFS='|' read -r label uri _ <<<"$entry"
    # lv2info fails for a plug-in it cannot find; under pipefail that must not end the script.
    dir=$(lv2info "$uri" 2>/dev/null | sed -n 's|^\s*Bundle:\s*file://||p' | head -n 1 || true)
    if [[ -z $dir ]]; then
        echo "lv2-peers: $label ($uri) is not installed, left out" >&2
        continue
    fi
    dir=${dir%/}
    if [[ -z ${linked[$dir]:-} ]]; then
        ln -s "$dir" "$tmp/lv2/${#kept[@]}-$(basename "$dir")"
        linked[$dir]=1
    fi
    kept+=("$entry")
done
plugins=("${kept[@]}")
export LV2_PATH=$tmp/lv2

# Audio output ports of a plug-in.
channels() {
    lv2info "$1" | awk '/^\tPort [0-9]+:/ { n += audio && output; audio = output = 0 }
                        /AudioPort$/ { audio = 1 } /OutputPort$/ { output = 1 }
                        END { print n + (audio && output) }'
}

# run_bench BLOCK FRAMES URI CONTROLS [WRAPPER...]: one lv2bench process.
run_bench() {
    local block=$1 frames=$2 uri=$3 controls=$4
    shift 4
    env LD_PRELOAD="$tmp/shim.so" LV2BENCH_BLOCK="$block" LV2BENCH_INPUT="$input" \
        ${controls:+"LV2BENCH_CONTROLS=$controls"} "$@" lv2bench -b "$block" -n "$frames" "$uri"
}

declare -A nch
for entry in "${plugins[@]}"; do
    IFS='|' read -r label uri _ <<<"$entry"
    nch[$label]=$(channels "$uri")
done

echo "lv2-peers: wall time, $reps interleaved repetitions" >&2
: >"$tmp/wall"
for ((rep = 1; rep <= reps; ++rep)); do
    for block in "${blocks[@]}"; do
        for entry in "${plugins[@]}"; do
            IFS='|' read -r label uri controls <<<"$entry"
            seconds=$(run_bench "$block" "$wall_frames" "$uri" "$controls" 2>"$tmp/err" | awk 'NR == 1 { print $1 }') || true
            [[ -n $seconds ]] || die "lv2bench failed on $uri: $(cat "$tmp/err")"
            printf '%s|%s|%s\n' "$label" "$block" "$seconds" >>"$tmp/wall"
        done
    done
done

echo "lv2-peers: instructions with callgrind" >&2
instructions() { # BLOCK FRAMES URI CONTROLS
    run_bench "$1" "$2" "$3" "$4" valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" \
        >/dev/null 2>"$tmp/err" || die "callgrind run failed on $3: $(tail -n 5 "$tmp/err")"
    awk '/^summary:/ { print $2 }' "$tmp/cg.out"
}
: >"$tmp/instr"
for block in "${blocks[@]}"; do
    for entry in "${plugins[@]}"; do
        IFS='|' read -r label uri controls <<<"$entry"
        short=$(instructions "$block" "$cg_short" "$uri" "$controls")
        long=$(instructions "$block" "$cg_long" "$uri" "$controls")
        printf '%s|%s|%s\n' "$label" "$block" \
            "$(awk -v a="$short" -v b="$long" -v f=$((cg_long - cg_short)) -v c="${nch[$label]}" \
                'BEGIN { printf "%.1f", (b - a) / (f * c) }')" >>"$tmp/instr"
    done
done

echo "lv2-peers: memory and start-up per instance, $instances instances" >&2
: >"$tmp/instances"
declare -A measured # URI -> 1; HQ changes nothing at start-up
for entry in "${plugins[@]}"; do
    IFS='|' read -r label uri _ <<<"$entry"
    [[ -z ${measured[$uri]:-} ]] || continue
    measured[$uri]=1
    for ((rep = 1; rep <= reps; ++rep)); do
        line=$("$tmp/lv2-instances" "$uri" "$instances" 512 2>"$tmp/err") || die "lv2-instances failed on $uri: $(cat "$tmp/err")"
        printf '%s|%s\n' "${label%, HQ off}" "$line" >>"$tmp/instances"
    done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Rows: label|channels|block|ns|instructions
: >"$tmp/rows"
for block in "${blocks[@]}"; do
    for entry in "${plugins[@]}"; do
        IFS='|' read -r label _ _ <<<"$entry"
        seconds=$(awk -F'|' -v l="$label" -v b="$block" '$1 == l && $2 == b { print $3 }' "$tmp/wall" | median)
        ns=$(awk -v s="$seconds" -v f="$wall_frames" -v c="${nch[$label]}" 'BEGIN { printf "%.1f", s * 1e9 / (f * c) }')
        ins=$(awk -F'|' -v l="$label" -v b="$block" '$1 == l && $2 == b { print $3 }' "$tmp/instr")
        printf '%s|%s|%s|%s|%s\n' "$label" "${nch[$label]}" "$block" "$ns" "$ins" >>"$tmp/rows"
    done
done

cpu=$(sed -n 's/^model name\s*:\s*//p' /proc/cpuinfo | head -n 1)
{
    echo "LV2 phasers at 48 kHz, $input input, all controls at their defaults; host lv2bench."
    echo "Wall: median of $reps interleaved runs of $wall_frames frames. Instructions: callgrind over $((cg_long - cg_short)) frames."
    echo "Machine: ${cpu:-unknown CPU}, $(date -u +%Y-%m-%d)."
    echo
    echo "| Plug-in | Channels | Block | Wall ns/sample/channel | Instructions/sample/channel |"
    echo "|---|--:|--:|--:|--:|"
    awk -F'|' '{ printf "| %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5 }' "$tmp/rows"
    echo
    # Our cost against the cheapest peer of this run, per block and metric.
    awk -F'|' '
        $1 !~ /^Vortiq/ {
            if (!($3 in wall) || $4 < wall[$3]) { wall[$3] = $4; wallName[$3] = $1 }
            if (!($3 in ins) || $5 < ins[$3]) { ins[$3] = $5; insName[$3] = $1 }
        }
        $1 ~ /HQ off/ { offWall[$3] = $4; offIns[$3] = $5 }
        $1 ~ /HQ on/ { onWall[$3] = $4; onIns[$3] = $5 }
        END {
            for (b in ins)
                printf "Block %s: HQ off costs %.2fx the cheapest peer in instructions (%s) and %.2fx in wall time (%s); HQ on costs %.2fx HQ off in instructions, %.2fx in wall time.\n",
                    b, offIns[b] / ins[b], insName[b], offWall[b] / wall[b], wallName[b], onIns[b] / offIns[b], onWall[b] / offWall[b]
        }' "$tmp/rows" | sort -t: -k1,1V
    echo
    echo "Per instance beyond the first: $instances instances in one lilv host at 48 kHz, each instantiated, activated and run for one block of 512 frames; median of $reps runs."
    echo
    echo "| Plug-in | Resident KiB per extra instance | ms per extra instance | ms for the first instance |"
    echo "|---|--:|--:|--:|"
    for label in $(awk -F'|' '!seen[$1]++ { print NR }' "$tmp/instances"); do
        name=$(awk -F'|' -v n="$label" 'NR == n { print $1 }' "$tmp/instances")
        col() { awk -F'|' -v l="$name" -v c="$1" '$1 == l { split($2, f, " "); print f[c] }' "$tmp/instances" | median; }
        printf '| %s | %s | %s | %s |\n' "$name" "$(col 1)" "$(col 2)" "$(col 3)"
    done
} >"$tmp/table.md"

mkdir -p "$(dirname "$out")"
cp "$tmp/table.md" "$out"
cat "$out"
echo "lv2-peers: written to $out" >&2

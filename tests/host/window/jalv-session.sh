# shellcheck shell=bash disable=SC2154
# Shared steps of the scripts that drive the LV2 user interface in jalv.gtk3, which embeds it
# through suil as Ardour does: a work folder with only the bundle under test on the LV2 path,
# a JACK server of its own on the dummy driver, and jalv started and stopped. Sourced after
# $bundle, $out, $mode and $here are set; sources screen-steps.sh.
# PRESETS names the factory presets folder.

uri=https://halvane.example/plugins/vortiq

mkdir -p "$out"
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VORTIQ_ROOT="$work/root"
mkdir -p "$HOME" "$VORTIQ_ROOT/Halvane/Presets/Vortiq/User" "$VORTIQ_ROOT/Halvane/Settings" "$work/lv2"
cp -R "$PRESETS/." "$VORTIQ_ROOT/Halvane/Presets/Vortiq/"
# Only the bundle under test is on the path, so an installed copy cannot stand in for it.
ln -s "$(cd "$bundle" && pwd)" "$work/lv2/Vortiq.lv2"
export LV2_PATH="$work/lv2"

# shellcheck source=screen-steps.sh
. "$here/screen-steps.sh"

export JACK_DEFAULT_SERVER="vortiq-test-$$"
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.out" 2>&1 &
pids+=($!)
timeout "$deadline" jack_wait -w > /dev/null || fail "the JACK server did not start: $(cat "$work/jackd.out")"

# jalv puts its menu bar above the editor and sizes its window to the editor.
editor_size=(700 540)
editor_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$((X + (WIDTH - editor_size[0]) / 2)) $((Y + HEIGHT - editor_size[1])) ${editor_size[0]} ${editor_size[1]}"
}

jalv_pid=""
start_jalv() {
    GDK_CORE_DEVICE_EVENTS=1 jalv.gtk3 "$@" "$uri" > "$work/jalv.out" 2>&1 &
    jalv_pid=$!
    pids+=("$jalv_pid")
    window=$(window_named "^Vortiq$")
}

stop_jalv() {
    kill "$jalv_pid"
    wait "$jalv_pid" 2>/dev/null || true
}

#!/usr/bin/env bash
# Drives the LV2 user interface in jalv, a real LV2 host (GTK, with the X11 user interface
# embedded through suil), with X input events from xdotool, and reads the port values back
# from the state jalv itself saves. Run under an X server with 24-bit colour.
#   drive-jalv.sh BUNDLE.lv2 OUT_DIR
# PRESETS names the factory presets folder. Starts its own JACK server on the dummy driver.
# Leaves a screenshot of every step in OUT_DIR; exits non-zero at the first check that fails.
set -euo pipefail

bundle="$1" out="$2"
mode=lv2
uri=https://halvane.example/plugins/vortiq

mkdir -p "$out"
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VORTIQ_ROOT="$work/root"
mkdir -p "$HOME" "$VORTIQ_ROOT/Halvane/Presets/Vortiq/User" "$VORTIQ_ROOT/Halvane/Settings" "$work/lv2"
cp -R "$PRESETS/." "$VORTIQ_ROOT/Halvane/Presets/Vortiq/"
# Only the bundle under test is on the path, so an installed copy cannot stand in for it.
ln -s "$(cd "$bundle" && pwd)" "$work/lv2/Vortiq.lv2"
export LV2_PATH="$work/lv2"

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=screen-steps.sh
. "$here/screen-steps.sh"

export JACK_DEFAULT_SERVER="vortiq-test-$$"
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.out" 2>&1 &
pids+=($!)
timeout 20 jack_wait -w > /dev/null || fail "the JACK server did not start: $(cat "$work/jackd.out")"

jalv_pid=""
start_jalv() {
    jalv.gtk3 "$@" "$uri" > "$work/jalv.out" 2>&1 &
    jalv_pid=$!
    pids+=("$jalv_pid")
    window=$(timeout 30 xdotool search --sync --name "^Vortiq$" | head -1)
    [ -n "$window" ] || fail "jalv did not open the plug-in window: $(cat "$work/jalv.out")"
    sleep 2
}

stop_jalv() {
    kill "$jalv_pid"
    wait "$jalv_pid" 2>/dev/null || true
}

# jalv puts its menu bar above the editor and sizes its window to the editor.
editor_size=(700 540)
editor_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$((X + (WIDTH - editor_size[0]) / 2)) $((Y + HEIGHT - editor_size[1])) ${editor_size[0]} ${editor_size[1]}"
}

# File > Save in jalv's menu, into $work/NAME: jalv writes the ports' values and the plug-in's
# own state there.
save_state() {
    local dialog attempt i
    # A click that only takes the focus back from the editor's window opens no menu, and
    # typing may still go to that window; the gesture is then repeated, as a user would.
    for attempt in 1 2 3 4; do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove $((X + 19)) $((Y + 12)) click 1
        sleep 0.7
        xdotool mousemove $((X + 47)) $((Y + 37)) click 1
        dialog=$(timeout 5 xdotool search --sync --name "^Save State$" | tail -1 || true)
        if [ -z "$dialog" ]; then
            xdotool key Escape
            continue
        fi
        # The file chooser takes no typing until it has filled its folder view.
        sleep 1.5
        for i in $(seq 20); do
            xdotool windowfocus "$dialog" 2> /dev/null || true
            [ "$(xdotool getwindowfocus)" = "$dialog" ] && break
            sleep 0.2
        done
        xdotool type --delay 20 "$work/$1"
        xdotool key Return
        for i in $(seq 25); do
            [ -s "$work/$1/state.ttl" ] && return
            sleep 0.2
        done
        xdotool windowfocus "$dialog" key Escape 2> /dev/null || true
        sleep 0.5
    done
    fail "jalv did not save its state to $work/$1"
}

# The value jalv saved for a port.
port_value() {
    awk -v symbol="\"$2\"" '$1 == "lv2:symbol" && $2 == symbol { found = 1; next }
                            found && $1 == "pset:value" { print $2; exit }' "$work/$1/state.ttl"
}

# The plug-in's own state blob, as text.
plugin_state() {
    tr -d '\n\t ' < "$work/$1/state.ttl" | sed -E 's/.*#state>"""([^"]*)""".*/\1/' | base64 -d | tr -d '\0'
}

start_jalv

# --- 1. the pedal at its default size --------------------------------------------------------

screen default
[ "$(identify -format '%w %h' "$last")" = "700 540" ] || fail "the editor did not open at 700 x 540"
power_led_lit || fail "the power LED is not lit at start"

# --- 2. the footswitch turns the Power port off ---------------------------------------------

click_at 348 365
screen footswitch-off
power_led_dark || fail "the power LED is still lit after the footswitch"
save_state footswitch
[ "$(port_value footswitch BYP)" = 0.0 ] || fail "jalv's Power port is $(port_value footswitch BYP) after the footswitch"
click_at 348 365

# --- 3. dragging the speed knob moves the SPEED port ----------------------------------------

drag_speed_knob_up
save_state knob
speed=$(port_value knob SPEED)
[ "$speed" != 50.0 ] || fail "jalv's SPEED port did not move with the knob"
[ "$(port_value knob BYP)" = 1.0 ] || fail "jalv's Power port did not come back on"

# --- 4. a preset from the pop-up moves the ports and names the state -------------------------

choose_vintage_fast
[ "$(pixels_differ "$before_preset" "$last" 100x100+300+90)" -gt 50 ] || fail "the speed knob did not move with the preset"
# The whole of jalv's window with the preset loaded (the README's picture).
at 690 530
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/lv2-jalv-window.png"
save_state preset
[ "$(port_value preset VINT)" = 1.0 ] || fail "jalv's Vintage port did not follow the preset"
[ "$(port_value preset SPEED)" != "$speed" ] || fail "jalv's SPEED port did not follow the preset"
plugin_state preset | grep -q 'presetName="Vintage Fast"' || fail "the instance did not learn the preset's name: $(plugin_state preset)"

# --- 5. "Big" grows jalv's window with the editor -------------------------------------------

choose_big_size
editor_size=(1050 810)
screen big
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1050 ] || fail "jalv's window is $WIDTH wide after choosing Big"
big_shot="$last"
save_state big
plugin_state big | grep -q 'CurrentWidth="1050" CurrentHeight="810"' || fail "the instance did not learn the size: $(plugin_state big)"

# --- 6. jalv restarted from the saved state opens the pedal as it was ------------------------

stop_jalv
start_jalv -l "$work/big"
screen reopened
[ "$(identify -format '%w %h' "$last")" = "1050 810" ] || fail "the editor did not reopen at 1050 x 810"
[ "$(pixels_differ "$big_shot" "$last" 360x44+345+5)" -eq 0 ] || fail "the preset name changed across the restart"
[ "$(pixels_differ "$big_shot" "$last" 200x200+430+90)" -eq 0 ] || fail "the speed knob changed across the restart"

echo "PASS: the LV2 user interface in jalv drove footswitch, knob, preset and size, and came back from saved state"

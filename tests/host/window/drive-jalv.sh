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

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=jalv-session.sh
. "$here/jalv-session.sh"

# jalv saves the ports' values and the plug-in's own state with its Save command (Ctrl+S) into
# a folder named in its dialog, here $work/NAME. The keys are sent to jalv's windows themselves,
# which GTK takes with core input events (GDK_CORE_DEVICE_EVENTS), so where the keyboard focus
# is (the pedal takes it when clicked) plays no part; a key that went astray is sent again, no
# sooner than a second after the last, until the deadline.
save_dialog=""
save_dialog_open() {
    save_dialog=$(xdotool search --onlyvisible --name "^Save State$" 2> /dev/null | head -1)
    [ -n "$save_dialog" ]
}
save_dialog_closed() { ! xdotool search --onlyvisible --name "^Save State$" > /dev/null 2>&1; }
state_saved() { [ -s "$work/$1/state.ttl" ]; }

last_key=0
key_at_most_every_second() {
    [ "$SECONDS" -gt "$last_key" ] || return 0
    last_key=$SECONDS
    xdotool key --window "$1" "$2" 2> /dev/null || true
}

save_dialog_opened() {
    save_dialog_open && return 0
    key_at_most_every_second "$window" ctrl+s
    return 1
}

# The name entry's completion may take a Return for itself.
save_confirmed() {
    state_saved "$1" && return 0
    save_dialog_open && key_at_most_every_second "$save_dialog" Return
    return 1
}

save_state() {
    wait_for "jalv opened no Save State dialog" save_dialog_opened
    xdotool type --window "$save_dialog" --delay 20 "$work/$1"
    last_key=0
    wait_for "jalv did not save its state to $work/$1" save_confirmed "$1"
    wait_for "jalv's Save State dialog did not close" save_dialog_closed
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

# jalv's Presets menu, driven by keys sent to jalv's window like Ctrl+S above. Each key waits
# for the menu to show its effect, read from which row GTK highlights; a key that went astray is
# sent again, at least a second after the last, and one too many is taken back. Rows lie where
# GTK's default theme puts them below jalv's menu bar: Save and Delete, a separator, the banks.
menu_key() {
    [ $((SECONDS - last_key)) -ge 2 ] || return 0
    last_key=$SECONDS
    xdotool key --window "$window" "$1" 2> /dev/null || true
}
menu_row_y() { echo $((37 + 25 * $1 + ($1 >= 2 ? 1 : 0))); }
highlighted_at() {
    local r g b
    eval "$(xdotool getwindowgeometry --shell "$window")"
    read -r r g b < <(import -window root -crop "6x6+$((X + $1 - 3))+$((Y + $2 - 3))" +repage png:- 2> /dev/null \
        | convert - -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2> /dev/null)
    # GTK's blue, which neither the pedal's purple nor the dark background comes near.
    [ "${r:-255}" -lt 100 ] && [ "${g:-0}" -gt 110 ] && [ "${b:-0}" -gt 180 ]
}
highlighted_row() {
    local row
    for row in 0 1 2 3 4 5 6; do
        highlighted_at 45 "$(menu_row_y "$row")" && echo "$row" && return
    done
    echo none
}

presets_menu_at_row() {
    local row
    row=$(highlighted_row)
    case "$row" in
        "$1") return 0 ;;
        none) menu_key alt+p ;;
        *) if [ "$row" -lt "$1" ]; then menu_key Down; else menu_key Up; fi ;;
    esac
    return 1
}

# The bank's sub-menu is open with its first preset highlighted.
bank_menu_open() {
    highlighted_at 262 "$(menu_row_y "$1")" && return 0
    [ "$(highlighted_row)" = "$1" ] && menu_key Right
    return 1
}

host_preset=""
host_preset_chosen() {
    host_preset=$(xdotool getwindowname "$window" 2> /dev/null | sed -n 's/^Vortiq - //p')
    [ -n "$host_preset" ] && return 0
    highlighted_at 262 "$(menu_row_y "$1")" && menu_key Return
    return 1
}

# Chooses the first preset jalv lists in the bank at menu row ROW; jalv then names it in its
# window's title, as host_preset.
choose_in_presets_menu() {
    last_key=0
    wait_for "jalv's Presets menu did not reach row $1" presets_menu_at_row "$1"
    wait_for "the bank's sub-menu in jalv's Presets menu did not open" bank_menu_open "$1"
    # jalv's window with its Presets menu open on the bank (the README's picture).
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/lv2-jalv-presets-menu.png" 2> /dev/null || true
    wait_for "jalv did not apply the preset chosen in its Presets menu" host_preset_chosen "$1"
}

start_jalv

# --- 1. the pedal at its default size --------------------------------------------------------

expect default "the pedal did not open painted with its power LED lit" all_of settled power_led_lit
default_shot="$last"

# --- 2. the footswitch turns the Power port off ---------------------------------------------

click_at 348 365
expect footswitch-off "the power LED is still lit after the footswitch" all_of settled power_led_dark
save_state footswitch
[ "$(port_value footswitch BYP)" = 0.0 ] || fail "jalv's Power port is $(port_value footswitch BYP) after the footswitch"
click_at 348 365
expect footswitch-on "the power LED did not come back on" all_of settled power_led_lit

# --- 3. dragging the speed knob moves the SPEED port ----------------------------------------

drag_speed_knob_up
save_state knob
speed=$(port_value knob SPEED)
[ "$speed" != 50.0 ] || fail "jalv's SPEED port did not move with the knob"
[ "$(port_value knob BYP)" = 1.0 ] || fail "jalv's Power port did not come back on"

# --- 4. a preset from jalv's own Presets menu moves the ports and names itself on the pedal ---

at 690 530
screen before-host-preset
before_host_preset="$last"
name_box=240x30+230+3
# "03 Synced", after Save, Delete and two banks; jalv lists a bank's presets in an order of its own.
choose_in_presets_menu 4
[ -f "$PRESETS/03 Synced/$host_preset.hvp" ] || fail "jalv applied \"$host_preset\", which is no preset of 03 Synced"
expect host-preset "the pedal did not show the preset chosen in jalv's menu" all_of settled "differs_from $before_host_preset $name_box"
host_preset_shot="$last"
save_state host-preset
[ "$(port_value host-preset SYNC)" = 1.0 ] || fail "jalv's Sync port did not follow $host_preset"
plugin_state host-preset | grep -q "presetName=\"$host_preset\"" || fail "the instance did not learn the preset's name: $(plugin_state host-preset)"
plugin_state host-preset | grep -q 'presetModified="0"' || fail "the preset chosen in jalv is marked modified: $(plugin_state host-preset)"

# --- 5. a preset from the pop-up moves the ports and names the state -------------------------

choose_vintage_fast
# The whole of jalv's window with the preset loaded (the README's picture).
at 690 530
screen pointer-aside
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/lv2-jalv-window.png"
save_state preset
[ "$(port_value preset VINT)" = 1.0 ] || fail "jalv's Vintage port did not follow the preset"
[ "$(port_value preset SPEED)" != "$speed" ] || fail "jalv's SPEED port did not follow the preset"
plugin_state preset | grep -q 'presetName="Vintage Fast"' || fail "the instance did not learn the preset's name: $(plugin_state preset)"

# --- 6. the preset chosen in jalv looked as the pedal shows it when it loads it itself --------

name_changed() { differs_from "$before_preset" "$name_box"; }
item=$(cd "$PRESETS/03 Synced" && ls -1 -- *.hvp | LC_ALL=C sort -f | grep -nxF -- "$host_preset.hvp" | cut -d: -f1)
choose_preset 2 $((item - 1)) name_changed || fail "choosing $host_preset in the pedal did not change its name"
at 690 530
expect own-preset "the pedal shows $host_preset otherwise than after jalv chose it" \
    all_of settled "same_as $host_preset_shot $name_box" "same_as $host_preset_shot 100x100+300+90"

# --- 7. "Follow host tempo" from the logo menu reaches the instance ------------------------

plugin_state preset | grep -q 'followHostTempo="0"' || fail "a new instance already follows the host's tempo"
screen before-tempo-item
closed="$last"
click_to_open 60 24 tempo-menu "the logo menu did not open" differs_from "$closed" 150x240+10+40 500
click_menu_item 100 251 "$closed" 150x240+10+40 same_as "$closed" 220x300+10+40 || fail "choosing Follow host tempo did not close the menu"
save_state tempo
plugin_state tempo | grep -q 'followHostTempo="1"' || fail "the instance did not learn the tempo option: $(plugin_state tempo)"

# --- 8. "Big" grows jalv's window with the editor -------------------------------------------

tempo_item_shift=42
choose_big_size
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1050 ] || fail "jalv's window is $WIDTH wide after choosing Big"
big_shot="$last"
save_state big
plugin_state big | grep -q 'CurrentWidth="1050" CurrentHeight="810"' || fail "the instance did not learn the size: $(plugin_state big)"

# --- 9. jalv restarted from the saved state opens the pedal as it was ------------------------

stop_jalv
start_jalv -l "$work/big"
window_is_big() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 1050 ]
}
wait_for "jalv's window did not reopen 1050 wide" window_is_big
expect reopened "the preset name changed across the restart" all_of settled "same_as $big_shot 360x44+345+5"
same_as "$big_shot" 200x200+430+90 || fail "the speed knob changed across the restart"

echo "PASS: the LV2 user interface in jalv drove footswitch, knob, preset and size, and came back from saved state"

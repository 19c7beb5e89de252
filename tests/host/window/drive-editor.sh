#!/usr/bin/env bash
# Drives the editor as a user does, with real X input events from xdotool, and checks what
# shows on screen by its pixels. Run under an X server with 24-bit colour.
#   drive-editor.sh vst3 WINDOW_HOST BUNDLE.vst3 OUT_DIR
#   drive-editor.sh standalone APP OUT_DIR
# ATOMS names the vortiq-xvfb-atoms program, PRESETS the factory presets folder.
# Leaves a screenshot of every step in OUT_DIR; exits non-zero at the first check that fails.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=editor-session.sh
. "$here/editor-session.sh"

# --- 1. the editor at its default size ------------------------------------------------------

expect default "the editor did not open painted with its power LED lit" all_of settled power_led_lit
default_shot="$last"

# --- 2. the footswitch turns Power off and the LED dark --------------------------------------

# The hand reaches the footswitch before it presses, so the window has taken the pointer's
# arrival, and drawn whatever that changes, before the press comes.
at 348 365
screen footswitch-reached
click_at 348 365
expect footswitch-off "the power LED is still lit after the footswitch" all_of settled power_led_dark
if [ "$mode" = vst3 ]; then
    wait_for "Power is not off after the footswitch" param_is Power 0.0000
fi
click_at 348 365
expect footswitch-on "the power LED did not come back on" all_of settled power_led_lit

# --- 3. a preset chosen from the pop-up loads ------------------------------------------------

vintage_lit() {
    local r
    read -r r _ < <(colour_at 222 518 6)
    [ "$r" -gt 200 ]
}
choose_vintage_fast
vintage_lit || fail "the Vintage switch did not come on with the preset"
if [ "$mode" = vst3 ]; then
    wait_for "the preset did not set Vintage" param_is Vintage 1.0000
fi

# --- 4. dragging the speed knob changes Speed and shows its value bubble ---------------------

speed_before=""
[ "$mode" = vst3 ] && speed_before=$(param Speed)
drag_speed_knob_up
if [ "$mode" = vst3 ]; then
    wait_for "dragging the knob did not change Speed" param_is_not Speed "$speed_before"
fi

# --- 5. "Follow host tempo" in the logo menu: a ticked switch the plug-in saves ------------

if [ "$mode" = vst3 ]; then
    tempo_item_shift=42
    follow_is() { [ "$(host_says follow FOLLOW)" = "FOLLOW $1" ]; }
    follow_is 0 || fail "a new instance already follows the host's tempo"

    screen before-tempo-item
    closed="$last"
    click_to_open 60 24 tempo-menu "the logo menu did not open" differs_from "$closed" 150x240+10+40 500
    unticked="$last"
    click_menu_item 100 251 "$closed" 150x240+10+40 follow_is 1 || fail "choosing Follow host tempo did not switch it on"
    expect tempo-menu-closed "the logo menu did not close" same_as "$closed" 220x300+10+40

    # Open again, the item shows its tick to the left of its text.
    click_to_open 60 24 tempo-ticked "Follow host tempo shows no tick" differs_from "$unticked" 30x24+12+239 20
    cp "$last" "$out/follow-host-tempo-menu.png"
    click_at 650 300
    expect tempo-menu-dismissed "the logo menu did not close" same_as "$closed" 220x300+10+40
fi

# --- 6. "Big" from the logo menu gives a 1050 x 810 editor -----------------------------------

choose_big_size
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$mode" = vst3 ]; then
    [ "$WIDTH $HEIGHT" = "1050 810" ] || fail "the window is $WIDTH x $HEIGHT after choosing Big"
    [ "$(host_says size SIZE)" = "SIZE 1050 810" ] || fail "the editor is not 1050 x 810"
else
    [ $((WIDTH - 1050)) -ge 0 ] && [ $((WIDTH - 1050)) -le 16 ] || fail "the window is $WIDTH wide after choosing Big"
fi
big_shot="$last"

# --- 7. closing and reopening keeps size, preset name and its modified mark ------------------

if [ "$mode" = vst3 ]; then
    host_says close "OK close" > /dev/null
    host_says open "OK open" > /dev/null
    [ "$(host_says size SIZE)" = "SIZE 1050 810" ] || fail "the editor did not reopen at 1050 x 810"
    expect reopened "the preset name or its mark changed across reopening" same_as "$big_shot" 360x44+345+5
    echo quit >&3
fi

echo "PASS: $mode editor driven through footswitch, preset, knob, tempo option, size and reopening"

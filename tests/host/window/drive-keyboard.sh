#!/usr/bin/env bash
# Plays the editor from the keyboard alone, with real X key events from xdotool: saves a
# preset through the save dialog (in the host), steps Speed and switches Sync, and checks the
# pedal's focus mark and controls by their pixels, the saved file and the host's values.
# Run under an X server with 24-bit colour.
#   drive-keyboard.sh vst3 WINDOW_HOST BUNDLE.vst3 OUT_DIR
#   drive-keyboard.sh standalone APP OUT_DIR
# ATOMS names the vortiq-xvfb-atoms program, PRESETS the factory presets folder.
# Leaves a screenshot of every step in OUT_DIR; exits non-zero at the first check that fails.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=editor-session.sh
. "$here/editor-session.sh"
mode="keys-$mode"

# The focus mark stands 3 pixels off a control's edge: the strip above a control (X Y W H)
# shows it.
mark_strip() { echo "$(($3 + 6))x3+$(($1 - 3))+$(($2 - 3))"; }
marked() { differs_from "$default_shot" "$(mark_strip "$@")" $(($3 / 2)); }
unmarked() { same_as "$default_shot" "$(mark_strip "$@")"; }

# Tab once and wait until the mark has moved and the editor has settled again.
tab_once() {
    local before="$last"
    xdotool key Tab
    moved() { differs_from "$before" "${editor_size[0]}x${editor_size[1]}+0+0" 20; }
    expect tab "the focus mark did not move on Tab" moved
    screen tab-settled
}

# tab_to NAME X Y W H: Tab until the mark is around the control at (X, Y, W, H).
tab_to() {
    local name="$1" stops=0
    shift
    while [ "$stops" -lt 24 ]; do
        tab_once
        marked "$@" && return 0
        stops=$((stops + 1))
    done
    fail "Tab never reached $name"
}

speed_knob=(306 96 89 87)
sync_switch=(272 513 17 17)

# --- 1. the editor, and a click on its backdrop so the window has the keyboard ------------

expect default "the editor did not open painted with its power LED lit" all_of settled power_led_lit
default_shot="$last"
at 60 300
click_at 60 300
screen backdrop-clicked
unmarked "${speed_knob[@]}" || fail "a focus mark shows after a click"

# --- 2. Save a preset from the keyboard: the dialog takes the typed name -----------------

# In the host only: after JUCE's own save dialog closes, the standalone app under a bare X
# server takes no more keys, which is still to be understood.
if [ "$mode" = keys-vst3 ]; then
    dialog_gone() { ! xdotool getwindowname "$save_dialog" > /dev/null 2>&1; }
    # Escape cancels the dialog.
    tab_to Save 489 6 27 27
    xdotool key space
    save_dialog=$(window_named "Save Preset")
    xdotool key Escape
    wait_for "Escape did not close the save dialog" dialog_gone
    [ -z "$(ls -A "$VORTIQ_ROOT/Halvane/Presets/Vortiq/User")" ] || fail "the cancelled save dialog wrote a file"
    # Without a window manager nothing hands the pedal's window the keyboard back when a
    # dialog closes; a click on the backdrop does what a desktop does.
    click_at 60 300
    screen after-cancel

    tab_to Save 489 6 27 27
    xdotool key space
    save_dialog=$(window_named "Save Preset")
    # The typing goes to the file name without a click.
    xdotool type --delay 30 "TypedByKeys"
    xdotool key Return
    preset_file_written() { [ -f "$VORTIQ_ROOT/Halvane/Presets/Vortiq/User/TypedByKeys" ]; }
    wait_for "the preset typed into the save dialog was not saved" preset_file_written
    wait_for "the save dialog did not close" dialog_gone
    screen after-save
    click_at 60 300
fi

# --- 3. Tab on to Speed: the mark in the pedal's style around the knob ----------------------

tab_to Speed "${speed_knob[@]}"
cp "$last" "$out/keyboard-focus-on-speed.png"
before_keys="$last"

# --- 4. the arrows and Page Up step Speed, each step one value in the host ------------------

close_to() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 0.0002 && d > -0.0002) }'; }
speed_before=""
[ "$mode" = keys-vst3 ] && speed_before=$(param Speed)
xdotool key Up
bubble_shown() { differs_from "$before_keys" 90x24+305+64 300; }
knob_turned() { differs_from "$before_keys" "${speed_knob[2]}x${speed_knob[3]}+${speed_knob[0]}+${speed_knob[1]}" 20; }
expect speed-up "the knob did not turn, or showed no value bubble, on Up" all_of knob_turned bubble_shown
if [ "$mode" = keys-vst3 ]; then
    wait_for "Up did not change Speed in the host" param_is_not Speed "$speed_before"
    close_to "$(param Speed)" "$(awk -v s="$speed_before" 'BEGIN { print s + 0.01 }')" \
        || fail "Up moved Speed from $speed_before to $(param Speed), not by 0.01"
    speed_before=$(param Speed)
fi
xdotool key Page_Up
if [ "$mode" = keys-vst3 ]; then
    wait_for "Page Up did not change Speed in the host" param_is_not Speed "$speed_before"
    close_to "$(param Speed)" "$(awk -v s="$speed_before" 'BEGIN { print s + 0.1 }')" \
        || fail "Page Up moved Speed from $speed_before to $(param Speed), not by 0.1"
fi

# --- 5. Tab to Sync and switch it on with Space ---------------------------------------------

tab_to Sync "${sync_switch[@]}"
sync_lit() {
    local r
    read -r r _ < <(colour_at 277 518 6)
    [ "$r" -gt 200 ]
}
sync_lit && fail "Sync is on before Space"
xdotool key space
expect sync-on "Space did not switch Sync on" all_of sync_lit settled
marked "${sync_switch[@]}" || fail "the focus mark left Sync when it switched"
if [ "$mode" = keys-vst3 ]; then
    wait_for "Space did not switch Sync on in the host" param_is Sync 1.0000
fi

# --- 6. a click puts the mark away -------------------------------------------------------

click_at 60 300
no_mark_on_sync() { unmarked "${sync_switch[@]}"; }
expect clicked-away "the focus mark stayed after a click" all_of no_mark_on_sync settled sync_lit

[ "$mode" = keys-vst3 ] && echo quit >&3
echo "PASS: $mode pedal played from the keyboard: Tab order, focus mark, Speed keys, Sync with Space"

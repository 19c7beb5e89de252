#!/usr/bin/env bash
# Resizes jalv.gtk3's window, with the LV2 user interface embedded through suil as in Ardour,
# the way a user does under a window manager (xdotool asks openbox for each size), and checks
# by pixels that the pedal fills each new area in its own proportions, centred, with only the
# background colour beside it, and that the window can be made smaller again.
#   resize-jalv.sh BUNDLE.lv2 OUT_DIR
# Run under an X server with 24-bit colour; PRESETS names the factory presets folder.
set -euo pipefail

bundle="$1" out="$2"
mode=lv2-resize

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=jalv-session.sh
. "$here/jalv-session.sh"

openbox --sm-disable > "$work/openbox.out" 2>&1 &
pids+=($!)
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }
wait_for "the window manager did not start: $(cat "$work/openbox.out")" window_manager_runs

# Under a window manager that frames its windows, xdotool's idea of a window's place is off by
# the frame; xwininfo reads it from the X server. The window is jalv's own, not a window of
# the plug-in's that carries the same name.
window_geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                  /^ +Width/ { w = $NF } /^ +Height/ { h = $NF } END { print x, y, w, h }'
}
editor_geometry() {
    local x y width height
    read -r x y width height < <(window_geometry)
    echo "$((x + (width - editor_size[0]) / 2)) $((y + height - editor_size[1])) ${editor_size[0]} ${editor_size[1]}"
}

start_jalv
jalv_window() { window=$(xdotool search --onlyvisible --class "^jalv" 2> /dev/null | head -1) && [ -n "$window" ]; }
wait_for "jalv's window did not show" jalv_window
expect default "the pedal did not open painted with its power LED lit" all_of settled power_led_lit

# jalv's menu bar sits above the area it gives the plug-in.
read -r _ _ _ HEIGHT < <(window_geometry)
bar=$((HEIGHT - editor_size[1]))

ratio=$(awk 'BEGIN { printf "%.9f", 700 / 540 }')
background="#171819"

# How many pixels of the background colour lead a row (or, with "column", a column) of the
# last picture, from its start (or, with "reversed", from its end).
leading_background() {
    local crop
    if [ "$1" = row ]; then crop="${editor_size[0]}x1+0+$2"; else crop="1x${editor_size[1]}+$2+0"; fi
    convert "$last" -crop "$crop" +repage txt:- | awk -v bg="$background" -v reversed="${3:-}" '
        NR > 1 { colour[n++] = ($3 == bg) }
        END {
            count = 0
            for (i = 0; i < n; i++) {
                j = reversed ? n - 1 - i : i
                if (! colour[j]) break
                count++
            }
            print count
        }'
}

near() { [ $(($1 - $2)) -le 3 ] && [ $(($2 - $1)) -le 3 ]; }

# The pedal fills the area as far as its ratio allows: the background shows only in the
# margins the ratio leaves, equal on both sides, in the middle row and the middle column.
margins=""
fills_in_proportion() {
    local width=${editor_size[0]} height=${editor_size[1]} pedal_width pedal_height mx my
    pedal_width=$(awk -v w="$width" -v h="$height" -v r="$ratio" 'BEGIN { p = int(h * r + 0.5); print (p < w ? p : w) }')
    pedal_height=$(awk -v w="$pedal_width" -v r="$ratio" 'BEGIN { print int(w / r + 0.5) }')
    mx=$(((width - pedal_width) / 2)) my=$(((height - pedal_height) / 2))
    local left right top bottom
    left=$(leading_background row $((height / 2)))
    right=$(leading_background row $((height / 2)) reversed)
    top=$(leading_background column $((width / 2)))
    bottom=$(leading_background column $((width / 2)) reversed)
    margins="left $left, right $right, top $top, bottom $bottom; the pedal's ${pedal_width}x${pedal_height} leaves $mx and $my"
    near "$left" "$mx" && near "$right" "$mx" && near "$top" "$my" && near "$bottom" "$my"
}

# What a failed check measured last.
diagnose() { echo "jalv's window (x y width height): $(window_geometry); $margins" >&2; }

window_is() {
    read -r _ _ WIDTH HEIGHT < <(window_geometry)
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}

# Wider and taller than the pedal, larger, Ardour's odd size, back smaller, back to the start.
for size in 1000x800 1200x700 800x900 940x754 760x600 700x540; do
    width=${size%x*} height=${size#*x}
    xdotool windowsize "$window" "$width" $((height + bar))
    wait_for "jalv's window did not take ${width}x$((height + bar))" window_is "$width" $((height + bar))
    editor_size=("$width" "$height")
    expect "$size" "at $size the pedal does not fill the area" all_of settled fills_in_proportion
done

echo "PASS: the pedal in jalv followed every size of its window, centred in its proportions"

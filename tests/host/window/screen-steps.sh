# Shared steps of the window scripts: the processes started and the work folder cleaned up
# when the script ends, pointing at the editor, screenshots taken once the editor has stopped
# painting, and pixel checks. Sourced once $work exists; the caller defines editor_geometry
# (prints "x y width height" of the editor on the screen) and sets $out, $mode and the array
# editor_size, and adds what it starts in the background to pids.

step=0
pids=()

cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    sleep 0.5
    # A program in a modal dialog may not end on a polite signal.
    for pid in "${pids[@]}"; do kill -9 "$pid" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Moves the pointer to a point of the editor given in pixels of its current size.
at() {
    local g
    g=$(editor_geometry)
    # shellcheck disable=SC2086
    set -- $g "$@"
    xdotool mousemove "$(($1 + $5))" "$(($2 + $6))"
}

click_at() {
    at "$1" "$2"
    sleep 0.15
    xdotool click 1
    sleep 0.6
}

# Saves the editor's part of the screen once it has stopped changing (a resize or a menu may
# still be painting when the events have been handled).
screen() {
    local name="$1" g i
    step=$((step + 1))
    last="$out/$(printf '%s-%02d-%s' "$mode" "$step" "$name").png"
    for i in $(seq 30); do
        sleep 0.3
        import -window root "$work/screen.png"
        g=$(editor_geometry)
        # shellcheck disable=SC2086
        set -- $g
        convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage "$work/now.png"
        # A window that has grown shows black until its new area is painted.
        if [ -f "$work/before.png" ] && [ "$(compare -metric AE "$work/before.png" "$work/now.png" null: 2>&1 | cut -d' ' -f1)" = 0 ] \
            && [ "$(convert "$work/now.png" -gravity southeast -crop 40x40+0+0 -resize 1x1\! -format '%[fx:int(255*r)]' info:)" -gt 5 ]; then
            break
        fi
        mv "$work/now.png" "$work/before.png"
    done
    mv "$work/now.png" "$last" 2>/dev/null || mv "$work/before.png" "$last"
    rm -f "$work/before.png"
}

# Mean colour of a small square of the last screenshot, as "R G B".
colour_at() {
    convert "$last" -crop "${3:-6}x${3:-6}+$1+$2" -resize 1x1\! -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:
}

pixels_differ() {
    compare -metric AE -crop "$3" "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true
}

power_led_lit() {
    local r g
    read -r r g _ < <(colour_at 343 308 10)
    [ "$r" -gt 150 ] && [ $((r - g)) -gt 60 ]
}

power_led_dark() {
    local r
    read -r r _ < <(colour_at 343 308 10)
    [ "$r" -lt 120 ]
}

# Opens the preset pop-up, its "02 Vintage" sub-menu, and picks "Vintage Fast".
choose_vintage_fast() {
    click_at 350 20
    screen preset-menu
    at 290 65
    sleep 0.8
    screen preset-submenu
    before_preset="$last"
    click_at 525 65
    screen preset-loaded
}

drag_speed_knob_up() {
    at 350 140
    xdotool mousedown 1
    for y in 134 128 122 116 110 104; do
        at 350 "$y"
        sleep 0.05
    done
    screen knob-drag
    xdotool mouseup 1
}

# Logo menu, Size, Big; a loaded machine may open the sub-menu after the click meant for it,
# so the gesture is repeated, as a user would, until the window has grown.
choose_big_size() {
    local attempt i
    for attempt in 1 2 3; do
        click_at 60 24
        at 60 251
        sleep 1.2
        click_at 273 307
        for i in $(seq 30); do
            eval "$(xdotool getwindowgeometry --shell "$window")"
            [ "$WIDTH" -gt 900 ] && return
            sleep 0.1
        done
        xdotool key Escape
        click_at 600 450
    done
}

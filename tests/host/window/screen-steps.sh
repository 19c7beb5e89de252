# Shared steps of the window scripts: the processes started and the work folder cleaned up
# when the script ends, pointing at the editor, waiting for what the screen shows, and pixel
# checks. Sourced once $work exists; the caller defines editor_geometry (prints "x y width
# height" of the editor on the screen) and sets $out, $mode and the array editor_size, and adds
# what it starts in the background to pids.
#
# Nothing here waits for a fixed time: every step waits for a condition (a window, a file, the
# pixels of the editor) until a deadline. A busy machine only makes the steps slower.
#   WINDOW_TEST_DEADLINE  seconds any one condition may take (default 60)

step=0
pids=()
deadline="${WINDOW_TEST_DEADLINE:-60}"

cleanup() {
    local pid i alive
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    # A program in a modal dialog may not end on a polite signal.
    for i in $(seq 20); do
        alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2> /dev/null && alive=1; done
        [ "$alive" = 0 ] && break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do kill -9 "$pid" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    # The whole screen shows what the editor's crop cannot: a moved window, a dialog, a menu.
    import -window root "$out/$mode-failed-screen.png" 2> /dev/null || true
    xdotool search --onlyvisible --name . getwindowgeometry %@ > "$out/$mode-failed-windows.txt" 2>&1 || true
    # A script may leave more to read about a failure (what its program was doing).
    if declare -F diagnose > /dev/null; then diagnose || true; fi
    exit 1
}

# wait_for MESSAGE COMMAND...: runs COMMAND until it succeeds; fails with MESSAGE once the
# deadline has passed.
wait_for() {
    local message="$1" limit=$((SECONDS + deadline))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$limit" ] || fail "$message"
        sleep 0.1
    done
}

# The id of the first window whose name matches, once it exists.
window_named() {
    local found=""
    find_window() { found=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1) && [ -n "$found" ]; }
    wait_for "no window named '$1' appeared" find_window "$1"
    echo "$found"
}

# Moves the pointer to a point of the editor given in pixels of its current size.
at() {
    local g
    g=$(editor_geometry)
    # shellcheck disable=SC2086
    set -- $g "$@"
    xdotool mousemove --sync "$(($1 + $5))" "$(($2 + $6))"
}

click_at() {
    at "$1" "$2"
    xdotool click 1
}

# A fresh picture of the editor's part of the screen, as $last.
grab() {
    local g
    g=$(editor_geometry)
    # shellcheck disable=SC2086
    set -- $g
    import -window root -crop "${3}x${4}+${1}+${2}" +repage "$work/now.png" 2> /dev/null || return 1
    last="$work/now.png"
}

# expect NAME MESSAGE CHECK...: grabs the editor until CHECK passes on the picture, keeps the
# picture as the step NAME (then in $last), or fails with MESSAGE once the deadline has passed.
expect() {
    local name="$1" message="$2" limit=$((SECONDS + deadline)) file
    shift 2
    step=$((step + 1))
    file="$out/$(printf '%s-%02d-%s' "$mode" "$step" "$name").png"
    rm -f "$work/previous.png"
    until grab && "$@"; do
        if [ "$SECONDS" -ge "$limit" ]; then
            [ -f "$work/now.png" ] && cp "$work/now.png" "$file"
            fail "$message (see $(basename "$file"))"
        fi
        sleep 0.1
    done
    cp "$last" "$file"
    last="$file"
}

# The picture is fully painted (a window that has grown shows black until its new area is
# painted) and the same as the one before, so a resize or a menu has finished drawing.
settled() {
    local bottom_right
    bottom_right=$(convert "$last" -gravity southeast -crop 40x40+0+0 -resize 1x1\! -format '%[fx:int(255*r)]' info:)
    if [ "$bottom_right" -gt 5 ] && [ -f "$work/previous.png" ] \
        && [ "$(pixels_differ "$work/previous.png" "$last" "${editor_size[0]}x${editor_size[1]}+0+0")" = 0 ]; then
        return 0
    fi
    cp "$last" "$work/previous.png"
    return 1
}

# screen NAME: the editor once it has stopped changing, kept as the step NAME.
screen() {
    expect "$1" "the editor did not settle for the step $1" settled
}

# Mean colour of a small square of the last picture, as "R G B".
colour_at() {
    convert "$last" -crop "${3:-6}x${3:-6}+$1+$2" -resize 1x1\! -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:
}

# How many pixels of the area GEOMETRY differ between two pictures (a large number when they
# cannot be compared).
pixels_differ() {
    local n
    n=$(compare -metric AE -crop "$3" "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true)
    case "$n" in
        '' | *[!0-9]*) echo 999999 ;;
        *) echo "$n" ;;
    esac
}

differs_from() { [ "$(pixels_differ "$1" "$last" "$2")" -gt "${3:-50}" ]; }
same_as() { [ "$(pixels_differ "$1" "$last" "$2")" -eq 0 ]; }

power_led_lit() {
    local r g
    read -r r g _ < <(colour_at 343 308 10)
    [ "$r" -gt 150 ] && [ $((r - g)) -gt 60 ]
}

# A dark red lens, not the black of an area the window has not painted yet, which would
# pass for a dark LED before the footswitch's click has taken effect.
power_led_dark() {
    local r g
    read -r r g _ < <(colour_at 343 308 10)
    [ "$r" -gt 30 ] && [ "$r" -lt 120 ] && [ $((r - g)) -gt 20 ]
}

# Clicks at (X, Y) of the editor again, once more than GAP seconds have passed since the last
# click ($last_click): a click a program swallowed on a busy machine is repeated, as a user
# clicks again when nothing happens, but never so soon that two clicks make one double click.
#   click_again X Y GAP
last_click=0
click_again() {
    [ $((SECONDS - last_click)) -gt "$3" ] || return 0
    last_click=$SECONDS
    click_at "$1" "$2"
}

# click_to_open X Y NAME MESSAGE CHECK...: clicks at (X, Y) of the editor to open a menu, then
# expects CHECK as the step NAME (see expect), clicking again every three seconds while it fails.
click_to_open() {
    local x="$1" y="$2" name="$3" message="$4"
    shift 4
    last_click=$SECONDS
    click_at "$x" "$y"
    opened_or_click_again() { "$@" || { click_again "$x" "$y" 3; return 1; }; }
    expect "$name" "$message" opened_or_click_again "$@"
}

# JUCE's menus ignore a button released within 250 ms of the menu window opening, so a click
# on an item waits that long after the item was seen. A click that was swallowed (JUCE still
# ignoring releases on a busy machine) is repeated every second whenever the menu is still
# open: while REGION differs from the picture CLOSED_SHOT taken before the menu opened as much
# as it did when the menu was seen opening.
#   click_menu_item X Y CLOSED_SHOT REGION CHECK...
click_menu_item() {
    local x="$1" y="$2" closed_shot="$3" region="$4"
    shift 4
    at "$x" "$y"
    sleep 0.3
    local limit=$((SECONDS + deadline))
    last_click=$SECONDS
    xdotool click 1
    until grab && "$@"; do
        [ "$SECONDS" -lt "$limit" ] || return 1
        if differs_from "$closed_shot" "$region" 500; then
            click_again "$x" "$y" 1
        fi
        sleep 0.2
    done
}

# Opens the preset pop-up, the sub-menu of folder BANK (0 for the first) and picks its preset
# ITEM (0 for the first), then waits until CHECK (a command) passes; before_preset holds the
# editor with the sub-menu open.
choose_preset() {
    local bank_y=$((45 + 20 * $1)) item_y=$((45 + 20 * ($1 + $2)))
    shift 2
    screen before-preset-menu
    local closed="$last"
    click_to_open 350 20 preset-menu "the preset menu did not open" differs_from "$closed" 300x120+200+40 500
    at 290 "$bank_y"
    expect preset-submenu "the bank's sub-menu did not open" differs_from "$closed" 150x40+460+$((bank_y - 15)) 500
    before_preset="$last"
    click_menu_item 525 "$item_y" "$closed" 150x40+460+$((bank_y - 15)) "$@" || return 1
    screen preset-loaded
}

speed_knob_moved() { differs_from "$before_preset" 100x100+300+90; }

# Picks "Vintage Fast", the first preset of "02 Vintage".
choose_vintage_fast() {
    choose_preset 1 0 speed_knob_moved || fail "choosing Vintage Fast did not move the speed knob"
}

drag_speed_knob_up() {
    local y
    at 350 140
    xdotool mousedown 1
    for y in 134 128 122 116 110 104; do
        at 350 "$y"
    done
    expect knob-drag "no value bubble over the knob while dragging" differs_from "$default_shot" 90x24+305+64 300
    xdotool mouseup 1
}

window_wider_than() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -gt "$1" ]
}

# In a plug-in (not the standalone app) the logo menu holds "Follow host tempo" and a
# separator above "Size", which moves Size 42 pixels down; its sub-menu then opens upwards,
# its last item level with Size.
tempo_item_shift=0

# Logo menu, Size, Big, then the editor at its new size.
choose_big_size() {
    screen before-logo-menu
    local closed="$last" size_y=251 big_y=307 submenu=120x80+200+280
    if [ "$tempo_item_shift" -ne 0 ]; then
        size_y=$((251 + tempo_item_shift)) big_y=$((251 + tempo_item_shift)) submenu=120x80+200+226
    fi
    click_to_open 60 24 logo-menu "the logo menu did not open" differs_from "$closed" 150x240+10+40 500
    at 60 "$size_y"
    expect size-menu "the Size sub-menu did not open" differs_from "$closed" "$submenu" 500
    click_menu_item 273 "$big_y" "$closed" "$submenu" window_wider_than 900 || fail "choosing Big did not grow the window"
    editor_size=(1050 810)
    expect big "the editor did not settle at its new size" settled_under_a_moving_pointer
}

# A window that grew may wait for the next X event before it shows its new area (a plug-in's
# window, whose events reach it through the host); a user's hand on the mouse gives it one.
pointer_step=0
settled_under_a_moving_pointer() {
    pointer_step=$((1 - pointer_step))
    at $((20 + pointer_step)) 500
    settled
}

# all_of CHECK...: every check (each a single command) passes on the same picture.
all_of() {
    local check
    for check in "$@"; do $check || return 1; done
}

# The window-manager atoms of vortiq-xvfb-atoms exist on the display.
atoms_made() { xlsatoms -name _NET_WM_STATE_HIDDEN 2> /dev/null | grep -q _NET_WM_STATE_HIDDEN; }

#!/usr/bin/env bash
# Runs the standalone app as a user does, several times over, with real X input from xdotool,
# and checks what it remembers in its settings file between runs. Run under an X server with
# 24-bit colour.
#   restart-standalone.sh restart APP OUT_DIR   size and audio settings survive quitting
#   restart-standalone.sh folder APP OUT_DIR    the settings file's place follows XDG_CONFIG_HOME
#   restart-standalone.sh damaged APP OUT_DIR   damaged or hostile settings start with defaults
#   restart-standalone.sh terminate APP OUT_DIR SIGTERM saves the settings as quitting does
# ATOMS names the vortiq-xvfb-atoms program. Leaves screenshots in OUT_DIR; exits non-zero at
# the first check that fails.
set -euo pipefail

mode="$1" app="$2" out="$3"

mkdir -p "$out"
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" VORTIQ_ROOT="$work/root"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$VORTIQ_ROOT/Halvane/Settings" "$VORTIQ_ROOT/Halvane/Presets/Vortiq"
settings="$XDG_CONFIG_HOME/Vortiq.settings"

# An audio output of ALSA's own for machines without sound hardware: the null device, paced by
# a reader that takes the samples about as fast as a sound card would (so it does not spin a
# core) and ends with the app.
cat > "$HOME/.asoundrc" << 'EOF'
pcm.vortiqtest {
    type file
    slave.pcm null
    file '|while [ "$(dd bs=8192 count=1 iflag=fullblock status=none | wc -c)" -gt 0 ]; do sleep 0.02; done'
    format "raw"
    hint { show on description "Vortiq test output" }
}
EOF

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=screen-steps.sh
. "$here/screen-steps.sh"

"$ATOMS" &
pids+=($!)
wait_for "the window-manager atoms were not made" atoms_made

# --- the app and its window ------------------------------------------------------------------

app_pid="" window=""
editor_size=(700 540)

app_window_open() {
    kill -0 "$app_pid" 2> /dev/null || fail "the app ended at start ($(tail -c 300 "$work/app.out"))"
    window=$(xdotool search --onlyvisible --name "^Vortiq$" 2> /dev/null | head -1 || true)
    [ -n "$window" ]
}

# The editor's lower right corner is painted (a window being laid out shows black there).
editor_painted() {
    grab || return 1
    local bottom_right
    bottom_right=$(convert "$last" -gravity southeast -crop 40x40+0+0 -resize 1x1\! -format '%[fx:int(255*r)]' info:)
    [ "$bottom_right" -gt 5 ]
}

launch() {
    "$app" >> "$work/app.out" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    wait_for "the app opened no window" app_window_open
    wait_for "the app did not paint its editor" editor_painted
    kill -0 "$app_pid" 2> /dev/null || fail "the app ended after opening its window"
}

geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# The close button that the framework draws at the right end of the title bar; the app saves
# its settings and quits. The pointer comes from outside, as a user's would, so the button sees
# it arrive even when a new window opened under a pointer left there.
app_ended() { ! kill -0 "$app_pid" 2> /dev/null; }

quit_app() {
    geometry
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    xdotool mousemove --sync $((X + WIDTH - 20)) $((Y + 14))
    xdotool click 1
    local message="the app did not quit with its close button"
    xdotool search --name "^Vortiq$" > /dev/null 2>&1 || message="the app closed its window but did not end"
    wait_for "$message" app_ended
    wait "$app_pid" || fail "the app quit with status $?"
}

# "x y width height" of the editor on the screen, under the title and the notification bar.
editor_geometry() {
    geometry
    local border=$(((WIDTH - editor_size[0]) / 2))
    echo "$((X + border)) $((Y + HEIGHT - border - editor_size[1])) ${editor_size[0]} ${editor_size[1]}"
}

# Fails unless the last screenshot is the pedal editor as another one showed it: the
# framework's generic editor of sliders instead, or a window left unpainted, differs in most
# of its pixels.
looks_like() {
    local differing total
    differing=$(compare -metric AE -fuzz 8% "$1" "$last" null: 2>&1 | cut -d' ' -f1 || true)
    total=$((editor_size[0] * editor_size[1]))
    [ "${differing%.*}" -lt $((total / 50)) ] || fail "$2 ($differing of $total pixels differ from $(basename "$1"))"
}

# The DEVICESETUP element the app stored, on one line.
stored_audio_setup() {
    tr -d '\r\n' < "$settings" | grep -o '<DEVICESETUP[^>]*>' || true
}

dialog_closed() { ! xdotool search --name "^Audio/MIDI Settings$" > /dev/null 2>&1; }

# The dialog's upper part down to its sample-rate box, as $work/dialog.png. The box's list opens
# upwards over the channel lists.
grab_dialog() {
    import -window root "$work/screen.png" 2> /dev/null || return 1
    convert "$work/screen.png" -crop "400x340+$((dialog_x + 120))+$dialog_y" +repage "$work/dialog.png"
}

# The rate box once the dialog has drawn it (a window not yet painted is black).
rate_box_drawn() {
    grab_dialog || return 1
    [ "$(convert "$work/dialog.png" -crop 6x6+206+327 -resize 1x1\! -format '%[fx:int(255*r)]' info:)" -gt 20 ] \
        && cp "$work/dialog.png" "$work/dialog-closed.png"
}

list_area() { pixels_differ "$1" "$work/dialog.png" 200x140+170+150; }
rate_list_open() { grab_dialog && [ "$(list_area "$work/dialog-closed.png")" -gt 3000 ] && cp "$work/dialog.png" "$work/list-open.png"; }
highlight_moved() { grab_dialog && [ "$(pixels_differ "$work/list-open.png" "$work/dialog.png" 300x315+160+0)" -gt 100 ]; }
rate_changed() { grab_dialog && [ "$(pixels_differ "$work/dialog-closed.png" "$work/dialog.png" 100x20+55+317)" -gt 30 ]; }

# Escape closes what is open: the list, should the box have opened it again, then the dialog.
dialog_closes() {
    dialog_closed && return 0
    key_at_most_every_second Escape
    return 1
}

last_key=0
key_at_most_every_second() {
    [ "$SECONDS" -gt "$last_key" ] || return 0
    last_key=$SECONDS
    xdotool key "$1"
}

# Opens the framework's audio settings from the notification bar's button, moves the sample
# rate one entry down its list (from 44100 to 48000 Hz) and closes the dialog.
change_sample_rate() {
    geometry
    xdotool mousemove --sync $((X + WIDTH - 40)) $((Y + 40)) click 1
    local dialog
    dialog=$(window_named "^Audio/MIDI Settings$")
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    dialog_x=$X dialog_y=$Y
    wait_for "the audio settings dialog did not draw its sample rates" rate_box_drawn
    xdotool mousemove --sync $((X + 326)) $((Y + 327)) click 1
    wait_for "the sample rate list did not open" rate_list_open
    xdotool key Down
    wait_for "the sample rate list did not move to the next rate" highlight_moved
    xdotool key Return
    wait_for "the sample rate did not change" rate_changed
    import -window root "$out/$mode-audio-settings.png"
    last_key=0
    wait_for "the audio settings dialog did not close" dialog_closes
}

window_holds_editor_of() {
    geometry
    [ $((WIDTH - $1)) -ge 0 ] && [ $((WIDTH - $1)) -le 16 ] || fail "$2: the window is $WIDTH wide, not framing a $1 wide editor"
}

# --- restart: the editor size and the audio settings survive quitting --------------------------

restart() {
    launch
    window_holds_editor_of 700 "first start"
    change_sample_rate
    choose_big_size
    window_holds_editor_of 1050 "after choosing Big"
    local big_shot="$last" chosen
    quit_app
    chosen=$(stored_audio_setup)
    case "$chosen" in
        *'audioOutputDeviceName="Vortiq test output"'*'audioDeviceRate="48000'*) ;;
        *) fail "the app did not store the test output at 48000 Hz ($chosen)" ;;
    esac

    launch
    window_holds_editor_of 1050 "after restarting"
    screen restarted-big
    looks_like "$big_shot" "the restarted app does not show the pedal at the size it was left at"
    quit_app
    # The app opened the stored device at the stored rate and size and wrote back what it got.
    [ "$(stored_audio_setup)" = "$chosen" ] || fail "the restarted app did not keep the audio settings: $(stored_audio_setup) instead of $chosen"
}

# --- terminate: SIGTERM (a desktop logout) saves the settings as the close button does --------

terminate() {
    launch
    choose_big_size
    window_holds_editor_of 1050 "after choosing Big"
    local big_shot="$last"
    kill -TERM "$app_pid"
    wait_for "the app did not end on SIGTERM" app_ended
    wait "$app_pid" || fail "the app ended on SIGTERM with status $?"
    grep -q 'name="filterState"' "$settings" || fail "the app wrote no settings on SIGTERM"

    launch
    window_holds_editor_of 1050 "after restarting from the settings SIGTERM saved"
    screen restarted-big
    looks_like "$big_shot" "the app restarted after SIGTERM does not show the pedal at the size it was left at"
    quit_app
}

# --- folder: the settings file lives in the user's configuration folder ------------------------

folder() {
    local config expected
    while read -r config expected; do
        rm -rf "$work/config" "$HOME/.config" "$work/relative"
        if [ "$config" = "-" ]; then
            unset XDG_CONFIG_HOME
        else
            export XDG_CONFIG_HOME="${config/WORK/$work}"
        fi
        expected="${expected/WORK/$work}"
        (cd "$work" && launch && quit_app)
        [ -f "$expected" ] || fail "with XDG_CONFIG_HOME '${XDG_CONFIG_HOME-unset}' no settings file at $expected"
        [ "$(find "$work" -name Vortiq.settings | wc -l)" = 1 ] || fail "with XDG_CONFIG_HOME '${XDG_CONFIG_HOME-unset}' more than one settings file"
        grep -q 'name="windowX"' "$expected" || fail "the settings file at $expected holds no window position"
    done << 'EOF'
WORK/config WORK/config/Vortiq.settings
- WORK/home/.config/Vortiq.settings
relative/config WORK/home/.config/Vortiq.settings
~/elsewhere WORK/home/.config/Vortiq.settings
EOF
}

# --- damaged: a damaged or hostile settings file starts the app with its defaults ---------------

properties() {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>%s</PROPERTIES>\n' "$1"
}

# Each case writes a settings file. The table in damaged() says whether the app sets the file
# aside or reads it, keeping the harmless values, and whether the editor opens at its default
# size or only fits on the screen (a stored size far beyond it).
seed_case() {
    case "$1" in
        not-xml) printf 'garbage \001\002' ;;
        cut-short) properties '<VALUE name="windowX" val="10"/>' | head -c 40 ;;
        deeply-nested) properties "$(printf '<a>%.0s' $(seq 100000))" ;;
        malformed-utf8) properties "$(printf '<VALUE name="lastStateFile" val="\300\257\340\200\257"/>')" ;;
        binary-form) printf 'PROP\001\000\000\000filterState\000-1.AAAA\000' ;;
        other-document) printf '<?xml version="1.0"?>\n<DEVICESETUP deviceType="ALSA"/>\n' ;;
        state-negative-size) properties '<VALUE name="filterState" val="-1.AAAA"/>' ;;
        state-size-beyond-data) properties '<VALUE name="filterState" val="2000000000.AAAA"/>' ;;
        state-huge-editor) properties '<VALUE name="filterState" val="83.VMjLgrD....OV8lbzkVbeAkbkMWYzABbxU1bkQmSg0VY8HBdh.xP0Imbk4FcWkFYzgVOhXSM0LSMh.xP0Imbk4FcHUVZmgFc8HhM0TyL0HxK9.."/>' ;;
        window-far-away) properties '<VALUE name="windowX" val="2147483647"/><VALUE name="windowY" val="-2147483648"/>' ;;
        audio-nonsense) properties "<VALUE name=\"audioSetup\"><DEVICESETUP deviceType=\"nope\" audioOutputDeviceName=\"x\" audioDeviceRate=\"-1e308\" audioDeviceBufferSize=\"-5\" audioDeviceInChans=\"zz\" audioDeviceOutChans=\"$(printf '1%.0s' $(seq 5000))\"/></VALUE>" ;;
    esac
}

damaged() {
    launch
    screen default
    local default_shot="$last"
    quit_app

    local name fate size
    while read -r name fate size; do
        # Only the app's own files: the audio library may keep a folder of its own there.
        rm -f "$settings" "$settings".broken*
        seed_case "$name" > "$settings"
        cp "$settings" "$work/seeded"
        launch
        if [ "$size" = default ]; then
            window_holds_editor_of 700 "$name"
            screen "$name"
            looks_like "$default_shot" "with the settings case $name the app does not show the pedal at its default size"
        fi
        geometry
        [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1080 ] || fail "$name: the window at $X,$Y, $WIDTH x $HEIGHT, is not on the screen"
        quit_app
        head -c 200 "$settings" | grep -q '<PROPERTIES>' || fail "$name: the app did not write a fresh settings file"
        if [ "$fate" = aside ]; then
            cmp -s "$work/seeded" "$settings.broken" || fail "$name: the damaged file was not kept beside as Vortiq.settings.broken"
        else
            [ ! -e "$settings.broken" ] || fail "$name: a readable file was set aside"
        fi
    done << 'EOF'
not-xml aside default
cut-short aside default
deeply-nested aside default
malformed-utf8 aside default
binary-form aside default
other-document aside default
state-negative-size read default
state-size-beyond-data read default
state-huge-editor read fits
window-far-away read default
audio-nonsense read default
EOF
}

"$mode"
echo "PASS: standalone $mode"

# shellcheck shell=bash disable=SC2154
# Shared steps of the scripts that drive the editor in vortiq-window-host or the standalone
# app: a work folder with its own home and root folder holding the factory presets, the
# program started, where the editor is on the screen, and (in the host) the host's view of
# the parameters. Sourced with $here set, it reads the sourcing script's arguments
#   vst3 WINDOW_HOST BUNDLE.vst3 OUT_DIR   or   standalone APP OUT_DIR
# into $mode, $host, $bundle, $app and $out, and sources screen-steps.sh. ATOMS names the
# vortiq-xvfb-atoms program, PRESETS the factory presets folder.

mode="$1"
if [ "$mode" = vst3 ]; then
    host="$2" bundle="$3" out="$4"
else
    app="$2" out="$3"
fi

mkdir -p "$out"
work="$(mktemp -d)"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VORTIQ_ROOT="$work/root"
mkdir -p "$HOME" "$VORTIQ_ROOT/Halvane/Presets/Vortiq/User" "$VORTIQ_ROOT/Halvane/Settings"
cp -R "$PRESETS/." "$VORTIQ_ROOT/Halvane/Presets/Vortiq/"

# shellcheck source=screen-steps.sh
. "$here/screen-steps.sh"

"$ATOMS" &
pids+=($!)

# --- the application under test ----------------------------------------------------------

if [ "$mode" = vst3 ]; then
    mkfifo "$work/commands"
    "$host" "$bundle" < "$work/commands" >> "$work/host.out" 2>&1 &
    host_pid=$!
    pids+=("$host_pid")
    # What every thread of the host was doing when a step failed.
    diagnose() {
        command -v gdb > /dev/null && gdb -p "$host_pid" -batch -ex "thread apply all bt" > "$out/vst3-host-threads.txt" 2>&1
    }
    exec 3> "$work/commands"
    window=$(window_named "Vortiq Test Host")
else
    "$app" > "$work/app.out" 2>&1 &
    pids+=($!)
    window=$(window_named "^Vortiq$")
fi

# Prints "x y width height" of the editor on the screen. The standalone app frames the editor
# with a border and puts its title and a notification bar above it.
editor_size=(700 540)
editor_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local border=$(((WIDTH - editor_size[0]) / 2))
    echo "$((X + border)) $((Y + HEIGHT - border - editor_size[1])) ${editor_size[0]} ${editor_size[1]}"
}

answered() { grep -aq "^$1" "$work/host.out"; }

host_says() {
    echo "$1" >&3
    wait_for "the host did not answer '$1'" answered "$2"
    grep -a "^$2" "$work/host.out" | tail -1
    : > "$work/host.out"
}

param() {
    host_says params PARAMS | tr ' ' '\n' | grep "^$1=" | cut -d= -f2
}

param_is() { [ "$(param "$1")" = "$2" ]; }
param_is_not() { [ "$(param "$1")" != "$2" ]; }

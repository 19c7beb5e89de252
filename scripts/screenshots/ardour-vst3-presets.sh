#!/usr/bin/env bash
# Opens the VST3 bundle in Ardour 7's window (on its dummy engine, in a session made with
# ardour7-lua), opens the plug-in window's preset menu with real input events (xdotool) and
# leaves a picture of it, the factory presets listed, as OUT_DIR/ardour-vst3-presets.png.
# usage: ardour-vst3-presets.sh BUILD_DIR OUT_DIR
# Needs a display, e.g.: xvfb-run -a -s "-screen 0 1600x1000x24" ardour-vst3-presets.sh build out
set -euo pipefail

build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
bundle="$build/Vortiq_artefacts/Release/VST3/Vortiq.vst3"
scanner="${ARDOUR_VST3_SCANNER:-/usr/lib/ardour7/ardour-vst3-scanner}"
work="$(mktemp -d)"
mode=ardour-vst3-presets
shots="$out"
out="$out/$mode"
mkdir -p "$out"

# The shared window steps: clean-up, waiting for conditions with a deadline, pixel checks.
# shellcheck source=../../tests/host/window/screen-steps.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/host/window" && pwd)/screen-steps.sh"

# Ardour and the plug-in keep their settings here; only the bundle under test is on the path.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" VORTIQ_ROOT="$work/root" VST3_PATH="$work/vst3"
config="$XDG_CONFIG_HOME/ardour7"
mkdir -p "$config" "$VORTIQ_ROOT" "$VST3_PATH"
ln -s "$bundle" "$VST3_PATH/Vortiq.vst3"
LD_LIBRARY_PATH="$(dirname "$scanner")" "$scanner" -q -f "$VST3_PATH/Vortiq.vst3" || fail "Ardour's scanner rejected the bundle"

# A session with one track and the plug-in on it, as a user has it after inserting it.
cat > "$work/make-session.lua" <<'LUA'
AudioEngine:set_backend("None (Dummy)", "", "")
assert(create_session(arg[1], "vortiq", 48000), "cannot create a session")
local track = Session:new_audio_track(2, 2, nil, 1, "Guitar", -1, ARDOUR.TrackMode.Normal, true):front()
local vortiq = ARDOUR.LuaAPI.new_plugin(Session, "ABCDEF019182FAEB48766C6E56717478", ARDOUR.PluginType.VST3, "")
assert(not vortiq:isnil() and track:add_processor_by_index(vortiq, 0, nil, true) == 0, "cannot insert the VST3")
assert(Session:save_state("", false, false, false, false, false) == 0, "cannot save the session")
close_session()
LUA
"${ARDOUR_LUA:-ardour7-lua}" "$work/make-session.lua" "$work/session" < /dev/null > "$work/make-session.out" 2>&1 \
    || fail "ardour7-lua made no session: $(cat "$work/make-session.out")"

# A user who has been here before, on the dummy engine, which starts without asking.
touch "$config/.a7"
cat > "$config/config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
XML

openbox --sm-disable > "$work/openbox.out" 2>&1 &
pids+=($!)
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }
wait_for "the window manager did not start: $(cat "$work/openbox.out")" window_manager_runs

ardour -n -a "$work/session/vortiq.ardour" > "$work/ardour.out" 2>&1 &
pids+=($!)
# Ardour's first start reads every font and plug-in index it has; later steps are quick.
deadline=300
main=$(window_named "^vortiq - Ardour$")
deadline="${WINDOW_TEST_DEADLINE:-60}"

# The window named: the place and size of its area, from the X server (xdotool's is off by
# the window manager's frame).
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             /^ +Width/ { w = $NF } /^ +Height/ { h = $NF } END { print x, y, w, h }'
}
window="$main"
editor_geometry() { geometry_of "$window"; }
read -r _ _ width height < <(editor_geometry)
editor_size=("$width" "$height")
screen editor

# The mixer, then the plug-in's window from the track's strip: a double click on its name,
# repeated no sooner than three seconds after the last while the window has not opened.
xdotool key --window "$main" alt+m
expect mixer "the mixer did not show" all_of "differs_from $last ${width}x${height}+0+0 20000" settled
double_click_strip() {
    xdotool search --onlyvisible --name "^Guitar: Vortiq" > /dev/null 2>&1 && return 0
    if [ $((SECONDS - last_click)) -gt 3 ]; then
        last_click=$SECONDS
        at 330 207
        xdotool click --repeat 2 --delay 80 1
    fi
    return 1
}
wait_for "the plug-in's window did not open" double_click_strip
window=$(window_named "^Guitar: Vortiq")
read -r _ _ width height < <(editor_geometry)
editor_size=("$width" "$height")
screen plugin-window
closed="$last"

# Ardour's preset menu, at the top of its plug-in window, with one preset under the pointer.
click_to_open 440 16 preset-menu "the preset menu did not open" differs_from "$closed" 180x300+360+30 5000
at 470 258
expect preset-pointed "the preset menu did not settle" settled
cp "$last" "$shots/ardour-vst3-presets.png"
echo "screenshot in $shots/ardour-vst3-presets.png"

#!/usr/bin/env bash
# Installs the Windows build into a fresh 64-bit Wine prefix with its installer, silently, as
# a Windows user's machine gets it, and checks it there:
#   - the installer puts the bundle, the presets, their VST3 preset files and the uninstaller
#     where they belong;
#   - the cross-built host suite (the Linux build's own) and the installed-plug-in suite pass
#     against the installed plug-in, the latter comparing its output with the Linux build's;
#   - the editor opens at 700 x 540 with the pedal drawn (a screenshot, checked by pixels),
#     and the footswitch, clicked, turns the power LED off and on again;
#   - the uninstaller removes what was installed and leaves the user's own presets.
# Run under an X server with 24-bit colour (ctest starts it through xvfb-run).
#   run-under-wine.sh WINDOWS_BUILD_DIR LINUX_VST3_BUNDLE OUT_DIR
# ctest passes LINUX_REFERENCE (vortiq-linux-reference), ATOMS (vortiq-xvfb-atoms), PRESETS
# (the factory presets folder), VST3_PRESETS (their VST3 preset files) and VERSION. Exits 77 (skipped) when there is no Windows build.
set -euo pipefail

windows_build="$1" linux_bundle="$2" out="$3"
installer="$windows_build/Vortiq-$VERSION-win64-setup.exe"
suites="$windows_build/tests/windows"
if [ ! -f "$installer" ] || [ ! -f "$suites/InstalledVst3Tests.exe" ]; then
    echo "no Windows build in $windows_build (scripts/build-windows.sh makes one)"
    exit 77
fi

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

mkdir -p "$out"
work="$(mktemp -d)"
# shellcheck disable=SC2034 # screen-steps.sh names its pictures after the mode
mode=windows
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../host/window/screen-steps.sh
. "$here/../host/window/screen-steps.sh"

# Wine's server outlives the programs it ran; it goes with the prefix.
stop_wine() {
    WINEPREFIX="$work/prefix" "$wineserver" -k 2> /dev/null || true
    cleanup
}
trap stop_wine EXIT

# The prefix is the test's own, and Wine asks for no Mono or Gecko, which it would download.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
unset VORTIQ_ROOT VORTIQ_NEWSFEED_URL VORTIQ_NEWSFEED_PATH VORTIQ_NEWSFEED_CREDENTIAL

run_windows() { "$wine" "$@"; }

echo "--- a fresh Wine prefix"
run_windows wineboot --init > "$work/wineboot.out" 2>&1 || { cat "$work/wineboot.out"; fail "Wine could not make a prefix"; }
"$wineserver" -w

drive_c="$WINEPREFIX/drive_c"
vst3_folder="$drive_c/Program Files/Common Files/VST3/Vortiq.vst3"
documents="$drive_c/users/Public/Documents"
presets="$documents/Halvane/Presets/Vortiq"
uninstaller="$drive_c/Program Files/Halvane/Vortiq/Uninstall Vortiq.exe"
vst3_presets="$drive_c/ProgramData/VST3 Presets/Halvane/Vortiq"

echo "--- the installer, silently"
run_windows "$installer" /S || fail "the installer failed"
"$wineserver" -w
[ -f "$vst3_folder/Contents/x86_64-win/Vortiq.vst3" ] || fail "no plug-in in Common Files\\VST3"
[ -f "$uninstaller" ] || fail "no uninstaller"
if [ ! -d "$presets/User" ] || [ ! -d "$documents/Halvane/Settings" ]; then fail "no User or Settings folder"; fi
diff -r "$PRESETS" "$presets" --exclude=User > "$work/presets.diff" || { cat "$work/presets.diff"; fail "the installed presets differ from the factory presets"; }
diff -r "$VST3_PRESETS" "$vst3_presets" > "$work/vst3-presets.diff" || { cat "$work/vst3-presets.diff"; fail "the installed VST3 preset files differ from the factory ones"; }

echo "--- the Linux build's output for the same input"
mkdir -p "$work/linux-root/Halvane/Presets/Vortiq" "$work/linux-root/Halvane/Settings"
cp -R "$PRESETS/." "$work/linux-root/Halvane/Presets/Vortiq/"
VORTIQ_ROOT="$work/linux-root" "$LINUX_REFERENCE" "$linux_bundle" "$work/reference" || fail "the Linux reference could not be written"

# JUCE 7's VST3 hosting on Windows opens the bundle's DLL, not the bundle folder.
export VORTIQ_VST3_BUNDLE='C:\Program Files\Common Files\VST3\Vortiq.vst3\Contents\x86_64-win\Vortiq.vst3'

echo "--- the host suite against the installed plug-in"
run_windows "$suites/Vst3HostTests.exe" --gtest_brief=1 || fail "the host suite failed under Wine"

echo "--- the installed plug-in and its folders"
VORTIQ_LINUX_REFERENCE="Z:$work/reference" run_windows "$suites/InstalledVst3Tests.exe" --gtest_brief=1 \
    || fail "the installed-plug-in suite failed under Wine"

echo "--- the editor"
"$ATOMS" &
pids+=($!)
mkfifo "$work/commands"
run_windows "$suites/vortiq-window-host.exe" "$VORTIQ_VST3_BUNDLE" < "$work/commands" >> "$work/host.out" 2>&1 &
host_pid=$!
pids+=("$host_pid")
exec 3> "$work/commands"
window=$(window_named "Vortiq Test Host")

editor_size=(700 540)
editor_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$X $Y ${editor_size[0]} ${editor_size[1]}"
}

echo size >&3
wait_for "the host did not report the editor's size" grep -aq "^SIZE" "$work/host.out"
grep -aq "^SIZE 700 540" "$work/host.out" || fail "the editor is not 700 x 540: $(grep -a '^SIZE' "$work/host.out")"
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 700 ] || [ "$HEIGHT" != 540 ]; then fail "the window is ${WIDTH} x ${HEIGHT}, not 700 x 540"; fi

# The pedal drawn: a settled picture with the power LED lit (the plug-in starts switched on),
# and the pedal's artwork, not a blank or a black window.
expect pedal "the editor did not open painted with its power LED lit" all_of settled power_led_lit
colours=$(convert "$last" -colors 256 -format '%k' info:)
[ "$colours" -gt 64 ] || fail "the editor shows only $colours colours (see $last)"
cp "$last" "$out/windows-pedal.png"

# Real clicks on the footswitch: the picture follows Power both ways.
click_at 348 365
expect footswitch-off "the power LED is still lit after the footswitch" all_of settled power_led_dark
click_at 348 365
expect footswitch-on "the power LED did not come back on" all_of settled power_led_lit

echo quit >&3
exec 3>&-
# Windows keeps a loaded DLL from being deleted, so the host must be gone before uninstalling.
host_gone() { ! kill -0 "$host_pid" 2> /dev/null; }
wait_for "the host did not quit" host_gone

echo "--- the uninstaller, silently"
mkdir -p "$presets/User"
echo "<mine/>" > "$presets/User/My Sound.hvp"
run_windows "$uninstaller" /S || fail "the uninstaller failed"
# It runs on from a copy of itself; Wine's server waits for every program of the prefix.
"$wineserver" -w
[ ! -e "$vst3_folder" ] || fail "the plug-in is still installed"
[ ! -e "$presets/01 Classic" ] || fail "the factory presets are still installed"
[ ! -e "$drive_c/ProgramData/VST3 Presets/Halvane" ] || fail "the VST3 preset files are still installed"
[ ! -e "$uninstaller" ] || fail "the uninstaller is still there"
[ -f "$presets/User/My Sound.hvp" ] || fail "the user's own preset was removed"

echo "the Windows build installed, passed its suites under Wine and uninstalled"

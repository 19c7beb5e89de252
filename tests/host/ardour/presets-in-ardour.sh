#!/usr/bin/env bash
# Has Ardour 7, headless (ardour7-lua on its dummy engine), list the VST3 bundle's factory
# presets and load each, then save a session with a knob turned after a preset and reopen it
# in a new Ardour.
#   presets-in-ardour.sh BUNDLE.vst3 PRESETS_FOLDER
set -euo pipefail

bundle="$(cd "$1" && pwd)"
presets="$(cd "$2" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
scanner="${ARDOUR_VST3_SCANNER:-/usr/lib/ardour7/ardour-vst3-scanner}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Ardour and the plug-in keep their settings here, never in the user's folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" VORTIQ_ROOT="$work/root"
mkdir -p "$HOME" "$VORTIQ_ROOT" "$work/vst3"
# Only the bundle under test is on the path, so an installed copy cannot stand in for it.
ln -s "$bundle" "$work/vst3/Vortiq.vst3"
export VST3_PATH="$work/vst3"

# ardour7-lua reads only the scanner's cache, as Ardour does after its first start; Ardour's
# own scanner fills it, with Ardour's libraries beside it.
if ! LD_LIBRARY_PATH="$(dirname "$scanner")" "$scanner" -f "$work/vst3/Vortiq.vst3" > "$work/scan.out" 2>&1; then
    cat "$work/scan.out"
    echo "FAIL: Ardour's scanner rejected the bundle" >&2
    exit 1
fi

for phase in save reopen; do
    if ! "${ARDOUR_LUA:-ardour7-lua}" "$here/presets-in-ardour.lua" "$work/session" "$presets" "$phase" \
            < /dev/null > "$work/$phase.out" 2>&1; then
        cat "$work/$phase.out"
        echo "FAIL: Ardour's $phase run failed" >&2
        exit 1
    fi
    grep -q "^finished$" "$work/$phase.out" || { cat "$work/$phase.out"; echo "FAIL: the $phase run stopped early" >&2; exit 1; }
    grep -E '^(listed|loaded|turned|reopened)' "$work/$phase.out"
done

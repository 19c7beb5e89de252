#!/usr/bin/env bash
# Loads the LV2 bundle in Ardour 7, headless (ardour7-lua on its dummy engine, no audio
# hardware, no display), as a new user inserts it, and checks that it changes a noise take.
#   process-in-ardour.sh BUNDLE.lv2
set -euo pipefail

bundle="$1"
uri=https://halvane.example/plugins/vortiq
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Ardour and the plug-in keep their settings here, never in the user's folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" VORTIQ_ROOT="$work/root"
mkdir -p "$HOME" "$VORTIQ_ROOT" "$work/lv2"
# Only the bundle under test is on the path, so an installed copy cannot stand in for it.
ln -s "$(cd "$bundle" && pwd)" "$work/lv2/Vortiq.lv2"
export LV2_PATH="$work/lv2"

if ! "${ARDOUR_LUA:-ardour7-lua}" "$here/process-in-ardour.lua" "$work/session" "$uri" "Pink Noise" \
        < /dev/null > "$work/ardour.out" 2>&1; then
    cat "$work/ardour.out"
    echo "FAIL: Ardour did not process audio through the plug-in" >&2
    exit 1
fi
grep -q '^processed$' "$work/ardour.out" || { cat "$work/ardour.out"; echo "FAIL: the script stopped early" >&2; exit 1; }
grep -E '^(channel|[A-Z].* = )' "$work/ardour.out"

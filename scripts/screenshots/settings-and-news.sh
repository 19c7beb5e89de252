#!/usr/bin/env bash
# Drives the editor in a real window with real input events (xdotool) on an X display: clicks
# the news bell, whose list a local server provides, then opens the settings window from the
# logo menu, switches "Disable Newsfeed" on and saves. Leaves a screenshot of the news menu and
# of the settings window in OUT_DIR, and fails unless the server saw exactly one request and
# the saved settings file holds the option.
# usage: settings-and-news.sh BUILD_DIR OUT_DIR
# Needs a display, e.g.: xvfb-run -a -s "-screen 0 1280x1024x24" settings-and-news.sh build out
set -euo pipefail

build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
bundle="$build/Vortiq_artefacts/Release/VST3/Vortiq.vst3"
work="$(mktemp -d)"
pids=()

cleanup()
{
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to $2 seconds for a line matching $1 in file $3.
wait_for_line()
{
    for _ in $(seq 1 $(($2 * 10))); do
        grep -q "$1" "$3" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# A bare X server has no window manager: the keeper creates the atoms JUCE looks up.
"$build/tests/host/vortiq-xvfb-atoms" &
pids+=($!)

# The plug-in's folders in a private root, with a news cache in which one item was read before.
export VORTIQ_ROOT="$work/root"
settings="$VORTIQ_ROOT/Halvane/Settings"
mkdir -p "$settings" "$VORTIQ_ROOT/Halvane/Presets/Vortiq/User" "$work/feed"
printf '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<NEWSFEED>\r\n  <NEWS_ITEM newsID="14" newsRead="0" isForThisPlugin="1"/>\r\n  <NEWS_ITEM newsID="13" newsRead="0" isForThisPlugin="0"/>\r\n  <NEWS_ITEM newsID="12" newsRead="0" isForThisPlugin="0"/>\r\n  <NEWS_ITEM newsID="11" newsRead="1" isForThisPlugin="0"/>\r\n</NEWSFEED>\r\n' > "$settings/newsfeed.xml"
cat > "$work/feed/news.json" <<'JSON'
[
  {"id": 14, "title": "Vortiq 1.0 is here", "url": "https://halvane.example/vortiq", "tags": "HVNPLGFR04"},
  {"id": 13, "title": "Winter sale on all plug-ins", "url": "https://halvane.example/sale", "tags": "news"},
  {"id": 12, "title": "New video: phasing a drum bus", "url": "https://halvane.example/video?id=12", "tags": "news"},
  {"id": 11, "title": "Newsletter archive", "url": "https://halvane.example/newsletter", "tags": "news"}
]
JSON

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/feed" > "$work/server.log" 2>&1 &
pids+=($!)
wait_for_line "port" 10 "$work/server.log" || fail "the news server did not start"
port="$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)"
export VORTIQ_NEWSFEED_URL="http://127.0.0.1:$port"
export VORTIQ_NEWSFEED_PATH="news.json"
export VORTIQ_NEWSFEED_CREDENTIAL="demo:demo"

mkfifo "$work/commands"
"$build/tests/host/vortiq-window-host" "$bundle" < "$work/commands" > "$work/host.log" 2>&1 &
pids+=($!)
exec 3> "$work/commands"

# The feed starts after its start-up delay; the bell's badge follows on the editor's timer.
wait_for_line '"GET /news.json' 15 "$work/server.log" || fail "the plug-in did not ask for the news"
sleep 2

# The bell sits at (533, 0, 40, 40) in the 700 x 540 editor, which the host puts at (0, 0).
xdotool mousemove 553 20 click 1
sleep 1
import -window root -crop 700x540+0+0 +repage "$out/news-menu.png"
xdotool key Escape
sleep 3

# The logo menu, then its "Settings" item, the fifth entry.
xdotool mousemove 60 25 click 1
sleep 1
import -window root -crop 700x540+0+0 +repage "$work/logo-menu.png"
xdotool mousemove 70 209 click 1
sleep 1

# The settings window is centred on the editor: 400 x 300 at (150, 120).
xdotool mousemove 170 350 click 1
sleep 0.5
import -window root -crop 400x300+150+120 +repage "$out/settings-window.png"
xdotool mousemove 300 392 click 1
sleep 1
import -window root -crop 700x540+0+0 +repage "$out/settings-saved.png"

echo quit >&3
exec 3>&-

requests="$(grep -c '"GET /news.json' "$work/server.log" || true)"
[ "$requests" = 1 ] || fail "the news server saw $requests requests, not 1"
grep -q 'newsfeedDisabled="1"' "$settings/Vortiq.hvs" || fail "the saved settings file does not hold the option"
echo "screenshots in $out"

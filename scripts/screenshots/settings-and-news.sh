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
# Every step's picture, beside the two that are kept by name.
mode=settings-and-news
steps="$out/$mode"
mkdir -p "$steps"

# The shared window steps: clean-up, waiting for conditions with a deadline, pixel checks.
# shellcheck source=../../tests/host/window/screen-steps.sh
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/host/window" && pwd)/screen-steps.sh"
shots="$out"
out="$steps"

line_in() { grep -q "$1" "$2" 2> /dev/null; }

# A bare X server has no window manager: the keeper creates the atoms JUCE looks up.
"$build/tests/host/vortiq-xvfb-atoms" &
pids+=($!)
wait_for "the window-manager atoms were not made" atoms_made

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
wait_for "the news server did not start" line_in "port" "$work/server.log"
port="$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)"
export VORTIQ_NEWSFEED_URL="http://127.0.0.1:$port"
export VORTIQ_NEWSFEED_PATH="news.json"
export VORTIQ_NEWSFEED_CREDENTIAL="demo:demo"

mkfifo "$work/commands"
"$build/tests/host/vortiq-window-host" "$bundle" < "$work/commands" > "$work/host.log" 2>&1 &
pids+=($!)
exec 3> "$work/commands"
window=$(window_named "Vortiq Test Host")

editor_size=(700 540)
editor_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$X $((Y + HEIGHT - editor_size[1])) ${editor_size[0]} ${editor_size[1]}"
}

# The bell sits at (533, 0, 40, 40) in the editor; its red badge counts the unread items.
badge_shown() {
    local red
    red=$(convert "$last" -crop 16x14+551+2 +repage -fx "r > 0.55 && g < 0.3 ? 1 : 0" -format '%[fx:int(100*mean)]' info:)
    [ "$red" -gt 20 ]
}
badge_gone() { ! badge_shown; }

# The feed starts after its start-up delay; the badge follows on the editor's timer.
wait_for "the plug-in did not ask for the news" line_in '"GET /news.json' "$work/server.log"
expect badge "the bell shows no count of unread news" all_of settled badge_shown
before_menu="$last"

click_at 553 20
expect news-menu "the news menu did not open" all_of "differs_from $before_menu 290x120+400+45 2000" settled
cp "$last" "$shots/news-menu.png"
xdotool key Escape
# Two seconds after the menu opened everything counts as read and the badge clears.
expect news-read "the news menu did not close or the badge did not clear" all_of "same_as $before_menu 290x120+400+45" badge_gone settled
closed="$last"

# The logo menu, then its "Settings" item, the fifth entry.
click_at 60 25
expect logo-menu "the logo menu did not open" differs_from "$closed" 150x240+10+40 500
logo_menu="$last"
# The settings window is centred on the editor: 400 x 300 at (150, 120).
click_menu_item 70 209 "$logo_menu" 150x240+10+40 differs_from "$closed" 400x300+150+120 20000 \
    || fail "choosing Settings opened no settings window"
expect settings-open "the settings window did not settle" settled
before_tick="$last"

click_at 170 350
expect settings-ticked "Disable Newsfeed did not take its tick" all_of "differs_from $before_tick 24x24+158+338 20" settled
convert "$last" -crop 400x300+150+120 +repage "$shots/settings-window.png"

settings_saved() { grep -q 'newsfeedDisabled="1"' "$settings/Vortiq.hvs" 2> /dev/null; }
click_at 300 392
wait_for "the saved settings file does not hold the option" settings_saved
expect settings-saved "the editor did not settle after saving" settled
cp "$last" "$shots/settings-saved.png"

echo quit >&3
exec 3>&-

requests="$(grep -c '"GET /news.json' "$work/server.log" || true)"
[ "$requests" = 1 ] || fail "the news server saw $requests requests, not 1"
echo "screenshots in $shots"

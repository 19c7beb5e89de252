#!/usr/bin/env bash
# Installs the factory presets into the plug-in's presets folder and creates the "User" folder
# for the user's own presets and the settings folder. The folder tree lives under the shared
# documents folder (/opt on Linux), or under $VORTIQ_ROOT when that is set to an absolute path.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"

case "${VORTIQ_ROOT:-}" in
    /*) base="$VORTIQ_ROOT" ;;
    "") base=/opt ;;
    *)
        echo "install-presets: VORTIQ_ROOT must be an absolute path, not \"$VORTIQ_ROOT\"" >&2
        exit 1
        ;;
esac

maker="$base/Halvane"
presets="$maker/Presets/Vortiq"

mkdir -p "$maker" 2>/dev/null || true
if [ ! -w "$maker" ] && [ "$(id -u)" -ne 0 ]; then
    # /opt belongs to root: create the tree once with sudo and hand it to this user, so the
    # plug-in can save presets and its settings file without elevated rights.
    sudo mkdir -p "$maker"
    sudo chown -R "$(id -u):$(id -g)" "$maker"
fi

mkdir -p "$presets/User" "$maker/Settings"
# Factory folders are replaced as a whole; "User" and anything else the user made is left alone.
for folder in "$repo/presets"/*/; do
    name="$(basename "$folder")"
    rm -rf "${presets:?}/$name"
    cp -R "$folder" "$presets/$name"
done

echo "Installed the factory presets into $presets (your own go into $presets/User)"

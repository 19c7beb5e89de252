#!/usr/bin/env bash
# From a fresh clone: installs the dependencies, builds every format, installs the VST3 and LV2
# bundles for the current user, installs the factory presets and renders the built-in demo
# through the phaser.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"

"$root/scripts/install-dependencies.sh"
BUILD_TESTS=OFF BUILD_DIR="$build_dir" "$root/scripts/build.sh"

artefacts="$build_dir/Vortiq_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Vortiq.vst3" "$HOME/.lv2/Vortiq.lv2"
cp -R "$artefacts/VST3/Vortiq.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/Vortiq.lv2" "$HOME/.lv2/"
echo "Installed $HOME/.vst3/Vortiq.vst3 and $HOME/.lv2/Vortiq.lv2"

"$root/scripts/install-presets.sh"

demo="$build_dir/vortiq-demo.wav"
"$build_dir/tools/render/vortiq-render" "$demo" --set SPEED=35% --set MIX=100%
echo "The demo through the phaser is at $demo"

#!/usr/bin/env bash
# Installs every Debian package the build, the tools and the tests need.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache git
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libgl-dev
    libcurl4-openssl-dev
    libflac-dev libvorbis-dev libogg-dev libexpat1-dev
    libgtest-dev googletest libbenchmark-dev
    lv2-dev lilv-utils jalv jackd2 ardour
    sox
    clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick x11-utils python3
    fonts-paratype fonts-font-awesome
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

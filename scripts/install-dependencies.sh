#!/usr/bin/env bash
# Installs the Debian packages the project needs, in two sets:
#   install-dependencies.sh          what building, packaging and running the plug-in need
#   install-dependencies.sh --tests  that, plus what only the tests need (hosts, sanitizer
#                                    runtimes, window tools), and the Windows set
#   install-dependencies.sh --windows  what cross-building for Windows, its installer and
#                                    its tests under Wine need
#   install-dependencies.sh --benchmark  what scripts/benchmark/lv2-peers.sh needs: callgrind
#                                    and the open-source LV2 phasers it measures us against
set -euo pipefail

build_packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source
    libasound2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libgl-dev
    libcurl4-openssl-dev
    libflac-dev libvorbis-dev libogg-dev libexpat1-dev
    # cpack's Debian package: its shared-library dependencies are worked out by dpkg-shlibdeps.
    dpkg-dev file
)

test_packages=(
    libgtest-dev googletest libbenchmark-dev
    lv2-dev sordi lilv-utils liblilv-dev jalv jackd2 ardour
    sox
    clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick x11-utils openbox python3
)

# dpkg-dev brings apt-get source's unpacking (scripts/build-mingw-deps.sh).
windows_packages=(
    cmake pkg-config ccache juce-modules-source dpkg-dev
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev nsis
    wine64 xvfb xauth imagemagick
)

benchmark_packages=(
    lilv-utils liblilv-dev valgrind
    swh-lv2 zynaddsubfx-lv2 invada-studio-plugins-lv2 guitarix-lv2 calf-plugins
)

packages=("${build_packages[@]}")
case "${1:-}" in
    --tests) packages+=("${test_packages[@]}" "${windows_packages[@]}") ;;
    --windows) packages=("${windows_packages[@]}") ;;
    --benchmark) packages+=("${benchmark_packages[@]}") ;;
    "") ;;
    *)
        echo "usage: $0 [--tests | --windows | --benchmark]" >&2
        exit 2
        ;;
esac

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

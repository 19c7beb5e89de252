#!/usr/bin/env bash
# Builds the libraries Debian's JUCE links from the system (libpng, libjpeg) and the XML parser
# the core checks outside XML with (expat) for 64-bit Windows, from Debian's own source
# packages, with the MinGW-w64 toolchain. Debian ships no MinGW build of them; zlib it does ship
# (libz-mingw-w64-dev). The result is a prefix of static libraries and headers, built once and
# kept outside the source tree:
#   VORTIQ_MINGW_DEPS  the prefix (default: ~/.cache/vortiq-mingw)
# Prints nothing and returns at once when the prefix already holds this recipe's build.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${VORTIQ_MINGW_DEPS:-$HOME/.cache/vortiq-mingw}"
toolchain="$root/cmake/mingw-w64.cmake"
# From the release itself: the security archive's source files are not always reachable where
# its binary packages are.
sources=(libpng1.6/bookworm libjpeg-turbo/bookworm expat/bookworm)

# apt-get source needs a deb-src entry, which a fresh Debian machine lacks.
if [ -z "$(apt-cache showsrc libpng1.6 2>/dev/null)" ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/vortiq-deb-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -q
fi

# The stamp names the recipe and the versions, so a newer source package or a change here
# rebuilds the cache instead of mixing two builds.
recipe="$(sha256sum "$0" "$toolchain" | sha256sum | cut -c1-16)"
versions="$(cd /tmp && apt-get source --print-uris -qq "${sources[@]}" | awk '/\.dsc/{print $2}' | sort | tr '\n' ' ')"
stamp="recipe $recipe; $versions"
if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp" ]; then
    exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"

(cd "$work" && apt-get source -q --download-only "${sources[@]}" >/dev/null)
for dsc in "$work"/*.dsc; do
    (cd "$work" && dpkg-source -q -x "$dsc" >/dev/null)
done

configure_and_install()
{
    local source_dir="$1"
    shift
    cmake -S "$source_dir" -B "$source_dir/build-mingw" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_INSTALL_LIBDIR=lib \
        -DVORTIQ_MINGW_DEPS="$prefix" \
        "$@" >/dev/null
    cmake --build "$source_dir/build-mingw" -j2 >/dev/null
    cmake --install "$source_dir/build-mingw" >/dev/null
}

# Static only: the plug-in's DLL is to carry everything that is not part of Windows.
configure_and_install "$(echo "$work"/libpng1.6-*/)" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include

# The SIMD paths need nasm and buy nothing here: the plug-in decodes no JPEG at run time.
# libjpeg-turbo's own GNUInstallDirs takes a relative library folder as relative to its sources.
configure_and_install "$(echo "$work"/libjpeg-turbo-*/)" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
# JUCE's loader asks for the library's internals, which Debian's development package installs too.
cp "$(echo "$work"/libjpeg-turbo-*/)jpegint.h" "$prefix/include/"

# Debian's patches to expat test XML_DTD for the value 1 that expat's configure script gives it;
# its CMake build defines the macro empty, so the generated header gets the value.
expat_source="$(echo "$work"/expat-*/)expat"
cmake -S "$expat_source" -B "$expat_source/build-mingw" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DVORTIQ_MINGW_DEPS="$prefix" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF >/dev/null
sed -i 's/^#define XML_DTD$/#define XML_DTD 1/; s/^#define XML_NS$/#define XML_NS 1/' "$expat_source/build-mingw/expat_config.h"
cmake --build "$expat_source/build-mingw" -j2 >/dev/null
cmake --install "$expat_source/build-mingw" >/dev/null

echo "$stamp" >"$prefix/.stamp"

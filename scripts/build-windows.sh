#!/usr/bin/env bash
# Cross-builds Vortiq for 64-bit Windows on Debian: the VST3, its installer
# (Vortiq-<version>-win64-setup.exe) and, unless told otherwise, the test host that
# tests/windows runs under Wine.
#   BUILD_DIR          build folder (default: build-windows)
#   BUILD_TESTS        ON or OFF (default: ON)
#   VORTIQ_MINGW_DEPS  where the MinGW builds of libpng, libjpeg and expat are kept
#                      (default: ~/.cache/vortiq-mingw; built on first use)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build-windows}"
export VORTIQ_MINGW_DEPS="${VORTIQ_MINGW_DEPS:-$HOME/.cache/vortiq-mingw}"

"$root/scripts/install-dependencies.sh" --windows
"$root/scripts/build-mingw-deps.sh"

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DVORTIQ_MINGW_DEPS="$VORTIQ_MINGW_DEPS" \
    -DCMAKE_BUILD_TYPE=Release \
    -DVORTIQ_BUILD_TESTS="${BUILD_TESTS:-ON}"
cmake --build "$build_dir" -j2
cmake --build "$build_dir" --target windows-installer

# The plug-in must load on a bare Windows: every DLL it imports is one of Windows' own.
plugin_dll="$build_dir/Vortiq_artefacts/Release/VST3/Vortiq.vst3/Contents/x86_64-win/Vortiq.vst3"
windows_dlls=(advapi32.dll comdlg32.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
    oleaut32.dll shell32.dll shlwapi.dll user32.dll version.dll wininet.dll winmm.dll ws2_32.dll wsock32.dll)
foreign=""
for dll in $(x86_64-w64-mingw32-objdump -p "$plugin_dll" | awk '/DLL Name:/ {print tolower($3)}'); do
    case " ${windows_dlls[*]} " in
        *" $dll "*) ;;
        *) foreign="$foreign $dll" ;;
    esac
done
if [ -n "$foreign" ]; then
    echo "Vortiq.vst3 imports DLLs that are not part of Windows:$foreign" >&2
    exit 1
fi

#!/usr/bin/env bash
# Builds the Debian package from the finished build with cpack, installs it and checks that the
# installed files work where they landed.
#
# As root with CI=true or VORTIQ_PACKAGE_TEST_INSTALL=1 it installs with dpkg -i into the real
# system and removes it again with dpkg -r; otherwise it unpacks into a scratch root (dpkg -x).
# A real install is refused (and the scratch root used) when vortiq is already known to dpkg or
# a file the package holds is already there: removing the package would take the user's with it.
#
# ctest passes: BUILD_DIR SOURCE_DIR VERSION PRESETS_DIR CPACK PYTHON VST3_HOST_TESTS
# INSTALLED_VST3_TESTS (see CMakeLists.txt beside this file).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
uri="https://halvane.example/plugins/vortiq"
work="$(mktemp -d "${TMPDIR:-/tmp}/vortiq-package-XXXXXX")"
installed_by_us=0

old_folders=()
# dpkg removes a package's folder that is empty afterwards even when it was there before (an
# empty /opt, which no Debian package owns); such a folder is put back as it was.
restore_old_folders() {
    local entry
    for entry in "${old_folders[@]}"; do
        if [ ! -e "${entry#* }" ]; then
            echo "NOTE: dpkg removed ${entry#* }, which was there before; putting it back"
            mkdir -m "${entry%% *}" "${entry#* }"
        fi
    done
}

cleanup() {
    if [ "$installed_by_us" = 1 ]; then
        echo "removing the package this test installed"
        dpkg --purge vortiq >/dev/null || echo "could not remove vortiq: run dpkg --purge vortiq" >&2
        restore_old_folders
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Nothing the tools run here may read or write the user's own folders or reach a news server.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
unset VORTIQ_ROOT VORTIQ_NEWSFEED_URL VORTIQ_NEWSFEED_PATH VORTIQ_NEWSFEED_CREDENTIAL

echo "== building the package"
"$CPACK" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack"
}
deb="$work/out/vortiq_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/out")"
"$here/check-deb.sh" "$deb" "$VERSION" "$PRESETS_DIR" "$SOURCE_DIR/presets"

mode=scratch
if [ "$(id -u)" = 0 ] && { [ "${CI:-}" = true ] || [ "${VORTIQ_PACKAGE_TEST_INSTALL:-}" = 1 ]; }; then
    mode=system
    status="$(dpkg-query -W -f '${db:Status-Status}' vortiq 2>/dev/null || true)"
    if [ -n "$status" ] && [ "$status" != not-installed ]; then
        echo "NOTE: vortiq is already known to dpkg ($status); not touching it, checking in a scratch root instead"
        mode=scratch
    else
        while read -r path; do
            if [ -e "$path" ] || [ -L "$path" ]; then
                echo "NOTE: $path already exists and removing the package would delete it; checking in a scratch root instead"
                mode=scratch
                break
            fi
        done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./\(.*[^/]\)$|/\1|p')
    fi
fi

if [ "$mode" = system ]; then
    echo "== installing into the system with dpkg -i"
    # Folders the package brings: the new ones must be gone after removal, the others stay.
    mapfile -t folders < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./\(.*\)/$|/\1|p')
    new_folders=()
    for folder in "${folders[@]}"; do
        if [ -e "$folder" ]; then
            old_folders+=("$(stat -c %a "$folder") $folder")
        else
            new_folders+=("$folder")
        fi
    done
    installed_by_us=1
    dpkg -i "$deb"
    [ "$(dpkg-query -W -f '${db:Status-Status}' vortiq)" = installed ] || fail "dpkg does not list vortiq as installed"
    root=""
else
    echo "== unpacking into a scratch root with dpkg -x"
    root="$work/root"
    dpkg -x "$deb" "$root"
    # The plug-in's root folder is /opt; here it is the scratch root's.
    export VORTIQ_ROOT="$root/opt"
fi

prefix="$root/usr"
presets="$root$PRESETS_DIR"

echo "== factory presets"
diff -r "$SOURCE_DIR/presets" "$presets" || fail "the installed presets differ from the repository's"

echo "== every installed program finds its libraries"
for binary in "$prefix/bin/vortiq" "$prefix/bin/vortiq-render" "$prefix"/lib/vst3/Vortiq.vst3/Contents/*/Vortiq.so \
    "$prefix/lib/lv2/Vortiq.lv2/libVortiq.so" "$prefix/lib/lv2/Vortiq.lv2/libVortiqUI.so"; do
    [ -f "$binary" ] || fail "$binary is missing"
    if ldd "$binary" | grep -q "not found"; then
        ldd "$binary"
        fail "$binary misses libraries"
    fi
done

echo "== vortiq-render"
version_line="$("$prefix/bin/vortiq-render" --version)"
[ "$version_line" = "vortiq-render $VERSION" ] || fail "vortiq-render --version printed \"$version_line\""
sox -n -r 48000 -c 2 -b 32 -e floating-point "$work/in.wav" synth 1 pinknoise pinknoise vol 0.5
"$prefix/bin/vortiq-render" "$work/in.wav" "$work/rendered.wav"
"$PYTHON" "$here/check-audio-changed.py" "$work/in.wav" "$work/rendered.wav"

echo "== LV2 through lilv"
export LV2_PATH="$prefix/lib/lv2"
lv2info "$uri" >"$work/lv2info.txt"
grep -q "file://$prefix/lib/lv2/Vortiq.lv2/" "$work/lv2info.txt" || {
    cat "$work/lv2info.txt"
    fail "lilv did not find the plug-in in the installed bundle"
}
lv2apply -i "$work/in.wav" -o "$work/lv2.wav" "$uri"
"$PYTHON" "$here/check-audio-changed.py" "$work/in.wav" "$work/lv2.wav"

echo "== VST3 through JUCE's hosting"
export VORTIQ_VST3_BUNDLE="$prefix/lib/vst3/Vortiq.vst3"
"$VST3_HOST_TESTS" --gtest_filter='Vst3Identity.*:Host/Vst3Layouts.*' --gtest_brief=1
"$INSTALLED_VST3_TESTS" --gtest_brief=1

if [ "$mode" = system ]; then
    echo "== removing with dpkg -r"
    mapfile -t files < <(dpkg -L vortiq | while read -r path; do [ -f "$path" ] && ! [ -L "$path" ] && echo "$path"; done)
    [ "${#files[@]}" -gt 0 ] || fail "dpkg -L vortiq lists no files"
    dpkg -r vortiq
    installed_by_us=0
    for path in "${files[@]}"; do
        [ ! -e "$path" ] || fail "$path is still there after dpkg -r"
    done
    status="$(dpkg-query -W -f '${db:Status-Status}' vortiq 2>/dev/null || true)"
    # Without configuration files dpkg forgets the package entirely; anything else is purged.
    if [ -n "$status" ] && [ "$status" != not-installed ]; then
        dpkg --purge vortiq
    fi
    for folder in "${new_folders[@]}"; do
        [ ! -e "$folder" ] || fail "$folder, made by the install, is still there after dpkg -r"
    done
    restore_old_folders
    echo "dpkg -r removed all ${#files[@]} files and the ${#new_folders[@]} folders the install made"
fi

echo "package checks passed ($mode install)"

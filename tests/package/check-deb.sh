#!/usr/bin/env bash
# Checks a built vortiq .deb without installing it: its control fields, and that it holds
# exactly the shipped files, in their places, stripped and owned by root, with the factory
# presets and no writable folder.
#   check-deb.sh DEB VERSION PRESETS_DIR REPO_PRESETS
set -euo pipefail

deb="$1" version="$2" presets_dir="$3" repo_presets="$4"

fail() {
    echo "FAILED: $(basename "$deb"): $*" >&2
    exit 1
}

field() {
    dpkg-deb -f "$deb" "$1"
}

echo "== control fields"
dpkg-deb -f "$deb"
[ "$(field Package)" = vortiq ] || fail "package name"
[ "$(field Version)" = "$version" ] || fail "version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
[ "$(field Section)" = sound ] || fail "section"
[ "$(field Homepage)" = https://halvane.example/plugins/vortiq ] || fail "homepage"
field Maintainer | grep -Eq '^Halvane <[^ ]+@halvane\.example>$' || fail "maintainer"
[ "$(field Description | wc -l)" -ge 3 ] || fail "a description needs a summary and a longer text"
! field Description | grep -E '^.{80}' || fail "description lines must fit 79 columns"
# libc6 and libstdc++6 come from dpkg-shlibdeps; the X libraries JUCE opens at run time are ours.
depends="$(field Depends | sed 's/ *([^)]*)//g; s/, */\n/g')"
for needed in libc6 libstdc++6 libcurl4 libx11-6 libxrandr2; do
    grep -qxF "$needed" <<<"$depends" || fail "Depends lacks $needed"
done

echo "== contents"
# Columns: type and mode, owner, size, date, time, path.
if dpkg-deb -c "$deb" | awk '$2 != "root/root" || substr($1, 9, 1) == "w"' | grep .; then
    fail "entries above are not owned by root or are writable by everyone"
fi
paths="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|')"
files="$(grep -v '/$' <<<"$paths" | sort)"

expected="$(
    printf '%s\n' /usr/bin/vortiq /usr/bin/vortiq-render \
        "/usr/lib/vst3/Vortiq.vst3/Contents/$(uname -m)-linux/Vortiq.so" \
        /usr/lib/lv2/Vortiq.lv2/libVortiq.so /usr/lib/lv2/Vortiq.lv2/libVortiqUI.so \
        /usr/lib/lv2/Vortiq.lv2/manifest.ttl /usr/lib/lv2/Vortiq.lv2/vortiq.ttl /usr/lib/lv2/Vortiq.lv2/presets.ttl \
        /usr/share/doc/vortiq/copyright
    (cd "$repo_presets" && find . -type f) | sed "s|^\.|$presets_dir|"
)"
if ! diff <(sort <<<"$expected") - <<<"$files"; then
    fail "the package's files differ from the shipped set (< missing, > not meant to ship)"
fi
if grep -E "^/opt/Halvane/Settings|/User/?$" <<<"$paths"; then
    fail "the package must not ship the writable Settings or User folders"
fi

echo "== unpacked files"
unpacked="$(mktemp -d "${TMPDIR:-/tmp}/vortiq-deb-XXXXXX")"
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
for binary in "$unpacked"/usr/bin/* "$unpacked"/usr/lib/vst3/Vortiq.vst3/Contents/*/Vortiq.so "$unpacked"/usr/lib/lv2/Vortiq.lv2/*.so; do
    file "$binary" | grep -q "ELF.*, stripped" || fail "${binary#"$unpacked"} is not a stripped program"
done
copyright="$unpacked/usr/share/doc/vortiq/copyright"
for text in "Copyright © Halvane. All rights reserved." https://halvane.example/plugins/vortiq/licence \
    "License: ParaType-Free-Font-License" "License: OFL-1.1"; do
    grep -qF "$text" "$copyright" || fail "the copyright file lacks \"$text\""
done
echo "the package holds the $(wc -l <<<"$files") files it should"

#!/usr/bin/env bash
# Validates the built bundle's metadata as the LV2 tools do: lv2_validate (sord_validate against
# the installed LV2 schemas) must report no error and no warning about it.
#   validate-bundle.sh BUNDLE
set -euo pipefail

bundle="$1"
files=("$bundle/manifest.ttl" "$bundle/vortiq.ttl" "$bundle/presets.ttl")

# lv2_validate passes over a file it cannot read and still succeeds.
for file in "${files[@]}"; do
    [ -s "$file" ] || {
        echo "FAILED: $file is missing or empty" >&2
        exit 1
    }
done

status=0
output="$(lv2_validate "${files[@]}" 2>&1)" || status=$?
echo "$output"

# The summary line counts errors ("Found 0 errors ..."); a finding names its kind with a colon.
if [ "$status" -ne 0 ] || grep -Ei "(error|warning):|Skipping file $bundle" <<<"$output" >/dev/null; then
    echo "FAILED: lv2_validate found problems in $bundle (exit status $status)" >&2
    exit 1
fi
grep -q "^Found 0 errors" <<<"$output" || {
    echo "FAILED: lv2_validate gave no summary" >&2
    exit 1
}

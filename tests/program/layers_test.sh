#!/usr/bin/env bash
# The folders stand in layers, platform/ < model/ < settings/ < the front ends
# (ui/ and cli/, side by side): no include runs up a layer, and neither front end
# includes the other.
# Usage: layers_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
status=0
while IFS='|' read -r folder above; do
    found="$(grep -rnE "^#include \"($above)/" "$folder" --include='*.h' --include='*.cpp')"
    if [ -n "$found" ]; then
        echo "FAILED: $folder/ includes from a layer above it:" >&2
        echo "$found" >&2
        status=1
    fi
done <<'LAYERS'
platform|model|settings|ui|cli
model|settings|ui|cli
settings|ui|cli
ui|cli
cli|ui
LAYERS
[ $status -eq 0 ] && echo "ok: every include stays in its layer or below"
exit $status

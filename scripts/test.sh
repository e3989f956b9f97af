#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
configure_and_build "$BUILD_DIR" "$@"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$NUMBRIO_JOBS"

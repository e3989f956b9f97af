#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${SCREEN_READER_PACKAGES[@]}" \
    "${COMPOSITOR_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
ensure_node
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
# Everything it runs, and the benchmarks so that they keep building.
configure_and_build "$BUILD_DIR" -DBUILD_TESTING=ON -DNUMBRIO_BUILD_E2E=ON -DNUMBRIO_BUILD_BENCH=ON "$@"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$NUMBRIO_JOBS"

#!/usr/bin/env bash
# Builds the program with g++ and with clang++ in each build type given, Release
# when none is, with warnings as errors: a warning that one compiler reports in one
# build type stops the build here before it reaches a packager. Each build is
# configured as on a machine without the test packages (CMake is told not to find
# them) and with no option but the build type, so the plain build is proven too.
# Each build has its own folder, build-matrix/COMPILER-TYPE.
# Usage: scripts/build_matrix.sh [BUILD_TYPE...]   e.g. Release Debug RelWithDebInfo MinSizeRel
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages "${PROGRAM_PACKAGES[@]}" clang
TYPES=("$@")
[ ${#TYPES[@]} -gt 0 ] || TYPES=(Release)
read -ra COMPILERS <<<"${NUMBRIO_COMPILERS:-g++ clang++}"

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
for compiler in "${COMPILERS[@]}"; do
    for type in "${TYPES[@]}"; do
        dir="${MATRIX_DIR:-$NUMBRIO_ROOT/build-matrix}/$compiler-$type"
        echo "== $compiler, $type"
        cmake -S "$NUMBRIO_ROOT" -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" \
            -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
            -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
            "${launcher[@]}" >/dev/null
        cmake --build "$dir" -j "$NUMBRIO_JOBS"
    done
done

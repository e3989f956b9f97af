#!/usr/bin/env bash
# Builds the Debian package build/numbrio_VERSION_ARCH.deb and checks it: a Release
# build in build-package/ with Debian's hardening flags and warnings as errors, laid
# out under /usr by CPack with dependencies from dpkg-shlibdeps; then lintian (no
# errors), desktop-file-validate and appstreamcli validate on what it holds.
# Usage: scripts/package.sh [cmake options...]
set -euo pipefail
source "$(dirname "$0")/common.sh"

# file: CPack finds the programs for dpkg-shlibdeps with it.
ensure_packages "${PROGRAM_PACKAGES[@]}" dpkg-dev file lintian desktop-file-utils appstream
BUILD_DIR="${PACKAGE_BUILD_DIR:-$NUMBRIO_ROOT/build-package}"
OUT_DIR="${PACKAGE_OUT_DIR:-$NUMBRIO_ROOT/build}"

# The flags a Debian package is built with, every hardening feature on.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$NUMBRIO_ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=OFF -DNUMBRIO_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "${launcher[@]}" "$@"
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS"

rm -f "$BUILD_DIR"/numbrio_*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
DEB="$(find "$BUILD_DIR" -maxdepth 1 -name "numbrio_*_$(dpkg --print-architecture).deb")"
[ -n "$DEB" ] || {
    echo "package.sh: CPack made no package" >&2
    exit 1
}
mkdir -p "$OUT_DIR"
rm -f "$OUT_DIR"/numbrio_*.deb # an older version's would be taken for this one
mv -f "$DEB" "$OUT_DIR/"
DEB="$OUT_DIR/$(basename "$DEB")"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
dpkg-deb -x "$DEB" "$WORK"
echo "== lintian"
lintian --fail-on error --info "$DEB"
echo "== desktop-file-validate"
desktop-file-validate "$WORK"/usr/share/applications/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net "$WORK"/usr/share/metainfo/*.metainfo.xml

echo "== $DEB"
echo "size: $(stat -c %s "$DEB") bytes, installed $(dpkg-deb -f "$DEB" Installed-Size) KiB"
echo "depends: $(dpkg-deb -f "$DEB" Depends)"
echo "recommends: $(dpkg-deb -f "$DEB" Recommends)"

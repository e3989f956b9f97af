#!/usr/bin/env bash
# The help pages in headless Chromium with axe-core (help_pages.mjs). axe-core and
# puppeteer-core, pinned in package.json and its lock file, are installed into
# NPM_DIR (in the build folder) when missing or when the lock file changed.
# Skips (77) only when Chromium cannot run here; under CI that is a failure.
# Usage: help_pages_test.sh PAGES_DIR NPM_DIR [SCREENSHOT_DIR]
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
PAGES="$1"
NPM_DIR="$2"
SHOTS="${3:-}"

skip() {
    if [ -n "${CI:-}" ]; then
        echo "FAILED: $* (CI must run the browser test; scripts/test.sh installs chromium)" >&2
        exit 1
    fi
    echo "SKIPPED: $*" >&2
    exit 77
}

CHROMIUM="$(command -v chromium || true)"
[ -n "$CHROMIUM" ] || skip "Chromium is not installed (apt-get install chromium)"
command -v node >/dev/null && command -v npm >/dev/null ||
    { echo "FAILED: node and npm are needed (apt-get install nodejs npm)" >&2; exit 1; }

WORK="$(mktemp -d -t numbrio-help.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

# Can Chromium start at all here? Its own error says why not.
if ! timeout 60 "$CHROMIUM" --headless --no-sandbox --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$WORK/probe" --dump-dom about:blank >"$WORK/probe.out" 2>"$WORK/probe.err"; then
    skip "Chromium cannot run here: $(tail -n 3 "$WORK/probe.err")"
fi

mkdir -p "$NPM_DIR"
if ! cmp -s "$HERE/package-lock.json" "$NPM_DIR/package-lock.json" || [ ! -d "$NPM_DIR/node_modules" ]; then
    cp "$HERE/package.json" "$HERE/package-lock.json" "$NPM_DIR/"
    (cd "$NPM_DIR" && npm ci --no-audit --no-fund --loglevel=error) ||
        { echo "FAILED: npm ci of the pinned axe-core and puppeteer-core" >&2; exit 1; }
fi
cp "$HERE/help_pages.mjs" "$NPM_DIR/"
node "$NPM_DIR/help_pages.mjs" "$CHROMIUM" "$PAGES" "$WORK/profile" ${SHOTS:+"$SHOTS"}

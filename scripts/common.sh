# Shared by the scripts: package set-up and the build.
# shellcheck shell=bash

NUMBRIO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NUMBRIO_JOBS="${NUMBRIO_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Installs the Debian packages that are missing; does nothing when all are there.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    # Other installs may hold apt's locks: wait for them rather than fail.
    $sudo apt-get -o DPkg::Lock::Timeout=1200 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=1200 install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# The program alone needs a compiler and Qt; the tests, benchmarks and the end-to-end
# test need the rest.
PROGRAM_PACKAGES=(build-essential cmake qt6-base-dev qt6-svg-dev libgl-dev libqt6svg6 libsqlite3-dev)
# Running it: Qt's window-system plugins and a font; a virtual screen, a key press and a
# screenshot where there is no display.
RUN_PACKAGES=(qt6-qpa-plugins fonts-dejavu-core xvfb xdotool imagemagick)
BUILD_PACKAGES=("${PROGRAM_PACKAGES[@]}" pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev libwayland-dev qt6-qpa-plugins fonts-dejavu-core python3 strace zsh fish x11-xserver-utils xauth)
# A real window manager (openbox) and a Wayland compositor (weston, with Qt's plugin)
# for the tests of how the windows behave on a desktop.
DESKTOP_PACKAGES=(xvfb xdotool imagemagick x11-utils openbox weston qt6-wayland)
# For the tests only: the desktops whose window managers and compositors treat dialogs
# their own way (sway with wtype for keys, IceWM's task bar). KWin is left out: it brings
# much of Plasma to every fresh run (its part of the window-manager test says so when it
# is missing); so is mutter until a test can drive it.
COMPOSITOR_PACKAGES=(sway wtype icewm)
# The screen-reader test: Orca, its speech and its buses.
SCREEN_READER_PACKAGES=(orca speech-dispatcher espeak-ng at-spi2-core python3-pyatspi dbus-daemon
    dbus-x11)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The help pages' test: a real browser (axe-core and puppeteer-core come from npm).
BROWSER_PACKAGES=(chromium)

# Node and npm for the help pages' test, unless some node is there already (a node
# package of another origin brings its own npm, which Debian's npm would clash with).
ensure_node() {
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        ensure_packages nodejs npm
    fi
}

# configure_and_build BUILD_DIR [cmake options...]: warnings are errors in every
# build the scripts make.
configure_and_build() {
    local dir="$1"
    shift
    configure_build "$dir" "$@"
    cmake --build "$dir" -j "$NUMBRIO_JOBS"
}

# configure_build BUILD_DIR [cmake options...]: configures only, for a script that builds
# some targets alone.
configure_build() {
    local dir="$1"
    shift
    cmake -S "$NUMBRIO_ROOT" -B "$dir" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
}

# Shared by the measuring scripts: the median of the numbers on standard input, one a
# line, and a process's resident memory in kB.
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# The first and third quartile of the numbers on standard input, one a line, as "Q1-Q3".
quartiles() {
    sort -n | awk '{v[NR] = $1} END {
        if (NR == 0) { print "-"; exit }
        printf "%.3f-%.3f", v[int((NR - 1) * 0.25) + 1], v[int((NR - 1) * 0.75 + 0.5) + 1] }'
}
resident_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# keep_lines PROGRAM DATA_HOME COUNT: COUNT kept lines in DATA_HOME/numbrio/numbrio.db
# for the measurements (sqlite3 needed). The program makes the database with one kept
# draw; the rest go in at once, a minute apart going back from now, games in turn.
keep_lines() {
    local program="$1" data="$2" count="$3"
    XDG_DATA_HOME="$data" "$program" --draw euromillions --keep >/dev/null
    sqlite3 "$data/numbrio/numbrio.db" "
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $count - 1)
        INSERT INTO lines (game, main, extra, drawn_utc_ms, origin)
        SELECT CASE i % 3 WHEN 0 THEN 'euromillions' WHEN 1 THEN 'powerball' ELSE 'uklotto' END,
               CASE i % 3 WHEN 2 THEN '2 14 23 31 35 45' ELSE '5 12 19 33 41' END,
               CASE i % 3 WHEN 0 THEN '3 8' WHEN 1 THEN '6' ELSE '' END,
               strftime('%s', 'now') * 1000 - (i + 1) * 60000, 'window'
        FROM n;"
}

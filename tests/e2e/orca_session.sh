# A screen reader of its own for a test: Orca on a private virtual screen, D-Bus
# session and accessibility bus, speaking through speech-dispatcher into a null sound
# device, its debug log read for what it says. Sourced by the screen-reader tests,
# which run inside a session of their own (in_private_session) and have called
# begin_test_work (drive.sh) before start_orca_session.
# shellcheck shell=bash

ORCA_PID=""
ORCA_LOG=""

# in_private_session SCRIPT ARGS...: runs the test script again inside a D-Bus session
# of its own, unless it already is; exits 77 (skipped) where there is no way to.
in_private_session() {
    [ -n "${NUMBRIO_PRIVATE_BUS:-}" ] && return 0
    command -v dbus-run-session >/dev/null || {
        echo "SKIPPED: dbus-run-session is not installed (scripts/test.sh installs it)"
        exit 77
    }
    NUMBRIO_PRIVATE_BUS=1 exec dbus-run-session -- bash "$@"
}

# start_orca_session: a private home under WORK (settings, speech and sound set-up),
# the virtual screen, and Orca, up and speaking. Fails after three tries.
start_orca_session() {
    export HOME="$WORK/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$WORK/run"
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    # Speech without a sound card must not hold Orca up: ALSA into a null device.
    cp -r /etc/speech-dispatcher/. "$XDG_CONFIG_HOME/speech-dispatcher/"
    printf '\nAudioOutputMethod "alsa"\n' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
    # No desktop settings daemon: settings live in memory, nothing is written to a
    # user's configuration.
    export GSETTINGS_BACKEND=memory
    # Qt joins the accessibility bus whatever the desktop says.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    export QT_ACCESSIBILITY=1

    start_xvfb || return 1

    # Orca writes its log through a block buffer: the last words it spoke could wait
    # there for more logging. A copy of its launcher opens the log line by line, and
    # does not refuse to start beside the Orca of another session (another test run,
    # or the user's own): this one has buses of its own.
    local launcher="$WORK/orca-line-buffered" orca python
    orca="$(command -v orca)"
    # Orca's own interpreter, which finds its modules; not whichever python3 is first.
    python="$(sed -n '1s/^#! *\([^ ]*\).*/\1/p' "$orca")"
    sed -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
        -e "s/^\( *\)if otherOrcas():/\1if False:/" "$orca" >"$launcher"
    grep -q "buffering=1" "$launcher" || cp "$orca" "$launcher"

    ORCA_LOG="$WORK/orca.log"
    local attempt
    for attempt in 1 2 3; do
        : >"$ORCA_LOG"
        "${python:-python3}" "$launcher" --debug-file="$ORCA_LOG" >"$WORK/orca-$attempt.out" 2>&1 &
        ORCA_PID=$!
        keep_log "$WORK/orca-$attempt.out"
        if wait_for_log 30 "SPEECH OUTPUT: 'Screen reader on.'"; then
            # Orca has its key listener once it has spoken.
            sleep 2
            return 0
        fi
        echo "Orca did not start (try $attempt)" >&2
        stop_process "$ORCA_PID"
        ORCA_PID=""
    done
    return 1
}

# stop_orca_session: Orca, the speech server it started and the virtual screen. Orca
# can be slow to end, or not end at all while speech hangs: it is given five seconds.
stop_orca_session() {
    if [ -n "$ORCA_PID" ] && kill -0 "$ORCA_PID" 2>/dev/null; then
        kill "$ORCA_PID" 2>/dev/null || true
        local tries=0
        while kill -0 "$ORCA_PID" 2>/dev/null && [ $tries -lt 50 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        kill -9 "$ORCA_PID" 2>/dev/null || true
        wait "$ORCA_PID" 2>/dev/null || true
    fi
    ORCA_PID=""
    local pidfile="${XDG_RUNTIME_DIR:-/nonexistent}/speech-dispatcher/pid/speech-dispatcher.pid"
    [ -f "$pidfile" ] && stop_process "$(cat "$pidfile")"
    stop_process "$NUMBRIO_XVFB_PID"
}

# wait_for_log SECONDS TEXT: succeeds once the log holds TEXT.
wait_for_log() {
    wait_until --while "$ORCA_PID" "$1" grep -qF -- "$2" "$ORCA_LOG" 2>/dev/null
}

# log_mark: where the log ends now; spoken_since reads what was said after it.
log_mark() { wc -l <"$ORCA_LOG"; }

# spoken_since MARK: every text Orca spoke after MARK, one a line, without quotes.
spoken_since() {
    tail -n +"$(($1 + 1))" "$ORCA_LOG" |
        sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\({.*}\)\{0,1\} *$/\1/p"
}

# press KEY...: each key (or chord) in turn with a pause after it: Orca answers
# slowly while it logs, and a key that comes too soon can reach the program before
# Orca has followed the last one.
press() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep "${PRESS_PAUSE:-0.6}"
    done
}

# chord MODIFIER KEY: the modifier held down while the key is pressed, each step
# on its own, as a slow hand does.
chord() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool key "$2"
    sleep 0.2
    xdotool keyup "$1"
    sleep "${PRESS_PAUSE:-0.6}"
}

# speech_settled MARK: waits until Orca has said something after MARK and then been
# quiet for a second (at most 15 seconds); prints all it said, one text a line.
speech_settled() {
    NUMBRIO_SPEECH_LAST=""
    NUMBRIO_SPEECH_QUIET=0
    wait_until 15 speech_quiet "$1" || true
    spoken_since "$1"
}
speech_quiet() { # MARK: something said, then the same for 20 looks in a row (a second)
    local now
    now="$(spoken_since "$1")"
    if [ -n "$now" ] && [ "$now" = "$NUMBRIO_SPEECH_LAST" ]; then
        NUMBRIO_SPEECH_QUIET=$((NUMBRIO_SPEECH_QUIET + 1))
    else
        NUMBRIO_SPEECH_QUIET=0
    fi
    NUMBRIO_SPEECH_LAST="$now"
    [ $NUMBRIO_SPEECH_QUIET -ge 20 ]
}

# Shared by the end-to-end tests: waiting on a condition, the note file's bytes, and an X11
# desktop of the test's own. Each test defines fail MESSAGE (which ends it) and WORK (its folder),
# and keeps the ids of what it starts for its cleanup.
# shellcheck shell=bash

# The EXIT trap of a test that keeps its program in APP_PID and all else it started in HELPERS.
end_everything() {
    local pid
    for pid in ${APP_PID-} "${HELPERS[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}

log() { printf '%s\n' "$*" >&2; }

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or the time is up.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# file_is FILE BYTES: FILE holds exactly BYTES (printf %b escapes).
file_is() { cmp -s "$1" <(printf '%b' "$2"); }

# expect_file FILE BYTES MESSAGE: waits for FILE to hold BYTES, else fails with MESSAGE.
expect_file() {
    wait_until 10 file_is "$1" "$2" || {
        log "$1 holds:"
        od -c "$1" >&2
        fail "$3"
    }
}

# A home, a runtime folder and the X11 platform of the test's own; no session bus or session
# manager of the caller's, so that the only tray is the one the test starts.
use_private_x_session() {
    mkdir -p -m 700 "$WORK/home" "$WORK/runtime"
    export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb
    unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
}

# An X server of the test's own, on a free display that it names itself: exports DISPLAY and sets
# XVFB_PID.
start_xvfb() {
    # -noreset: the server would otherwise reset when its last client leaves (the probe below),
    # and refuse the next one for a moment.
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_until 10 test -s "$WORK/display" || fail "Xvfb did not start"
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
    wait_until 10 xdpyinfo >/dev/null 2>&1 || fail "no X display"
}

# icewm as the window manager, without its task bar: a tray must come from trayer. Sets ICEWM_PID.
start_icewm() {
    mkdir -p "$WORK/icewm"
    export ICEWM_PRIVCFG="$WORK/icewm"
    printf 'ShowTaskBar=0\n' >"$WORK/icewm/preferences"
    icewm >"$WORK/icewm.log" 2>&1 &
    ICEWM_PID=$!
    wait_until 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
        || fail "icewm did not start: $(cat "$WORK/icewm.log")"
}

# trayer as the XEmbed tray host. Sets TRAYER_PID.
start_trayer() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
    TRAYER_PID=$!
    wait_until 10 sh -c 'xdotool search --onlyvisible --classname "^panel$" >/dev/null 2>&1' \
        || fail "trayer did not start"
}

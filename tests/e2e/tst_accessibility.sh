#!/usr/bin/env bash
# The real program as a screen reader and a keyboard user meet it: on its own X server (Xvfb)
# with a window manager (icewm), a private session bus and the accessibility bus on it
# (at-spi-bus-launcher), tst_accessibility.py reads and drives it through AT-SPI with pyatspi,
# as Orca does, and from the keyboard alone with xdotool.
#
#     tst_accessibility.sh path/to/vpagly [SCREENSHOT.png]
#
# SCREENSHOT keeps the screen with the focus on the date panel.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_accessibility.sh path/to/vpagly [SCREENSHOT.png]}")
SCREENSHOT=${2:-}
WORK=$(mktemp -d)
declare -a HELPERS=()
LAUNCHER_PID=""

fail() {
    log "FAIL: $*"
    exit 1
}

# The bus launcher ends the accessibility bus it started only when asked to end itself.
end_all() {
    if [ -n "$LAUNCHER_PID" ]; then
        kill -TERM "$LAUNCHER_PID" 2>/dev/null || true
        wait "$LAUNCHER_PID" 2>/dev/null || true
    fi
    end_everything
}
trap end_all EXIT

# A session bus of the test's own, and the accessibility bus that the program and the client
# find through it. Exports DBUS_SESSION_BUS_ADDRESS.
start_accessibility_bus() {
    # Its socket in WORK: the session's default is a file in /tmp, which a killed bus leaves.
    dbus-daemon --session --nofork --address="unix:dir=$WORK" --print-address=3 3>"$WORK/bus" \
        2>"$WORK/bus.log" &
    HELPERS+=("$!")
    wait_until 10 test -s "$WORK/bus" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    wait_until 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1 \
        || fail "the accessibility bus did not start: $(cat "$WORK/launcher.log")"
}

[ -x /usr/libexec/at-spi-bus-launcher ] \
    || fail "no /usr/libexec/at-spi-bus-launcher: apt-get install at-spi2-core"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
    || fail "no pyatspi for /usr/bin/python3: apt-get install python3-pyatspi"
command -v xwd >/dev/null || fail "no xwd: apt-get install x11-apps"
[ -x /usr/bin/convert ] || fail "no /usr/bin/convert: apt-get install imagemagick"

use_private_x_session
start_xvfb
HELPERS+=("$XVFB_PID")
start_icewm
HELPERS+=("$ICEWM_PID")
start_accessibility_bus
# Away from the windows, where a tooltip would open a window of its own.
xdotool mousemove 0 0

status=0
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/tst_accessibility.py" "$VPAGLY" "$WORK" \
    "$SCREENSHOT" || status=$?
if [ "$status" -ne 0 ]; then
    for output in "$WORK"/spoken.log "$WORK"/typed.log; do
        [ -s "$output" ] && { log "$(basename "$output") from the program:"; cat "$output" >&2; }
    done
    exit "$status"
fi

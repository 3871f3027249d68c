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

fail() {
    log "FAIL: $*"
    exit 1
}

trap end_everything EXIT

need accessibility program:xwd:x11-apps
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

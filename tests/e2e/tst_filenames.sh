#!/usr/bin/env bash
# The note file named on the command line is the one opened and saved, whatever it is called:
# after "--" a name such as "-reverse" or "-platform" is a file and never Qt's option, and a name
# that is not UTF-8 is found again when saving. Qt's own options before "--" still reach Qt.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_filenames.sh path/to/vpagly}")
WORK=$(mktemp -d)
FILES="$WORK/files"
declare -a HELPERS=()
APP_PID=""

trap end_everything EXIT

app_window() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name '^VPagly - ' 2>/dev/null | head -n 1
}

# start_on FILE [ENV-ARGUMENT...] -- ARGUMENT...: a fresh folder holding FILE (its bytes as given)
# with one note, "one"; the program started there with the arguments, and "Typed " typed into
# its window, which WINDOW then names.
start_on() {
    local file=$1
    shift
    local environment=()
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    rm -rf "$FILES"
    mkdir "$FILES"
    printf 'one\001\r\n' >"$FILES/$file"
    (cd "$FILES" && exec env "${environment[@]}" "$VPAGLY" "$@") >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until 20 sh -c "xdotool search --all --onlyvisible --pid $APP_PID --name '^VPagly - ' >/dev/null 2>&1" \
        || fail "no window for: vpagly $*"
    WINDOW=$(app_window)
    xdotool windowfocus --sync "$WINDOW"
    xdotool type --delay 10 "Typed "
}

# finish_on FILE: SIGTERM saves, status 0, and FILE holds the typing; no other file was made.
finish_on() {
    stop_with_sigterm
    expect_file "$FILES/$1" 'Typed one\001\r\n' "the typing was not saved in the file named"
    local others
    others=$(find "$FILES" -mindepth 1 ! -name "$1" -printf '%P\n')
    [ -z "$others" ] || fail "other files appeared: $others"
}

# opens NAME ARGUMENT...: the program started with the arguments opens NAME and saves to it.
opens() {
    local name=$1
    shift
    log "vpagly $* opens $name"
    start_on "$name" -- "$@"
    [ "$(xdotool getwindowname "$WINDOW")" = "VPagly - $name" ] \
        || fail "the window's title is $(xdotool getwindowname "$WINDOW")"
    finish_on "$name"
}

step_names_after_dashes() {
    opens -reverse -- -reverse
    # Were "-platform offscreen" Qt's, no window would come to this X server.
    opens -platform -- -platform offscreen
    opens -qwindowtitle -- -qwindowtitle
    opens --help --hidden -- --help
    opens -- -- --
}

# The name's bytes are not UTF-8: its decoded form in the title cannot be compared, the file
# written is the proof.
step_name_not_utf8() {
    local name
    name=$(printf 'caf\351 \377.dat')
    log "a name that is not UTF-8"
    start_on "$name" -- "$name"
    finish_on "$name"
    log "the same after --"
    start_on "$name" -- -- "$name"
    finish_on "$name"
}

step_qt_options_before_dashes() {
    log "-name before the file: Qt's class name for the window"
    start_on notes.dat -- -name probe notes.dat
    xprop -id "$WINDOW" WM_CLASS | grep -q '= "probe", ' \
        || fail "-name did not reach Qt: $(xprop -id "$WINDOW" WM_CLASS)"
    finish_on notes.dat
    log "-display and --platform with their values, without DISPLAY"
    start_on notes.dat -u DISPLAY -- -display "$DISPLAY" --platform xcb notes.dat
    finish_on notes.dat
}

use_private_x_session
start_xvfb
HELPERS+=("$XVFB_PID")
step_names_after_dashes
step_name_not_utf8
step_qt_options_before_dashes
log "PASS"

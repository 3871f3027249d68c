#!/usr/bin/env bash
# A stop signal ends the program within seconds whatever it shows: here each of its modal
# dialogs, and a context menu, is open when SIGTERM comes. The program must end by itself, with
# status 0, the typing saved and nothing the dialog asked about done.
#
# usage: tst_stopindialog.sh path/to/vpagly [STEP...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_stopindialog.sh path/to/vpagly [STEP...]}")
shift
WORK=$(mktemp -d)
NOTES="$WORK/notes.dat"
declare -a HELPERS=()
APP_PID=""

trap end_everything EXIT

# What SIGTERM comes into: a step name, how to open it (the x of a button in the row under the
# editor, or "menu" for the editor's context menu) and the title of the window it opens.
declare -A OPEN=([delete_confirm]=145 [quit_confirm]=310 [find_input]=224 [all_notes]=279
    [copy_information]=198 [context_menu]=menu)
declare -A TITLE=([delete_confirm]='^VPagly$' [quit_confirm]='^VPagly$' [find_input]='^VPagly$'
    [all_notes]='^All notes$' [copy_information]='^VPagly$' [context_menu]='')
STEPS=("$@")
[ ${#STEPS[@]} -gt 0 ] || STEPS=(delete_confirm quit_confirm find_input all_notes
    copy_information context_menu)

# Seconds from SIGTERM to the end: "within a second or two", with room for a loaded machine.
STOP_BOUND=5

main_window() { xdotool search --onlyvisible --name '^VPagly - ' 2>/dev/null | head -n 1; }
visible_windows() { xdotool search --all --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
window_titled() { xdotool search --all --onlyvisible --pid "$APP_PID" --name "$1" >/dev/null 2>&1; }

# True once the program has ended (a zombie until it is waited for).
has_ended() {
    local state
    state=$(sed 's/.*) //' "/proc/$APP_PID/stat" 2>/dev/null | cut -d ' ' -f 1) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

# Two notes, "one" shown, with "Typed " typed into it; the program has taken every key in when
# this returns.
start_and_type() {
    printf 'one\001\r\ntwo\001\r\n' >"$NOTES"
    "$VPAGLY" "$NOTES" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until 20 sh -c "xdotool search --onlyvisible --name '^VPagly - ' >/dev/null 2>&1" \
        || fail "the main window did not appear"
    WINDOW=$(main_window)
    xdotool windowfocus --sync "$WINDOW"
    xdotool type --delay 10 "Typed "
    # Select all and copy, and read the clipboard back: the program answers only after it has
    # taken every key typed before. The selection is undone by the End key.
    xdotool key ctrl+a ctrl+c
    wait_until 10 sh -c "xclip -o -selection clipboard 2>/dev/null | grep -q '^Typed one$'" \
        || fail "the typing did not reach the program"
    xdotool key ctrl+End
}

open_dialog() {
    local before
    before=$(visible_windows)
    if [ "${OPEN[$1]}" = menu ]; then
        xdotool mousemove --window "$WINDOW" 100 40 click 3
        wait_until 10 sh -c "[ \$(xdotool search --all --onlyvisible --pid $APP_PID 2>/dev/null | wc -l) -gt $before ]" \
            || fail "no context menu opened"
    else
        xdotool mousemove --window "$WINDOW" "${OPEN[$1]}" 159 click 1
        wait_until 10 window_titled "${TITLE[$1]}" || fail "no window titled ${TITLE[$1]} opened"
    fi
}

stop_in() {
    log "SIGTERM while $1 is open"
    start_and_type
    open_dialog "$1"
    kill -TERM "$APP_PID"
    if ! wait_until "$STOP_BOUND" has_ended; then
        local what
        what="it shows $(visible_windows) windows"
        window_titled "${TITLE[$1]:-^VPagly - }" && what="$what, $1 among them"
        fail "the program did not end within $STOP_BOUND seconds of SIGTERM with $1 open; $what"
    fi
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "SIGTERM with $1 open ended the program with status $status"
    # Both notes: the dialog's question was not taken for a yes (delete, quit, pick).
    expect_file "$NOTES" 'Typed one\001\r\ntwo\001\r\n' "SIGTERM with $1 open lost the typing"
}

use_private_x_session
start_xvfb
HELPERS+=("$XVFB_PID")
for step in "${STEPS[@]}"; do
    [ -n "${OPEN[$step]-}" ] || fail "no step $step"
    stop_in "$step"
done
log "PASS"

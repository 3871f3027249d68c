#!/usr/bin/env bash
# The X server dies under the program: Qt's X11 plugin ends it with exit(1), and the notes are
# saved on that way out. The exit status must tell how that save went, as after a normal end: 0
# when the note file holds the typing, 1 when the file could not be written (the typing is then
# in the emergency copy).
#
# usage: tst_displayloss.sh path/to/vpagly [saved|save_fails]...
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_displayloss.sh path/to/vpagly [saved|save_fails]...}")
shift
STEPS=("$@")
[ ${#STEPS[@]} -gt 0 ] || STEPS=(saved save_fails)
WORK=$(mktemp -d)
declare -a HELPERS=()
APP_PID=""

trap end_everything EXIT

# Root may write anywhere: as root the program runs as "nobody", for whom a read-only folder is
# read-only. Its home, runtime folder and note folder are then its own.
use_private_x_session
NOTE_DIR="$WORK/notes"
mkdir "$NOTE_DIR"
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
    AS_USER=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
    chmod 755 "$WORK"
    chown -R nobody "$HOME" "$XDG_RUNTIME_DIR" "$NOTE_DIR"
fi
NOTES="$NOTE_DIR/notes.dat"

main_window() { xdotool search --onlyvisible --name '^VPagly - ' 2>/dev/null | head -n 1; }

# Starts the program on its own new X server, on a note file holding one note "note", and types
# "Lost? " into it, which the program has taken in when this returns.
start_and_type() {
    # The server that the last round killed left its socket: removed while its number is known.
    remove_stale_x_files
    rm -f "$NOTES" "$WORK/display"
    printf 'note\001\r\n' >"$NOTES"
    [ ${#AS_USER[@]} -eq 0 ] || chown nobody "$NOTES"
    start_xvfb
    HELPERS+=("$XVFB_PID")
    "${AS_USER[@]}" "$VPAGLY" "$NOTES" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until 20 sh -c "xdotool search --onlyvisible --name '^VPagly - ' >/dev/null 2>&1" \
        || fail "the main window did not appear"
    xdotool windowfocus --sync "$(main_window)"
    xdotool type --delay 10 "Lost? "
    # Ctrl+A Ctrl+C and reading the clipboard back: the program answers only after it has taken
    # every key typed before.
    xdotool key ctrl+a ctrl+c
    wait_until 10 sh -c "xclip -o -selection clipboard 2>/dev/null | grep -q '^Lost? note$'" \
        || fail "the typing did not reach the program"
}

# The autosave follows two seconds after the last key: when it came first, the save on the way
# out had nothing left to do, and the attempt proves nothing.
autosave_came_first() { ! file_is "$NOTES" 'note\001\r\n'; }

# Kills the X server and waits for the program; sets STATUS to its exit status.
kill_display() {
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    STATUS=0
    wait "$APP_PID" || STATUS=$?
    APP_PID=""
    grep -q 'X11 connection broke' "$WORK/app.log" \
        || fail "the program did not end through the loss of the display"
}

step_saved() {
    log "the X server dies with typing unsaved: saved, exit status 0"
    for _ in 1 2 3; do
        start_and_type
        if autosave_came_first; then
            log "the autosave came before the X server died; again"
            kill -KILL "$XVFB_PID" "$APP_PID" 2>/dev/null || true
            wait "$APP_PID" "$XVFB_PID" 2>/dev/null || true
            APP_PID=""
            continue
        fi
        kill_display
        [ "$STATUS" -eq 0 ] || fail "the notes were saved, yet the exit status is $STATUS"
        expect_file "$NOTES" 'Lost? note\001\r\n' "the typing was not saved when the X server died"
        return 0
    done
    fail "the autosave always came first: the display loss itself was never tested"
}

step_save_fails() {
    log "the X server dies and the note file cannot be written: exit status 1"
    for _ in 1 2 3; do
        start_and_type
        chmod a-w "$NOTES" "$NOTE_DIR"
        if autosave_came_first; then
            log "the autosave came before the folder was made read-only; again"
            kill -KILL "$XVFB_PID" "$APP_PID" 2>/dev/null || true
            wait "$APP_PID" "$XVFB_PID" 2>/dev/null || true
            APP_PID=""
            chmod u+w "$NOTES" "$NOTE_DIR"
            continue
        fi
        kill_display
        chmod u+w "$NOTES" "$NOTE_DIR"
        [ "$STATUS" -eq 1 ] || fail "the save failed, yet the exit status is $STATUS"
        file_is "$NOTES" 'note\001\r\n' || fail "the read-only note file was changed"
        local copy
        copy=$(sed -n 's/.*they are kept in //p' "$WORK/app.log")
        [ -n "$copy" ] || fail "standard error did not say where the notes are kept"
        grep -q 'Lost? note' "$copy" || fail "the emergency copy $copy lacks the typing"
        return 0
    done
    fail "the autosave always came first: the failed save itself was never tested"
}

for step in "${STEPS[@]}"; do
    case "$step" in
    saved | save_fails) "step_$step" ;;
    *) fail "no step $step" ;;
    esac
done
log "PASS"

#!/usr/bin/env bash
# The earlier versions of the note file, with the real program on its own X server (Xvfb) and a
# window manager (icewm): a note deleted in the window is kept as a version, `--versions` lists
# it with the deleted note's first words, `--restore` brings it back into the running window,
# a version opens read-only beside the running copy, a state folder that cannot be written
# never stops a save, and a restore with more versions than are kept keeps the one it restores.
#
#     tst_versions.sh path/to/vpagly [SCREENSHOT.png]
#
# SCREENSHOT keeps the read-only window of a version.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_versions.sh path/to/vpagly [SCREENSHOT.png]}")
SCREENSHOT=${2:-}
WORK=$(mktemp -d)
NOTES="$WORK/notes.dat"
declare -a HELPERS=()
APP_PID=""

trap end_everything EXIT

# The three notes at the start, and what is left once the second is deleted.
ORIGINAL='Buy milk\001\r\nCall the dentist about the broken crown before Friday\002\r\nWater the plants\001\r\n'
AFTER_DELETE='Buy milk\001\r\nWater the plants\001\r\n'
# "C" copies all notes with a separator line after each.
SEPARATOR='------------------------------------'

# --- the program ---------------------------------------------------------------------------------

# The main window of the copy on the note file, and the read-only window of a version.
main_window() { xdotool search --onlyvisible --name "^VPagly - .*/notes\\.dat\$" 2>/dev/null | head -n 1; }
read_only_window() { xdotool search --onlyvisible --name '^VPagly \(read-only\) - ' 2>/dev/null | head -n 1; }
dialog_window() { xdotool search --onlyvisible --name '^VPagly$' 2>/dev/null | head -n 1; }

start_app() {
    "$VPAGLY" "$NOTES" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until 20 main_window >/dev/null || fail "the main window did not appear"
    WINDOW=$(main_window)
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
}

stop_app() {
    kill -TERM "$APP_PID"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
}

# Answers the program's dialog with its default button (Yes, or OK).
answer_dialog() {
    wait_until 10 dialog_window >/dev/null || fail "no dialog appeared"
    xdotool windowactivate --sync "$(dialog_window)" 2>/dev/null || true
    xdotool key Return
    wait_until 10 sh -c "! xdotool search --onlyvisible --name '^VPagly\$' >/dev/null 2>&1" \
        || fail "the dialog did not close"
}

# click WINDOW X Y: clicks at a place in a window's client area; the buttons are where
# tst_desktop finds them.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
click_next() { click "$1" 88 159; }
click_new() { click "$1" 120 159; }
click_delete() { click "$1" 145 159; }
click_copy() { click "$1" 198 159; }

type_into() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool type --delay 30 "$2"
}

clipboard_is() { cmp -s <(xclip -o -selection clipboard 2>/dev/null) <(printf '%b' "$1"); }

# copy_all_shows WINDOW TEXT: "C" in the window puts TEXT on the clipboard.
copy_all_shows() {
    click_copy "$1"
    answer_dialog
    clipboard_is "$2"
}

# The command-line side runs where no display is: it must never need one.
without_display() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }

versions_folder() {
    local folders=("$XDG_STATE_HOME"/vpagly/versions/notes.dat-*)
    if [ "${#folders[@]}" -ne 1 ] || [ ! -d "${folders[0]}" ]; then
        fail "not one versions folder: ${folders[*]}"
    fi
    printf '%s\n' "${folders[0]}"
}

mode_of() { stat -c %a "$1"; }

# The window manager's frame around a window, caption and all: its ancestor below the root.
frame_of() {
    local window=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -children -id "$window" | awk '/Parent window id:/ {print $4}') \
        && [ -n "$parent" ] && [ "$parent" != "$root" ]; do
        window=$parent
    done
    printf '%s\n' "$window"
}

# --- the steps -----------------------------------------------------------------------------------

step_delete_keeps_a_version() {
    log "D answered Yes: the autosave keeps the version before it"
    printf '%b' "$ORIGINAL" >"$NOTES"
    chmod 600 "$NOTES"
    start_app
    click_next "$WINDOW"
    click_delete "$WINDOW"
    answer_dialog
    expect_file "$NOTES" "$AFTER_DELETE" "the autosave did not save the deletion"
}

step_versions_names_the_deleted_note() {
    log "--versions names the deleted note"
    local status=0
    without_display "$VPAGLY" --versions "$NOTES" >"$WORK/versions.out" 2>"$WORK/versions.err" \
        || status=$?
    [ "$status" -eq 0 ] || fail "--versions ended with status $status: $(cat "$WORK/versions.err")"
    [ ! -s "$WORK/versions.err" ] || fail "--versions said: $(cat "$WORK/versions.err")"
    log "$(cat "$WORK/versions.out")"
    local lines
    lines=$(grep -c '^[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] ' "$WORK/versions.out" || true)
    [ "$lines" -eq 1 ] || fail "--versions listed $lines versions, not the one kept"
    local line
    line=$(grep '^[0-9]' "$WORK/versions.out")
    case $line in
    *"note deleted"*"3 notes"*'lost "Call the dentist about the broken crown…"'*) ;;
    *) fail "--versions did not name the deleted note: $line" ;;
    esac
    VERSION=${line##* }
    [ -f "$VERSION" ] || fail "the version's path is no file: $VERSION"
    cmp -s "$VERSION" <(printf '%b' "$ORIGINAL") || fail "the version does not hold the notes before D"
    # A listing that goes nowhere is no success.
    status=0
    without_display "$VPAGLY" --versions "$NOTES" >/dev/full 2>/dev/null || status=$?
    [ "$status" -eq 1 ] || fail "--versions into a full disk ended with status $status, not 1"
}

step_restore_reaches_the_running_window() {
    log "--restore brings the note back, into the running window too"
    local status=0
    without_display "$VPAGLY" --restore "$VERSION" "$NOTES" >"$WORK/restore.out" \
        2>"$WORK/restore.err" || status=$?
    [ "$status" -eq 0 ] || fail "--restore ended with status $status: $(cat "$WORK/restore.err")"
    [ ! -s "$WORK/restore.err" ] || fail "--restore said: $(cat "$WORK/restore.err")"
    log "$(cat "$WORK/restore.out")"
    file_is "$NOTES" "$ORIGINAL" || fail "the note file does not hold the version's bytes"
    local before_restore
    before_restore=$(sed -n 's/.*; what it held before is kept as \(.*\)\.$/\1/p' "$WORK/restore.out")
    [ -n "$before_restore" ] || fail "--restore did not say where the note file's content went"
    file_is "$before_restore" "$AFTER_DELETE" || fail "the version before the restore is not the note file as it was"

    # The running copy had nothing unsaved: it takes the restored file in by itself.
    local all="Buy milk\r\n$SEPARATOR\r\nCall the dentist about the broken crown before Friday\r\n$SEPARATOR\r\nWater the plants\r\n$SEPARATOR\r\n"
    wait_until 20 copy_all_shows "$WINDOW" "$all" || {
        log "the clipboard holds:"
        xclip -o -selection clipboard >&2 || true
        fail "the running window does not show the three restored notes"
    }
    kill -0 "$APP_PID" || fail "the running copy ended"
    file_is "$NOTES" "$ORIGINAL" || fail "the running copy wrote over the restored file"

    local folder
    folder=$(versions_folder)
    # The versions, their names starting with the year, beside the record of the note file.
    local kept=("$folder"/2*)
    [ "${#kept[@]}" -eq 2 ] || fail "the versions folder holds ${#kept[@]} versions: ${kept[*]}"
    [ "$(cat "$folder/note-file")" = "$(realpath "$NOTES")" ] \
        || fail "the versions folder names $(cat "$folder/note-file"), not the note file"
    [[ " ${kept[*]} " == *" $VERSION "* && " ${kept[*]} " == *" $before_restore "* ]] \
        || fail "the versions folder holds ${kept[*]}, not $VERSION and $before_restore"
    local path
    for path in "$XDG_STATE_HOME/vpagly/versions" "$folder"; do
        [ "$(mode_of "$path")" = 700 ] || fail "$path has mode $(mode_of "$path"), not 700"
    done
    for path in "${kept[@]}"; do
        [ "$(mode_of "$path")" = 600 ] || fail "$path has mode $(mode_of "$path"), not 600"
    done
    without_display "$VPAGLY" --versions "$NOTES" >"$WORK/versions.out" 2>&1 \
        || fail "--versions failed after the restore: $(cat "$WORK/versions.out")"
    grep -q "before a restore .*$before_restore\$" "$WORK/versions.out" \
        || fail "--versions does not list the version before the restore: $(cat "$WORK/versions.out")"

    # A link by a version's name is no version: it could lead anywhere by the time it is read.
    local link="$folder/20000101T000000Z-day"
    ln -s "$VERSION" "$link"
    status=0
    without_display "$VPAGLY" --restore "$link" "$NOTES" >/dev/null 2>&1 || status=$?
    rm "$link"
    [ "$status" -eq 2 ] || fail "--restore of a link ended with status $status, not 2"
    file_is "$NOTES" "$ORIGINAL" || fail "the refused restore changed the note file"
}

step_version_opens_read_only() {
    log "a version opens read-only, beside the copy on the note file"
    local before
    before=$(stat -c '%i %s %Y' "$VERSION")
    "$VPAGLY" "$VERSION" >"$WORK/readonly.log" 2>&1 &
    local viewer=$!
    HELPERS+=("$viewer")
    wait_until 20 read_only_window >/dev/null \
        || fail "no read-only window: $(cat "$WORK/readonly.log")"
    local window
    window=$(read_only_window)
    local caption
    caption=$(xdotool getwindowname "$window")
    [ "$caption" = "VPagly (read-only) - $VERSION" ] || fail "the caption reads: $caption"
    kill -0 "$APP_PID" || fail "the copy on the note file ended"
    [ -n "$(main_window)" ] || fail "the copy on the note file lost its window"

    type_into "$window" "typed "
    click_new "$window"
    click_delete "$window"
    # Ctrl+A Ctrl+C reads the note back only after every key typed before was taken.
    xdotool key ctrl+a ctrl+c
    wait_until 10 clipboard_is 'Buy milk' || fail "the read-only note took the typing"
    [ -z "$(dialog_window)" ] || fail "a command that changes notes asked something"
    if [ -n "$SCREENSHOT" ]; then
        xwd -id "$(frame_of "$window")" -silent | /usr/bin/convert xwd:- "$SCREENSHOT"
        log "screenshot: $SCREENSHOT"
    fi

    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    local status=0
    wait_until 10 has_gone "$viewer" || fail "closing the read-only window did not end it"
    wait "$viewer" || status=$?
    [ "$status" -eq 0 ] || fail "the read-only copy ended with status $status: $(cat "$WORK/readonly.log")"
    [ "$(stat -c '%i %s %Y' "$VERSION")" = "$before" ] || fail "the version file was written"
    cmp -s "$VERSION" <(printf '%b' "$ORIGINAL") || fail "the version's bytes changed"
    local folder
    folder=$(versions_folder)
    local kept=("$folder"/2*)
    [ "${#kept[@]}" -eq 2 ] || fail "the read-only copy kept versions: ${kept[*]}"
    stop_app
    grep -qi 'version' "$WORK/app.log" && fail "the program warned about versions: $(cat "$WORK/app.log")"
    return 0
}

step_unwritable_state_folder_never_stops_a_save() {
    log "no state folder to write: the notes are saved all the same, with one warning"
    local blocked="$WORK/blocked-state"
    mkdir -p "$blocked"
    # A file where the program's state folder goes: nobody, root included, can make it.
    : >"$blocked/vpagly"
    XDG_STATE_HOME=$blocked start_app
    type_into "$WINDOW" "Saved "
    expect_file "$NOTES" "Saved ${ORIGINAL}" "the first save did not happen"
    type_into "$WINDOW" "again "
    expect_file "$NOTES" "Saved again ${ORIGINAL}" "the second save did not happen"
    stop_app
    local warnings
    warnings=$(grep -ci 'version' "$WORK/app.log" || true)
    [ "$warnings" -eq 1 ] || fail "standard error holds $warnings warnings about versions, not one"
    if [ ! -f "$blocked/vpagly" ] || [ -s "$blocked/vpagly" ]; then
        fail "the file in the way was changed"
    fi
}

step_restore_beyond_the_limits_keeps_its_version() {
    log "--restore with 200 versions after it: the version restored stays; another user's are no versions"
    local folder
    folder=$(versions_folder)
    # Dated a day ahead, one a second, so that the version to restore is the oldest.
    local start i
    start=$(($(date +%s) + 86400))
    for ((i = 0; i < 200; i++)); do
        printf 'later %d\001\r\n' "$i" >"$folder/$(date -u -d "@$((start + i))" +%Y%m%dT%H%M%SZ)-day"
    done
    local planted=""
    if [ "$(id -u)" -eq 0 ]; then
        planted="$folder/$(date -u -d "@$((start + 300))" +%Y%m%dT%H%M%SZ)-day"
        printf 'planted\001\r\n' >"$planted"
        chown nobody "$planted"
    fi
    local status=0
    without_display "$VPAGLY" --restore "$VERSION" "$NOTES" >"$WORK/restore.out" \
        2>"$WORK/restore.err" || status=$?
    [ "$status" -eq 0 ] || fail "--restore ended with status $status: $(cat "$WORK/restore.err")"
    file_is "$NOTES" "$ORIGINAL" || fail "the note file does not hold the version's bytes"
    cmp -s "$VERSION" <(printf '%b' "$ORIGINAL") || fail "the version restored was dropped"
    [ -z "$planted" ] && return 0
    [ -f "$planted" ] || fail "another user's file was removed"
    without_display "$VPAGLY" --versions "$NOTES" >"$WORK/versions.out" 2>&1 \
        || fail "--versions failed: $(cat "$WORK/versions.out")"
    ! grep -qF "$planted" "$WORK/versions.out" || fail "--versions lists another user's file"
}

need display
command -v xclip >/dev/null || fail "no xclip: apt-get install xclip"
if [ -n "$SCREENSHOT" ]; then
    command -v xwd >/dev/null || fail "no xwd: apt-get install x11-apps"
    [ -x /usr/bin/convert ] || fail "no /usr/bin/convert: apt-get install imagemagick"
fi
use_private_x_session
export XDG_STATE_HOME="$WORK/state"
start_xvfb
HELPERS+=("$XVFB_PID")
start_icewm
HELPERS+=("$ICEWM_PID")

step_delete_keeps_a_version
step_versions_names_the_deleted_note
step_restore_reaches_the_running_window
step_version_opens_read_only
step_unwritable_state_folder_never_stops_a_save
step_restore_beyond_the_limits_keeps_its_version
log "PASS"

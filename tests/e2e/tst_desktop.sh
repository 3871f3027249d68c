#!/usr/bin/env bash
# Drives the real program as a user would: on its own X server (Xvfb) with a window manager
# (icewm) and a tray host (trayer), through xdotool and xclip, checking the note file on disk
# after each step.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_desktop.sh path/to/vpagly}")
WORK=$(mktemp -d)
NOTES="$WORK/notes.dat"
declare -a HELPERS=()
APP_PID=""

trap end_everything EXIT

# --- the desktop -----------------------------------------------------------------------------

start_desktop() {
    use_private_x_session
    start_xvfb
    HELPERS+=("$XVFB_PID")
    start_icewm
    HELPERS+=("$ICEWM_PID")
}

start_tray() {
    start_trayer
    HELPERS+=("$TRAYER_PID")
}

stop_tray() {
    kill "$TRAYER_PID"
    wait "$TRAYER_PID" 2>/dev/null || true
}

# --- the program ---------------------------------------------------------------------------------

start_app() {
    "$VPAGLY" "$NOTES" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_for_window
}

main_window() { xdotool search --onlyvisible --name "^VPagly - " 2>/dev/null | head -n 1; }

wait_for_window() {
    wait_until "$PATIENCE" sh -c "xdotool search --onlyvisible --name '^VPagly - ' >/dev/null 2>&1" \
        || fail "the main window did not appear"
    WINDOW=$(main_window)
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
}

window_is_hidden() { ! xdotool search --onlyvisible --name "^VPagly - " >/dev/null 2>&1; }

# The program's message boxes carry its name as their title.
dialog_window() { xdotool search --onlyvisible --name '^VPagly$' 2>/dev/null | head -n 1; }

# Answers the program's dialog with its default button (Yes, or OK).
answer_dialog() {
    wait_until "$PATIENCE" sh -c "xdotool search --onlyvisible --name '^VPagly$' >/dev/null 2>&1" \
        || fail "no dialog appeared"
    local dialog
    dialog=$(dialog_window)
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key Return
    wait_until "$PATIENCE" sh -c "! xdotool search --onlyvisible --name '^VPagly$' >/dev/null 2>&1" \
        || fail "the dialog did not close"
}

# click X Y: clicks at a place in the main window's client area.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}
click_prev() { click 16 159; }
click_next() { click 88 159; }
click_new() { click 120 159; }
click_delete() { click 145 159; }
click_priority() { click 173 159; }
click_copy() { click 198 159; }

type_text() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
    xdotool type --delay 30 "$1"
}

close_with_window_manager() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
}

# The program's small viewable window: the X server may give a new copy's icon the number that
# an earlier copy's main window had, so only the size tells them apart.
tray_icon() {
    local id
    for id in $(xdotool search --class vpagly 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || continue
        [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -le 64 ] && { echo "$id"; return 0; }
    done
    return 1
}

# --- the steps -----------------------------------------------------------------------------------

step_edit_close_and_tray() {
    log "edit, next, close to the tray, back from the tray"
    printf 'first\001\r\nsecond\001\r\n' >"$NOTES"
    start_app
    type_text "Hello "
    click_next
    type_text "Two "
    close_with_window_manager
    wait_until "$PATIENCE" window_is_hidden || fail "the window was not hidden"
    expect_file "$NOTES" 'Hello first\001\r\nTwo second\001\r\n' "the close did not save the edits"
    wait_until "$PATIENCE" tray_icon >/dev/null || fail "no tray icon"

    xdotool mousemove --window "$(tray_icon)" 4 4 click 1
    wait_for_window
    # Still on the second note: what we type lands there.
    type_text "Back "
    close_with_window_manager
    expect_file "$NOTES" 'Hello first\001\r\nBack Two second\001\r\n' "the tray did not bring back note 2"
}

# Every button and a double click on the icon: left and right show the window, the rest nothing,
# and none of them ends the program.
step_every_tray_button() {
    log "every mouse button on the tray icon"
    local button
    for button in 2 4 5 6 7 8; do
        xdotool mousemove --window "$(tray_icon)" 4 4 click "$button"
        kill -0 "$APP_PID" || fail "button $button on the tray icon ended the program"
        window_is_hidden || fail "button $button on the tray icon showed the window"
    done
    for button in 3 1; do
        xdotool mousemove --window "$(tray_icon)" 4 4 click "$button"
        wait_for_window
        kill -0 "$APP_PID" || fail "button $button on the tray icon ended the program"
        close_with_window_manager
        wait_until "$PATIENCE" window_is_hidden || fail "the window was not hidden"
        wait_until "$PATIENCE" tray_icon >/dev/null || fail "no tray icon after the close"
    done
    xdotool mousemove --window "$(tray_icon)" 4 4 click --repeat 2 --delay 80 1
    wait_for_window
    kill -0 "$APP_PID" || fail "a double click on the tray icon ended the program"
    close_with_window_manager
    wait_until "$PATIENCE" window_is_hidden || fail "the window was not hidden"
    wait_until "$PATIENCE" tray_icon >/dev/null || fail "no tray icon after the close"
}

step_commands() {
    log "N, P, D answered Yes, C"
    xdotool mousemove --window "$(tray_icon)" 4 4 click 1
    wait_for_window
    click_new
    click_priority
    close_with_window_manager
    expect_file "$NOTES" 'Hello first\001\r\nBack Two second\001\r\nNew Note 3\002\r\n' "N and P"

    xdotool mousemove --window "$(tray_icon)" 4 4 click 1
    wait_for_window
    click_prev
    click_delete
    answer_dialog
    click_copy
    answer_dialog
    local expected='Hello first\r\n------------------------------------\r\nNew Note 3\r\n------------------------------------\r\n'
    cmp -s <(xclip -o -selection clipboard) <(printf '%b' "$expected") \
        || fail "the clipboard does not hold the copy-all text"
    close_with_window_manager
    expect_file "$NOTES" 'Hello first\001\r\nNew Note 3\002\r\n' "D answered Yes"
}

step_sigterm_saves() {
    log "SIGTERM with unsaved edits"
    xdotool mousemove --window "$(tray_icon)" 4 4 click 1
    wait_for_window
    type_text "Term "
    kill -TERM "$APP_PID"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
    expect_file "$NOTES" 'Term Hello first\001\r\nNew Note 3\002\r\n' "SIGTERM lost the edits"
}

step_single_instance() {
    log "a second start on the same file"
    start_app
    local first=$APP_PID
    close_with_window_manager
    wait_until "$PATIENCE" window_is_hidden || fail "the window was not hidden"
    local before
    before=$(stat -c '%Y.%s' "$NOTES")
    sleep 1 # a rewrite would show in the modification time
    # Through another path to the same file.
    local status=0
    (cd "$WORK" && timeout 20 "$VPAGLY" ./notes.dat >/dev/null 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "the second start ended with status $status"
    wait_for_window
    kill -0 "$first" || fail "the first copy is gone"
    [ "$(stat -c '%Y.%s' "$NOTES")" = "$before" ] || fail "the second start touched the file"

    # The same file by another name, in another environment: the guard is the file itself.
    log "a start on a hard link of the file, without XDG_RUNTIME_DIR, as from cron or ssh"
    close_with_window_manager
    wait_until "$PATIENCE" window_is_hidden || fail "the window was not hidden"
    ln "$NOTES" "$WORK/hard.dat"
    status=0
    timeout 20 env -u XDG_RUNTIME_DIR "$VPAGLY" "$WORK/hard.dat" >/dev/null 2>&1 || status=$?
    rm "$WORK/hard.dat"
    [ "$status" -eq 0 ] || fail "the start on the hard link ended with status $status"
    wait_for_window
    kill -0 "$first" || fail "the first copy is gone"
    [ "$(stat -c '%Y.%s' "$NOTES")" = "$before" ] || fail "the start on the hard link touched the file"

    log "a start after the first copy was killed"
    kill -KILL "$first"
    wait "$first" 2>/dev/null || true
    wait_until "$PATIENCE" window_is_hidden || fail "the killed copy's window stayed"
    start_app
    close_with_window_manager
    wait_until "$PATIENCE" window_is_hidden || fail "the window was not hidden"
}

step_autosave_survives_sigkill() {
    log "a pause saves: SIGKILL afterwards loses nothing"
    xdotool mousemove --window "$(tray_icon)" 4 4 click 1
    wait_for_window
    type_text "Auto "
    # No close, no quit: only the autosave can put it there.
    expect_file "$NOTES" 'Auto Term Hello first\001\r\nNew Note 3\002\r\n' "the pause did not save"
    kill -KILL "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
    expect_file "$NOTES" 'Auto Term Hello first\001\r\nNew Note 3\002\r\n' "SIGKILL lost the autosave"
    start_app
}

step_failed_final_save() {
    log "the last save fails: an emergency copy, then a non-zero exit status"
    # A folder where the note file was: no save can succeed, not even for root.
    mv -f "$NOTES" "$NOTES.kept"
    mkdir "$NOTES"
    type_text "Rescued "
    kill -TERM "$APP_PID"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 1 ] || fail "a failed last save ended with status $status"
    local copy
    copy=$(sed -n 's/.*they are kept in //p' "$WORK/app.log")
    [ -n "$copy" ] || fail "standard error did not say where the notes are kept"
    case "$copy" in
    "${XDG_STATE_HOME:-$HOME/.local/state}"/vpagly/*) ;;
    *) fail "the emergency copy is not in the state folder: $copy" ;;
    esac
    grep -q 'Rescued' "$copy" || fail "the emergency copy lacks the typing"
    rmdir "$NOTES"
    mv -f "$NOTES.kept" "$NOTES"
}

# The X server dies under the program: the platform plugin ends it through exit(), and the
# notes are saved on that way out, before any autosave.
step_display_loss_saves() {
    log "the X server dies"
    local notes="$WORK/display-loss.dat"
    for _ in 1 2 3; do
        printf 'note\001\r\n' >"$notes"
        # The server that the last round killed left its socket: removed while its number is
        # still known.
        remove_stale_x_files
        rm -f "$WORK/display2"
        Xvfb -displayfd 5 -screen 0 640x480x24 -nolisten tcp -noreset 5>"$WORK/display2" 2>/dev/null &
        local xvfb=$!
        HELPERS+=("$xvfb")
        wait_until "$PATIENCE" test -s "$WORK/display2" || fail "the second Xvfb did not start"
        local display
        display=":$(cat "$WORK/display2")"
        DISPLAY=$display no_key_repeat
        DISPLAY=$display "$VPAGLY" "$notes" >"$WORK/app2.log" 2>&1 &
        local app=$!
        HELPERS+=("$app")
        wait_until "$PATIENCE" sh -c "DISPLAY=$display xdotool search --onlyvisible --name '^VPagly - ' >/dev/null 2>&1" \
            || fail "no window on the second display"
        local window
        window=$(DISPLAY=$display xdotool search --onlyvisible --name '^VPagly - ' | head -n 1)
        DISPLAY=$display xdotool windowfocus --sync "$window"
        DISPLAY=$display xdotool type --delay 10 "Lost? "
        # Ctrl+A Ctrl+C and reading the clipboard back: the program answers only after it has
        # taken every key typed before.
        DISPLAY=$display xdotool key ctrl+a ctrl+c
        wait_until "$PATIENCE" sh -c "DISPLAY=$display xclip -o -selection clipboard 2>/dev/null | grep -q '^Lost? note$'" \
            || fail "the typing did not reach the program"
        local saved_before=false
        cmp -s "$notes" <(printf 'note\001\r\n') || saved_before=true
        kill -KILL "$xvfb"
        wait "$app" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        if $saved_before; then
            log "the autosave came before the X server died; again"
            continue
        fi
        cmp -s "$notes" <(printf 'Lost? note\001\r\n') && return 0
        od -c "$notes" >&2
        cat "$WORK/app2.log" >&2
        fail "the notes were not saved when the X server died"
    done
    fail "the autosave always came first: the display loss itself was never tested"
}

step_command_line() {
    log "the command line: --help and --version without a display, a mistake, --hidden"
    local out status=0
    out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$VPAGLY" --help) || fail "--help failed"
    grep -q '^Usage: vpagly' <<<"$out" || fail "--help printed: $out"
    out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$VPAGLY" --version) || fail "--version failed"
    [ "$out" = "VPagly 1.0" ] || fail "--version printed: $out"
    "$VPAGLY" --bogus "$NOTES" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 2 ] || fail "an unknown option ended with status $status"
    grep -q 'bogus' "$WORK/err" || fail "an unknown option was not named on standard error"
    [ ! -s "$WORK/out" ] || fail "an unknown option printed on standard output"

    kill -TERM "$APP_PID"
    wait "$APP_PID" || fail "the program ended with an error on SIGTERM"
    "$VPAGLY" --hidden "$NOTES" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until "$PATIENCE" tray_icon >/dev/null || fail "--hidden showed no tray icon"
    window_is_hidden || fail "--hidden showed the window"
    # The right button first: the one many users try first on a tray icon, at login.
    xdotool mousemove --window "$(tray_icon)" 4 4 click 3
    wait_for_window
    kill -0 "$APP_PID" || fail "a right click on the tray icon after --hidden ended the program"
}

# The tray's panel ends while the window is hidden in it: the window goes to the taskbar, minimised,
# instead of staying out of reach.
step_tray_goes_away() {
    log "the tray goes away while the window is hidden in it"
    close_with_window_manager
    wait_until "$PATIENCE" window_is_hidden || fail "the window was not hidden"
    wait_until "$PATIENCE" tray_icon >/dev/null || fail "no tray icon after the close"
    stop_tray
    wait_until "$PATIENCE" sh -c "xprop -id $WINDOW WM_STATE 2>/dev/null | grep -q Iconic" \
        || fail "the window stayed hidden with no tray to bring it back"
    kill -0 "$APP_PID" || fail "the program ended"
    start_tray
}

step_no_tray_minimises() {
    log "no tray: the close box minimises"
    kill -TERM "$APP_PID"
    wait "$APP_PID" || true
    APP_PID=""
    stop_tray
    start_app
    type_text "Min "
    close_with_window_manager
    wait_until "$PATIENCE" sh -c "xprop -id $WINDOW WM_STATE | grep -q Iconic" \
        || fail "the window was not minimised"
    kill -0 "$APP_PID" || fail "the program ended"
    expect_file "$NOTES" 'Min Auto Term Hello first\001\r\nNew Note 3\002\r\n' "the close did not save"
}

start_desktop
start_tray
step_edit_close_and_tray
step_every_tray_button
step_commands
step_sigterm_saves
step_single_instance
step_autosave_survives_sigkill
step_command_line
step_tray_goes_away
step_no_tray_minimises
step_failed_final_save
step_display_loss_saves
log "PASS"

#!/usr/bin/env bash
# The program in the X11 session around it, on its own Xvfb server: logging out through a real
# session manager (xsm, driven through its own window with xdotool), and a tray host (trayer)
# that comes up after the program, as a panel may at login. Checks the note file on disk.
#
#   tst_x11session.sh path/to/vpagly [STEP...]     the usual steps when none is named
set -Eeuo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_x11session.sh path/to/vpagly [STEP...]}")
shift
USUAL_STEPS=(session_manager late_tray_host)
WORK=$(mktemp -d)
NOTES="$WORK/notes.dat"
declare -a HELPERS=()
APP_PID=""

fail() {
    log "FAIL: $*"
    local file
    for file in "$WORK"/*.log; do
        [ -s "$file" ] && { log "--- $(basename "$file"):"; tail -n 20 "$file" >&2; }
    done
    exit 1
}

trap end_everything EXIT
# Any other command that fails ends the test too: say which (not for a command substitution's).
trap '((BASH_SUBSHELL)) || fail "line $LINENO: $BASH_COMMAND"' ERR

start_display() {
    use_private_x_session
    start_xvfb
    HELPERS+=("$XVFB_PID")
}

# --- the program ---------------------------------------------------------------------------------

main_window() { xdotool search --onlyvisible --name "^VPagly - " 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(main_window)" ]; }

# Gives WINDOW the keyboard: through the window manager once there is one, which would otherwise
# take the focus back.
focus() {
    local how=windowfocus
    [ -z "${ICEWM_PID-}" ] || how=windowactivate
    timeout 10 xdotool "$how" --sync "$1" >/dev/null 2>&1 || fail "window $1 did not get the focus"
}

# Sets WINDOW to the main window's id. The window manager may be taking the window in at that
# moment: unmapped for a while, and then the search finds nothing.
find_window() { WINDOW=$(main_window) && [ -n "$WINDOW" ]; }

start_app() {
    "$VPAGLY" "$NOTES" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until "$PATIENCE" find_window || fail "the main window did not appear"
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# wait_app_end: the program must end by itself, with status 0.
wait_app_end() {
    wait_until "$PATIENCE" ended "$APP_PID" || fail "the program did not end"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

stop_app() {
    kill -TERM "$APP_PID"
    wait_app_end
}

# type_and_confirm TEXT: types TEXT into the editor, then copies the editor's text and reads it
# back: the program answers only after it has taken every key typed before.
type_and_confirm() {
    focus "$WINDOW"
    xdotool type --delay 10 "$1"
    xdotool key ctrl+a ctrl+c
    wait_until "$PATIENCE" sh -c "xclip -o -selection clipboard 2>/dev/null | grep -q '^$1'" \
        || fail "the typing did not reach the program"
}


# --- xsm -----------------------------------------------------------------------------------------

# Starts xsm on a session of its own; its start-up list tells us its address.
start_xsm() {
    # Its own keys too: an xsm that was stopped may have left the keys' file locked.
    export HOME="$WORK/home-$1" ICEAUTHORITY="$WORK/home-$1/.ICEauthority"
    mkdir -p "$HOME"
    # xsm runs its start-up list once the session has started: its address, in one step.
    cat >"$WORK/announce" <<'EOF'
#!/bin/sh
printf '%s\n' "$SESSION_MANAGER" >"$1.tmp" && mv -f "$1.tmp" "$1"
EOF
    chmod +x "$WORK/announce"
    printf '%s\n' "$WORK/announce $WORK/sm" >"$HOME/.xsmstartup"
    rm -f "$WORK/sm"
    xsm >"$WORK/xsm.log" 2>&1 &
    XSM_PID=$!
    HELPERS+=("$XSM_PID")
    wait_until "$PATIENCE" test -s "$WORK/sm" || fail "xsm did not start its session"
    wait_until "$PATIENCE" sh -c "xdotool search --onlyvisible --name '^xsm: ' >/dev/null 2>&1" \
        || fail "xsm's window did not appear"
    export SESSION_MANAGER
    SESSION_MANAGER=$(cat "$WORK/sm")
}

stop_xsm() {
    kill "$XSM_PID"
    wait "$XSM_PID" 2>/dev/null || true
}

# bottom_button WINDOW left|right: "X Y", the centre of the lowest child, then the leftmost or
# rightmost, of WINDOW's inner window. xsm's buttons are unnamed windows: known by their place.
bottom_button() {
    local form
    form=$(xwininfo -children -id "$1" | awk '/^ +0x/ {print $1; exit}')
    xwininfo -children -id "$form" | awk -v side="$2" '
        /^ +0x/ {
            split($(NF - 1), size, /[x+]/); split($NF, at, /\+/)
            x = at[2] + size[1] / 2; y = at[3] + size[2] / 2
            if (y > best_y || (y == best_y && ((side == "right") ? x > best_x : x < best_x))) {
                best_x = x; best_y = y
            }
        }
        END { printf "%d %d\n", best_x, best_y }'
}

# xsm_button left|right: Checkpoint or Shutdown, under Client List and Session Log.
xsm_button() { bottom_button "$(xdotool search --onlyvisible --name '^xsm: ' | head -n 1)" "$1"; }

# The viewable window of xsm's Shutdown menu: unnamed and override-redirect.
xsm_menu() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x.*\(has no name\)/ {print $1}'); do
        xwininfo -id "$id" | grep -q 'IsViewable' || continue
        xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && { echo "$id"; return 0; }
    done
    return 1
}
# The dialog of Checkpoint and of Shutdown With Checkpoint.
xsm_dialog() { xdotool search --onlyvisible --classname '^savePopup$' 2>/dev/null | head -n 1; }
xsm_dialog_shown() { [ -n "$(xsm_dialog)" ]; }

# xsm_shutdown_menu ENTRY: presses Shutdown and lets go on ENTRY (1: With Checkpoint,
# 2: Immediately) of the menu it pops up.
xsm_shutdown_menu() {
    # shellcheck disable=SC2046
    xdotool mousemove $(xsm_button right) mousedown 1
    wait_until "$PATIENCE" xsm_menu >/dev/null || fail "the Shutdown menu did not pop up"
    local menu x y width height
    menu=$(xsm_menu)
    eval "$(xwininfo -id "$menu" | awk '
        /Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
        /Width:/ {print "width=" $NF} /Height:/ {print "height=" $NF}')"
    xdotool mousemove $((x + width / 2)) $((y + height * (2 * $1 - 1) / 4)) mouseup 1
}

# Names the session in xsm's dialog, which takes no empty name, and leaves the dialog open.
xsm_name_session() {
    wait_until "$PATIENCE" xsm_dialog_shown || fail "xsm's dialog did not appear"
    focus "$(xsm_dialog)"
    xdotool type --delay 10 "vpagly"
}

# xsm writes the session file once every client has answered the save request: the program must
# have saved the edits by then, before its autosave (or its exit) could.
expect_saved_for_session() {
    wait_until "$PATIENCE" test -s "$HOME/.XSM-vpagly" || fail "xsm did not finish the checkpoint"
    file_is "$NOTES" 'Typed one\001\r\n' || {
        od -c "$NOTES" >&2
        fail "the save request of the session manager did not save the edits"
    }
}

# The dialog's first button on its bottom row: Checkpoint, or Shutdown.
xsm_confirm() {
    # shellcheck disable=SC2046
    xdotool mousemove $(bottom_button "$(xsm_dialog)" left) click 1
}

# session_step ACTION: an xsm session of its own with the program in it. The program gets edits
# it has not saved yet, ACTION works xsm's window, and the note file must hold the edits. The
# autosave may come first on a slow machine, and then nothing tells who saved: again.
session_step() {
    local action=$1 attempt
    for attempt in 1 2 3; do
        printf 'one\001\r\n' >"$NOTES"
        start_xsm "$action-$attempt"
        start_app
        ! grep -q 'Session management error' "$WORK/app.log" \
            || fail "the program cannot talk to xsm"
        "${action}_prepare"
        type_and_confirm "Typed "
        if ! file_is "$NOTES" 'one\001\r\n'; then
            log "the autosave came first; again"
            stop_app
            stop_xsm
            continue
        fi
        "$action"
        expect_file "$NOTES" 'Typed one\001\r\n' "$action did not save the edits"
        "${action}_check"
        return 0
    done
    fail "the autosave always came first: $action was never tested"
}

checkpoint_prepare() {
    # shellcheck disable=SC2046
    xdotool mousemove $(xsm_button left) click 1
    xsm_name_session
}
checkpoint() {
    xsm_confirm
    expect_saved_for_session
}
# A checkpoint is no logout: the program goes on, its window shown.
checkpoint_check() {
    wait_until "$PATIENCE" sh -c "! xdotool search --onlyvisible --classname '^savePopup$' >/dev/null 2>&1" \
        || fail "xsm's checkpoint did not finish"
    kill -0 "$APP_PID" || fail "the checkpoint ended the program"
    window_shown || fail "the checkpoint hid the window"
    stop_app
    stop_xsm
}

shutdown_with_checkpoint_prepare() {
    xsm_shutdown_menu 1
    xsm_name_session
}
shutdown_with_checkpoint() {
    xsm_confirm
    expect_saved_for_session
}
shutdown_with_checkpoint_check() {
    wait_app_end
    wait_until "$PATIENCE" ended "$XSM_PID" || fail "xsm did not end: did the program refuse the logout?"
}

shutdown_immediately_prepare() { :; }
shutdown_immediately() { xsm_shutdown_menu 2; }
shutdown_immediately_check() { shutdown_with_checkpoint_check; }

step_session_manager() {
    log "xsm: Checkpoint"
    session_step checkpoint
    log "xsm: Shutdown With Checkpoint"
    session_step shutdown_with_checkpoint
    log "xsm: Shutdown Immediately"
    session_step shutdown_immediately
    unset SESSION_MANAGER ICEAUTHORITY
}

# --- a tray host that comes late -----------------------------------------------------------------

start_window_manager() {
    [ -n "${ICEWM_PID-}" ] && return 0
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

iconic() { xprop -id "$WINDOW" WM_STATE 2>/dev/null | grep -q Iconic; }
# Hidden to the tray: the window manager no longer keeps a state for it, neither shown nor
# minimised.
withdrawn() { ! xprop -id "$WINDOW" WM_STATE 2>/dev/null | grep -Eq 'Normal|Iconic'; }

# The program's small viewable window (see tst_desktop.sh).
tray_icon() {
    local id
    for id in $(xdotool search --class vpagly 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || continue
        [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -le 64 ] && { echo "$id"; return 0; }
    done
    return 1
}

close_with_window_manager() {
    focus "$WINDOW"
    xdotool key --clearmodifiers alt+F4
}

# Back from the tray: the icon click shows the window again.
click_tray_icon() {
    wait_until "$PATIENCE" tray_icon >/dev/null || fail "no tray icon"
    xdotool mousemove --window "$(tray_icon)" 4 4 click 1
    wait_until "$PATIENCE" window_shown || fail "the tray icon did not bring the window back"
}

step_late_tray_host() {
    log "a tray host that starts after the program"
    start_window_manager
    printf 'one\001\r\n' >"$NOTES"
    start_app
    start_tray
    type_and_confirm "Late "
    close_with_window_manager
    wait_until "$PATIENCE" withdrawn || fail "the close did not hide the window to the late tray"
    expect_file "$NOTES" 'Late one\001\r\n' "the close did not save"
    click_tray_icon
    stop_app
    stop_tray
}

# The same when a close came before the tray: the window was minimised, and the window manager
# brought it back. Qt 6.4 leaves its "start iconic" hint on the window then, so the window
# manager maps it minimised when the tray icon shows it.
step_late_tray_after_minimise() {
    log "a tray host that starts after the program, with a close before it"
    start_window_manager
    printf 'one\001\r\n' >"$NOTES"
    start_app
    close_with_window_manager
    wait_until "$PATIENCE" iconic || fail "with no tray the close did not minimise"
    start_tray
    focus "$WINDOW"
    wait_until "$PATIENCE" window_shown || fail "the minimised window did not come back"
    type_and_confirm "Late "
    close_with_window_manager
    wait_until "$PATIENCE" withdrawn || fail "the close did not hide the window to the late tray"
    expect_file "$NOTES" 'Late one\001\r\n' "the close did not save"
    click_tray_icon
    stop_app
    stop_tray
}

start_display
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=("${USUAL_STEPS[@]}")
for step in "${steps[@]}"; do
    "step_$step"
done
log "PASS"

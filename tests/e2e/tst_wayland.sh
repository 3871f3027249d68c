#!/usr/bin/env bash
# Drives the real program natively on Wayland: sway on its headless backend as the compositor and
# waybar's tray as the StatusNotifierItem host (waybar also keeps org.kde.StatusNotifierWatcher),
# on a private session bus. Types with wtype, asks sway and the bus what they see, and checks the
# note file on disk after each step.
#
#   tst_wayland.sh path/to/vpagly [STEP...]     the usual steps when none is named
#
# sway refuses to run as root, and CI runs as root: then the steps run as a system user made for
# this run alone, in a folder that user owns, and removed again at the end with all it ran.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

TEST_USER=""
SAFE_PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin
USUAL_STEPS=(tray_round_trip second_start_hands_over_token no_watcher_minimises)

# --- outside: the user, the folder and the bus ---------------------------------------------------

# A user of this run's own, its name unique on the machine (two runs may overlap). useradd
# waits for no one: when another program holds the user database's lock, it is tried again.
make_test_user() {
    local name="vpagly-e2e-$$"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        if useradd --system --user-group --no-create-home --home-dir /nonexistent \
            --shell /usr/sbin/nologin "$name" 2>"$WORK/useradd.log"; then
            TEST_USER=$name
            return 0
        fi
        id -u "$name" >/dev/null 2>&1 && break # a user of that name is someone else's
        sleep 0.5
    done
    log "FAIL: cannot make the test user $name: $(cat "$WORK/useradd.log")"
    exit 1
}

remove_test_user() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        userdel "$TEST_USER" 2>"$WORK/userdel.log" && return 0
        sleep 0.5
    done
    log "the test user $TEST_USER is left behind: $(cat "$WORK/userdel.log")"
}

# The users of earlier runs that were killed before their cleanup (a timeout's SIGKILL): each
# named after a run that is gone, with no process left. Also the one user that all runs shared
# before each had its own.
remove_users_left_behind() {
    local name run
    for name in $(getent passwd | cut -d: -f1 | grep -E '^vpagly-e2e(-[0-9]+)?$'); do
        run=${name#vpagly-e2e}
        run=${run#-}
        if [ -n "$run" ] && kill -0 "$run" 2>/dev/null; then
            continue
        fi
        ps -o pid= -u "$name" >/dev/null 2>&1 || userdel "$name" 2>/dev/null || true
    done
}

cleanup_outside() {
    # Everything the steps started is in the session that setsid made, and as root in the PID
    # namespace whose first process that session holds; the steps end their own processes, this
    # catches what a failure or a timeout left.
    [ -z "${STEPS_PID-}" ] || kill -KILL -- "-$STEPS_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -z "$TEST_USER" ] || remove_test_user
    rm -rf "$WORK"
}

# The sanitizer build runs this test too (scripts/sanitize): its settings go along in the array
# sanitizers, to the test user's program.
sanitizer_settings() {
    sanitizers=()
    [ -z "${ASAN_OPTIONS-}" ] || sanitizers+=("ASAN_OPTIONS=$ASAN_OPTIONS")
    [ -z "${UBSAN_OPTIONS-}" ] || sanitizers+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
}

run_outside() {
    local vpagly
    vpagly=$(realpath "${1:?usage: tst_wayland.sh path/to/vpagly [STEP...]}")
    shift
    need shm users program:sway:sway program:waybar:waybar program:wtype:wtype \
        program:busctl:systemd program:dbus-run-session:dbus-daemon program:jq:jq \
        program:cc:build-essential program:wayland-scanner:libwayland-dev
    WORK=$(mktemp -d)
    trap cleanup_outside EXIT
    local as_user=() own_pids=()
    if [ "$(id -u)" -eq 0 ]; then
        remove_users_left_behind
        make_test_user
        chown "$TEST_USER:" "$WORK"
        as_user=(runuser -u "$TEST_USER" --)
        # What a step starts outside the session (dbus-daemon's children) ends with the
        # namespace's first process, and only that: nothing is ever killed by its user.
        own_pids=(unshare --pid --mount-proc --fork --kill-child --)
    fi
    # The build tree may be in a folder the test user cannot enter.
    install -m 755 "$vpagly" "$WORK/vpagly"
    install -m 755 "${BASH_SOURCE[0]}" "$WORK/tst_wayland.sh"
    install -m 644 "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$WORK"
    install -m 644 "$(dirname "${BASH_SOURCE[0]}")/xdg_activation_token.c" "$WORK"
    local sanitizers
    sanitizer_settings
    # Debian's session bus, listening in WORK: its own place, a socket file in /tmp, stays there
    # when the bus is ended before it has removed it.
    sed -e "s|<listen>unix:tmpdir=/tmp</listen>|<listen>unix:dir=$WORK</listen>|" \
        -e 's|<includedir>session.d</includedir>|<includedir>/usr/share/dbus-1/session.d</includedir>|' \
        /usr/share/dbus-1/session.conf >"$WORK/session.conf"
    grep -q "<listen>unix:dir=$WORK</listen>" "$WORK/session.conf" \
        || fail "/usr/share/dbus-1/session.conf has another listen address than unix:tmpdir=/tmp"
    [ ${#as_user[@]} -eq 0 ] || chown -R "$TEST_USER:" "$WORK"
    # A clean environment: no display, bus or desktop of the caller's leaks in.
    setsid "${own_pids[@]}" "${as_user[@]}" env -i PATH="$SAFE_PATH" LANG=C.UTF-8 "${sanitizers[@]}" \
        dbus-run-session --config-file="$WORK/session.conf" -- bash "$WORK/tst_wayland.sh" --steps "$WORK" "$@" </dev/null &
    STEPS_PID=$!
    wait "$STEPS_PID"
}

# --- inside: the desktop -------------------------------------------------------------------------

declare -a HELPERS=()
APP_PID=""
APP_LOG=""
WAYBAR_PID=""

fail() {
    log "FAIL: $*"
    local file
    for file in "$WORK"/*.log; do
        log "--- $(basename "$file") (last lines):"
        tail -n 15 "$file" | cut -c 1-300 >&2
    done
    exit 1
}

cleanup_inside() {
    local pid
    for pid in $WAYBAR_PID "${HELPERS[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

has_keyboard() { swaymsg -t get_inputs | jq -e 'any(.[]; .type == "keyboard")' >/dev/null; }

start_sway() {
    # sway runs it once it listens: where it does, written in one step.
    cat >"$WORK/announce" <<'EOF'
#!/bin/sh
printf '%s\n%s\n' "$WAYLAND_DISPLAY" "$SWAYSOCK" >"$1.tmp" && mv -f "$1.tmp" "$1"
EOF
    chmod +x "$WORK/announce"
    cat >"$WORK/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 resolution 1024x768
exec $WORK/announce $WORK/sway.env
EOF
    # -d: its log says when it turns an activation down.
    sway -d -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
    HELPERS+=($!)
    wait_until 30 test -s "$WORK/sway.env" || fail "sway did not start"
    WAYLAND_DISPLAY=$(sed -n 1p "$WORK/sway.env")
    SWAYSOCK=$(sed -n 2p "$WORK/sway.env")
    export WAYLAND_DISPLAY SWAYSOCK
    wait_until "$PATIENCE" swaymsg -t get_version >/dev/null || fail "sway does not answer"
    # The seat has a keyboard only while a keyboard device exists. Were it wtype's own, made anew
    # for every call, the program would bind it only after the first key had gone by: one
    # keyboard for the whole run, there before the program starts.
    wtype -s 3600000 &
    HELPERS+=($!)
    wait_until "$PATIENCE" has_keyboard || fail "no keyboard in sway's seat"
}

start_desktop() {
    install -d -m 700 "$WORK/home" "$WORK/runtime"
    export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime"
    export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
    export QT_QPA_PLATFORM=wayland
    # Keeps GTK (waybar) off the accessibility bus and dconf: neither is part of the test.
    export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
    start_sway
}

# --- the tray host -------------------------------------------------------------------------------

watcher() {
    busctl --user "$1" org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher "${@:2}"
}

host_registered() {
    watcher get-property IsStatusNotifierHostRegistered 2>/dev/null | grep -qx 'b true'
}

no_watcher() { ! busctl --user status org.kde.StatusNotifierWatcher >/dev/null 2>&1; }

# The items registered with the watcher, one a line, as "service/path".
tray_items() {
    watcher get-property RegisteredStatusNotifierItems --json=short | jq -r '.data[]'
}

item_count_is() { [ "$(tray_items | wc -l)" -eq "$1" ]; }

# item_call ITEM METHOD SIGNATURE ARGUMENTS...: calls METHOD of the tray item ITEM.
item_call() {
    busctl --user call -- "${1%%/*}" "/${1#*/}" org.kde.StatusNotifierItem "${@:2}" \
        || fail "the tray item did not take $2"
}

start_waybar() {
    cat >"$WORK/waybar.json" <<'EOF'
{ "layer": "top", "position": "top", "height": 30, "modules-right": ["tray"] }
EOF
    waybar -c "$WORK/waybar.json" >"$WORK/waybar.log" 2>&1 &
    WAYBAR_PID=$!
    wait_until 30 host_registered || fail "waybar's tray did not register as a host"
}

stop_waybar() {
    kill "$WAYBAR_PID"
    wait "$WAYBAR_PID" 2>/dev/null || true
    WAYBAR_PID=""
    wait_until "$PATIENCE" no_watcher || fail "the watcher outlived waybar"
}

# --- the program ---------------------------------------------------------------------------------

NOTES_NAME=notes.dat

# window_is FILE JQ_TEST: sway's tree holds a node for the program's window on FILE that passes
# JQ_TEST; the window is titled "VPagly - FILE".
window_is() {
    swaymsg -t get_tree | jq -e --arg title "VPagly - $1" \
        "any(.. | objects | select(.name? == \$title); $2)" >/dev/null
}
window_shown() { window_is "$1" true; }
window_gone() { ! window_shown "$1"; }
window_focused() { window_is "$1" .focused; }

# start_app FILE [ENV...]: starts the program on FILE, logging to FILE's name .log, and waits for
# its window to have the focus.
start_app() {
    local file=$1
    shift
    APP_LOG="$WORK/$(basename "$file").log"
    env "$@" "$WORK/vpagly" "$file" >"$APP_LOG" 2>&1 &
    APP_PID=$!
    HELPERS+=("$APP_PID")
    wait_until 30 window_focused "$file" || fail "the window of $file did not appear with focus"
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# stop_app [PID]: SIGTERM must save and end the program with status 0.
stop_app() {
    local pid=${1:-$APP_PID} status=0
    kill -TERM "$pid"
    wait_until "$PATIENCE" ended "$pid" || fail "SIGTERM did not end the program"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
}

# wtype waits for sway to take each key, and sway passes keys on in order: what comes after it
# (a close) reaches the program after the keys.
type_text() { wtype "$1"; }

close_window() { swaymsg "[title=\"^VPagly - \"] kill" >/dev/null; }


# --- activation tokens ---------------------------------------------------------------------------

# A launcher's token for the steps, as a launcher gets one: xdg_activation_token.c, built here
# against the installed protocol.
build_token_helper() {
    local xml
    xml=$(pkg-config --variable=pkgdatadir wayland-protocols)
    xml+=/staging/xdg-activation/xdg-activation-v1.xml
    wayland-scanner client-header "$xml" "$WORK/xdg-activation-v1-client-protocol.h"
    wayland-scanner private-code "$xml" "$WORK/xdg-activation-v1-protocol.c"
    # shellcheck disable=SC2046
    cc -I"$WORK" -o "$WORK/xdg_activation_token" "$WORK/xdg_activation_token.c" \
        "$WORK/xdg-activation-v1-protocol.c" $(pkg-config --cflags --libs wayland-client)
}

# second_start FILE TOKEN: starts the program again on FILE as a launcher would, with TOKEN.
second_start() {
    XDG_ACTIVATION_TOKEN=$2 timeout 20 "$WORK/vpagly" "$1" >"$WORK/second.log" 2>&1 \
        || fail "the second start failed"
}

# activated_with LOG TOKEN: the program that logs its Wayland requests to LOG asked for activation
# with TOKEN.
activated_with() {
    grep -Eq "xdg_activation_v1@[0-9]+\.activate\(\"$2\", wl_surface@" "$1"
}

# --- the steps -----------------------------------------------------------------------------------

step_tray_round_trip() {
    log "close to waybar's tray, Activate from the tray, SIGTERM"
    local notes="$WORK/$NOTES_NAME"
    printf 'first\001\r\nsecond\001\r\n' >"$notes"
    start_waybar
    start_app "$notes" WAYLAND_DEBUG=client
    type_text "Hello "
    close_window
    wait_until "$PATIENCE" window_gone "$notes" || fail "the close did not hide the window"
    expect_file "$notes" 'Hello first\001\r\nsecond\001\r\n' "the close did not save"
    wait_until "$PATIENCE" item_count_is 1 || fail "not exactly one tray item: $(tray_items)"

    # A host that has a token hands it over first: Qt takes it for the activation. waybar has
    # none; sway gives a window that comes back the focus all the same.
    local item token="vpagly-e2e-tray-token-$RANDOM$RANDOM"
    item=$(tray_items)
    # SecondaryActivate (a middle click) and Scroll do nothing; ContextMenu (a right click)
    # shows the window as Activate does. None of them may end the program.
    item_call "$item" SecondaryActivate ii 0 0
    item_call "$item" Scroll is 120 vertical
    item_call "$item" Scroll is -120 horizontal
    # A call answered after those: whatever they queued has run by then.
    busctl --user get-property "${item%%/*}" "/${item#*/}" org.kde.StatusNotifierItem Status \
        >/dev/null || fail "the tray item no longer answers"
    kill -0 "$APP_PID" || fail "SecondaryActivate or Scroll ended the program"
    window_gone "$notes" || fail "SecondaryActivate or Scroll showed the window"
    item_call "$item" ContextMenu ii 0 0
    wait_until "$PATIENCE" window_focused "$notes" || fail "ContextMenu did not bring the window back"
    close_window
    wait_until "$PATIENCE" window_gone "$notes" || fail "the close did not hide the window"
    wait_until "$PATIENCE" item_count_is 1 || fail "not exactly one tray item: $(tray_items)"
    item=$(tray_items)
    item_call "$item" ProvideXdgActivationToken s "$token"
    item_call "$item" Activate ii 0 0
    wait_until "$PATIENCE" window_focused "$notes" || fail "Activate did not bring the window back"
    activated_with "$APP_LOG" "$token" || fail "the window did not activate with the host's token"
    wait_until "$PATIENCE" item_count_is 0 || fail "the item stayed with the window shown: $(tray_items)"
    type_text "Back "
    stop_app
    expect_file "$notes" 'Back Hello first\001\r\nsecond\001\r\n' "SIGTERM did not save"
    stop_waybar
}

# Only an activation with a token may take the focus on Wayland. A second start hands its token to
# the running copy, whose Qt sends it to the compositor with the activation. What the compositor
# then does is its own choice: sway 1.7 marks the window urgent, and turns a made-up token down.
step_second_start_hands_over_token() {
    log "a second start hands over its activation token"
    local notes="$WORK/$NOTES_NAME" other="$WORK/other.dat"
    build_token_helper
    printf 'first\001\r\n' >"$notes"
    printf 'other\001\r\n' >"$other"
    start_app "$notes" WAYLAND_DEBUG=client
    local first=$APP_PID first_log=$APP_LOG
    # Another window takes the focus, so that ours needs the activation.
    start_app "$other"

    local made_up="vpagly-e2e-made-up-$RANDOM$RANDOM"
    second_start "$notes" "$made_up"
    wait_until "$PATIENCE" activated_with "$first_log" "$made_up" \
        || fail "the running copy did not activate with the token"
    wait_until "$PATIENCE" grep -q 'Rejecting activate request: unknown token' "$WORK/sway.log" \
        || fail "sway did not turn the made-up token down"
    ! window_is "$notes" .urgent || fail "a made-up token was taken"

    local token
    token=$("$WORK/xdg_activation_token")
    second_start "$notes" "$token"
    wait_until "$PATIENCE" window_is "$notes" .urgent || fail "sway did not take the launcher's token"
    activated_with "$first_log" "$token" || fail "the activation came without the token"
    stop_app
    stop_app "$first"
}

# Stock GNOME has no tray: the close saves and asks the compositor to minimise the window. sway
# does not minimise, so the window may stay; nothing may be lost either way.
step_no_watcher_minimises() {
    log "no watcher on the bus: the close saves and asks to minimise"
    local notes="$WORK/$NOTES_NAME"
    no_watcher || fail "a watcher is on the bus"
    printf 'first\001\r\n' >"$notes"
    start_app "$notes" WAYLAND_DEBUG=client
    type_text "Min "
    close_window
    expect_file "$notes" 'Min first\001\r\n' "the close did not save"
    wait_until "$PATIENCE" grep -Eq 'xdg_toplevel@[0-9]+\.set_minimized\(\)' "$APP_LOG" \
        || fail "the close did not ask to minimise"
    kill -0 "$APP_PID" || fail "the close ended the program"
    stop_app
    expect_file "$notes" 'Min first\001\r\n' "SIGTERM lost the notes"
}

# At login the program may start before the panel: the tray host that comes later takes the
# next close.
step_late_tray_host() {
    log "the tray host starts after the program"
    local notes="$WORK/$NOTES_NAME"
    no_watcher || fail "a watcher is on the bus"
    printf 'first\001\r\n' >"$notes"
    start_app "$notes"
    start_waybar
    type_text "Late "
    close_window
    expect_file "$notes" 'Late first\001\r\n' "the close did not save"
    wait_until "$PATIENCE" window_gone "$notes" || fail "the close did not hide the window"
    wait_until "$PATIENCE" item_count_is 1 || fail "no tray item: $(tray_items)"
    stop_app
    stop_waybar
}

run_steps() {
    WORK=$1
    shift
    trap cleanup_inside EXIT
    # Any other command that fails ends the test too: say which (not for a command
    # substitution's).
    set -E
    trap '((BASH_SUBSHELL)) || fail "line $LINENO: $BASH_COMMAND"' ERR
    start_desktop
    local steps=("$@") step
    [ ${#steps[@]} -gt 0 ] || steps=("${USUAL_STEPS[@]}")
    for step in "${steps[@]}"; do
        "step_$step"
    done
    log "PASS"
}

case "${1-}" in
--steps)
    shift
    run_steps "$@"
    ;;
*) run_outside "$@" ;;
esac

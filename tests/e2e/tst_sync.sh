#!/usr/bin/env bash
# Two machines sharing the note file's folder through Syncthing: two real Syncthing peers, each
# with its own folder, and two copies of the program, one on each folder's note file, on one X
# server (Xvfb, icewm, trayer), driven with xdotool and xclip. Checks that a note made on one
# machine shows on the other, that an edit made on both sides at once loses nothing (the
# program's conflict copy reaches both machines), and that both files end equal.
#
# Everything runs in network, PID and mount namespaces of its own (inside a user namespace of its
# own when not run as root): only loopback exists there, so nothing can leave the machine, and
# every process in them dies with the test.
set -euo pipefail

USAGE="usage: tst_sync.sh path/to/vpagly [quit-as-change-lands]"
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if [ "${VPAGLY_SYNC_INSIDE:-}" != 1 ]; then
    [ -n "${1:-}" ] || { echo "$USAGE" >&2; exit 2; }
    need namespaces display program:syncthing:syncthing program:ip:iproute2 program:curl:curl \
        program:jq:jq program:icewm:icewm program:trayer:trayer program:xdotool:xdotool \
        program:xclip:xclip program:xprop:x11-utils
    # --kill-child: a test runner killing us takes the namespace's first process with it, and
    # the kernel then ends every other process in the namespace.
    exec env VPAGLY_SYNC_INSIDE=1 "${UNSHARE[@]}" --net --pid --mount-proc --fork --kill-child \
        -- "$BASH" "$0" "$@"
fi
# The X server's lock and socket stay in a /tmp of its own: nothing of it can outlive the test in
# the machine's /tmp, and no other server's display is taken for a free one.
XVFB_OWN_TMP=1

VPAGLY=$(realpath "$1")
[ -x "$VPAGLY" ] || { echo "FAIL: no program at $VPAGLY" >&2; exit 1; }
MODE=${2:-scenarios}
case "$MODE" in
scenarios | quit-as-change-lands) ;;
*) echo "$USAGE" >&2; exit 2 ;;
esac
WORK=$(mktemp -d)
FOLDER_ID=notes
declare -A DIR NOTES APP_PID ST_PID DEVICE_ID API_KEY GUI_PORT LISTEN_PORT PEER
declare -a HELPERS=()
XVFB_PID=""

# Two machines' worth of steps: each line says when it came.
log() { printf '[%3ds] %s\n' "$SECONDS" "$*" >&2; }

show_state() {
    local side f
    for side in a b; do
        [ -d "${DIR[$side]:-/nonexistent}" ] || continue
        log "folder $side holds:"
        for f in "${DIR[$side]}"/*; do
            [ -f "$f" ] || continue
            printf '  %s: ' "$(basename "$f")" >&2
            od -An -c "$f" | tr -s ' ' | tr -d '\n' >&2
            printf '\n' >&2
        done
        [ -s "$WORK/app-$side.log" ] && { log "program $side said:"; cat "$WORK/app-$side.log" >&2; }
        [ -s "$WORK/st-$side.log" ] && { log "syncthing $side said (last lines):"; tail -n 15 "$WORK/st-$side.log" >&2; }
    done
}

fail() {
    log "FAIL: $*"
    show_state
    exit 1
}

cleanup() {
    local pid
    trap - EXIT
    # Quietly: the shell would report each killed process.
    {
        for pid in "${APP_PID[@]}" "${ST_PID[@]}" "${HELPERS[@]}"; do
            kill_tree "$pid"
        done
        # Xvfb last, with SIGTERM, so that it ends its clients' connections in order.
        if [ -n "$XVFB_PID" ]; then kill -TERM "$XVFB_PID" || true; fi
        # Only for these: as the namespace's first process this shell also inherits orphans,
        # and those all die with it anyway.
        for pid in "${APP_PID[@]}" "${ST_PID[@]}" "${HELPERS[@]}" $XVFB_PID; do
            wait "$pid" || true
        done
    } 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

same_file() { cmp -s "$1" "$2"; }

# --- Syncthing -----------------------------------------------------------------------------------

# rest SIDE METHOD PATH: one call to a peer's REST API on loopback.
rest() {
    curl -sS -f --max-time 60 -X "$2" -H "X-API-Key: ${API_KEY[$1]}" \
        "http://127.0.0.1:${GUI_PORT[$1]}$3"
}

# rest_true SIDE PATH JQ-CONDITION
rest_true() {
    local answer
    answer=$(rest "$1" GET "$2" 2>/dev/null) || return 1
    jq -e "$3" <<<"$answer" >/dev/null
}

# Each peer's whole configuration, written before its first start: no discovery, no relays, no
# NAT traversal, no usage or crash reports, no upgrades; it listens on loopback only. Only a
# knows its peer's address and dials: when both peers dial each other at the same moment, each
# side's Hello can wait for the other's until Syncthing gives up after 20 s ("dynamic" with
# discovery off never dials).
write_syncthing_config() {
    local side=$1 peer=${PEER[$1]} peer_address=dynamic
    [ "$side" != a ] || peer_address="tcp://127.0.0.1:${LISTEN_PORT[$peer]}"
    cat >"$WORK/st-$side/config.xml" <<EOF
<configuration version="36">
    <folder id="$FOLDER_ID" label="notes" path="${DIR[$side]}" type="sendreceive" rescanIntervalS="10" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <filesystemType>basic</filesystemType>
        <device id="${DEVICE_ID[a]}" introducedBy=""></device>
        <device id="${DEVICE_ID[b]}" introducedBy=""></device>
        <minDiskFree unit="%">1</minDiskFree>
        <order>random</order>
        <maxConflicts>10</maxConflicts>
        <markerName>.stfolder</markerName>
    </folder>
    <device id="${DEVICE_ID[$side]}" name="$side" compression="metadata" introducer="false">
        <address>dynamic</address>
        <autoAcceptFolders>false</autoAcceptFolders>
    </device>
    <device id="${DEVICE_ID[$peer]}" name="$peer" compression="metadata" introducer="false">
        <address>$peer_address</address>
        <autoAcceptFolders>false</autoAcceptFolders>
    </device>
    <gui enabled="true" tls="false" debugging="false">
        <address>127.0.0.1:${GUI_PORT[$side]}</address>
        <apikey>vpagly-sync-test-$side-$RANDOM$RANDOM</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:${LISTEN_PORT[$side]}</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <announceLANAddresses>false</announceLANAddresses>
        <urAccepted>-1</urAccepted>
        <urSeen>3</urSeen>
        <crashReportingEnabled>false</crashReportingEnabled>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <startBrowser>false</startBrowser>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <restartOnWakeup>false</restartOnWakeup>
        <setLowPriority>false</setLowPriority>
    </options>
</configuration>
EOF
    # The key the test uses is the one the configuration holds.
    API_KEY[$side]=$(sed -n 's:.*<apikey>\(.*\)</apikey>.*:\1:p' "$WORK/st-$side/config.xml")
}

start_syncthing() {
    local side
    PEER[a]=b PEER[b]=a
    LISTEN_PORT[a]=22001 LISTEN_PORT[b]=22002 GUI_PORT[a]=18384 GUI_PORT[b]=18385
    for side in a b; do
        DIR[$side]="$WORK/machine-$side"
        NOTES[$side]="${DIR[$side]}/notes.dat"
        mkdir -p "${DIR[$side]}/.stfolder"
        # The program's temporary file lives only during a save: never worth sending.
        printf '*.vpagly-save*\n' >"${DIR[$side]}/.stignore"
        syncthing generate --no-default-folder --skip-port-probing --home="$WORK/st-$side" \
            >"$WORK/st-$side.generate" 2>&1 || fail "syncthing generate: $(cat "$WORK/st-$side.generate")"
        DEVICE_ID[$side]=$(sed -n 's/.*Device ID: *\([A-Z0-9-]*\).*/\1/p' "$WORK/st-$side.generate")
        [ -n "${DEVICE_ID[$side]}" ] || fail "no device ID from syncthing generate"
    done
    for side in a b; do
        write_syncthing_config "$side"
    done
    for side in a b; do
        STNODEFAULTFOLDER=1 STNOUPGRADE=1 syncthing serve --home="$WORK/st-$side" --no-browser \
            --no-restart --no-upgrade >"$WORK/st-$side.log" 2>&1 &
        ST_PID[$side]=$!
    done
    for side in a b; do
        wait_until 30 rest_true "$side" /rest/system/status '.myID != null' \
            || fail "syncthing $side did not answer"
        # What the peer runs with, not just what the file said.
        rest_true "$side" /rest/config/options '.globalAnnounceEnabled == false
            and .localAnnounceEnabled == false and .relaysEnabled == false
            and .natEnabled == false and .urAccepted == -1 and .crashReportingEnabled == false
            and .listenAddresses == ["tcp://127.0.0.1:'"${LISTEN_PORT[$side]}"'"]' \
            || fail "syncthing $side runs with other options: $(rest "$side" GET /rest/config/options)"
    done
    for side in a b; do
        wait_until 60 rest_true "$side" /rest/system/connections \
            ".connections[\"${DEVICE_ID[${PEER[$side]}]}\"].connected == true" \
            || fail "syncthing $side did not connect to its peer"
    done
    log "syncthing: two peers connected on loopback"
}

# Both peers have nothing left to do and both folders hold the same files.
in_sync() {
    local side peer
    for side in a b; do
        peer=${PEER[$side]}
        rest_true "$side" "/rest/db/status?folder=$FOLDER_ID" \
            '.state == "idle" and .needTotalItems == 0 and .pullErrors == 0' || return 1
        rest_true "$side" "/rest/db/completion?folder=$FOLDER_ID&device=${DEVICE_ID[$peer]}" \
            '.completion == 100 and .needItems == 0 and .needDeletes == 0' || return 1
    done
    [ "$(folder_listing a)" = "$(folder_listing b)" ]
}

# The synced files of a folder with their checksums.
folder_listing() {
    (cd "${DIR[$1]}" && find . -type f ! -path './.stfolder/*' ! -name .stignore -print0 \
        | sort -z | xargs -0 -r sha256sum)
}

# Waits until Syncthing has taken in every change on both sides and sent it across. A scan
# first, so that a change the file system watcher has not reported yet is counted too.
settle() {
    local side
    for side in a b; do
        rest "$side" POST "/rest/db/scan?folder=$FOLDER_ID" >/dev/null || fail "scan on $side"
    done
    wait_until 40 in_sync || fail "the two folders did not settle: $1"
}

# Copies of other versions: the program's (notes.dat.conflict-*) and Syncthing's
# (notes.sync-conflict-*.dat).
copies_in() { find "${DIR[$1]}" -maxdepth 1 -type f \( -name '*.conflict-*' -o -name '*.sync-conflict-*' \) | sort; }

no_copies_anywhere() {
    local side
    for side in a b; do
        [ -z "$(copies_in "$side")" ] || fail "unexpected copies on $side: $(copies_in "$side")"
    done
}

# Every note text typed so far is in some file of each machine's folder.
nothing_lost() {
    local side text
    for side in a b; do
        for text in "$@"; do
            grep -qF -- "$text" "${DIR[$side]}"/notes* \
                || fail "\"$text\" is in no file of machine $side"
        done
    done
}

# --- the desktop -----------------------------------------------------------------------------

start_desktop() {
    use_private_x_session
    start_xvfb
    start_icewm
    HELPERS+=("$ICEWM_PID")
    start_trayer
    HELPERS+=("$TRAYER_PID")
}

# --- the two programs ----------------------------------------------------------------------------

# main_window SIDE: the program's visible main window, by its process.
main_window() {
    xdotool search --all --onlyvisible --pid "${APP_PID[$1]}" --name '^VPagly - ' 2>/dev/null \
        | head -n 1
}

window_shown() { [ -n "$(main_window "$1")" ]; }
window_hidden() { [ -z "$(main_window "$1")" ]; }

# The program's small viewable window is its tray icon.
tray_icon() {
    local id
    for id in $(xdotool search --all --pid "${APP_PID[$1]}" --class vpagly 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || continue
        [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -le 64 ] && { echo "$id"; return 0; }
    done
    return 1
}

# The program's message boxes carry its name as their title.
dialog_window() {
    xdotool search --all --onlyvisible --pid "${APP_PID[$1]}" --name '^VPagly$' 2>/dev/null \
        | head -n 1
}
dialog_shown() { [ -n "$(dialog_window "$1")" ]; }

start_app() { # SIDE [OPTIONS...]
    local side=$1
    shift
    # A relative name: the window titles then tell the two machines apart.
    (cd "$WORK" && exec "$VPAGLY" "$@" "machine-$side/notes.dat") >"$WORK/app-$side.log" 2>&1 &
    APP_PID[$side]=$!
}

activate() {
    local window
    window=$(main_window "$1")
    [ -n "$window" ] || fail "no window of program $1 to activate"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    wait_until 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $window ]" \
        || fail "program $1's window did not become active"
}

# click SIDE X Y: a click in the program's main window's client area.
click() { xdotool mousemove --window "$(main_window "$1")" "$2" "$3" click 1; }
click_new() { click "$1" 120 159; }
click_counter() { click "$1" 52 158; } # goes to the last note

type_text() {
    activate "$1"
    xdotool type --delay 30 "$2"
}

close_window() {
    activate "$1"
    xdotool key --clearmodifiers alt+F4
    wait_until 10 window_hidden "$1" || fail "program $1's window was not hidden"
}

# Brings the window back the way a user would: a click on the tray icon.
show_from_tray() {
    local icon
    wait_until 10 tray_icon "$1" >/dev/null || fail "program $1 has no tray icon"
    icon=$(tray_icon "$1")
    xdotool mousemove --window "$icon" 4 4 click 1
    wait_until 20 window_shown "$1" || fail "the tray icon did not bring back program $1"
}

# Brings the window back by starting the program again on the same file.
show_by_second_start() {
    local status=0
    timeout 20 "$VPAGLY" "${NOTES[$1]}" >"$WORK/second-start.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "the second start on $1's file ended with status $status"
    wait_until 20 window_shown "$1" || fail "the second start did not show program $1's window"
}

# The last note as the program shows it: Ctrl+A Ctrl+C in its editor, read from the clipboard.
last_note_shows() { # SIDE TEXT
    activate "$1"
    click_counter "$1"
    xdotool key ctrl+a ctrl+c
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$2" ]
}

# still_running SIDE: fails, with the way the program ended, when it is gone.
still_running() {
    kill -0 "${APP_PID[$1]}" 2>/dev/null && return 0
    local status=0
    wait "${APP_PID[$1]}" || status=$?
    fail "program $1 is gone (status $status)"
}

app_ended() { ! kill -0 "${APP_PID[$1]}" 2>/dev/null; }

# Ends a program with SIGTERM: it saves and must end, with status 0.
terminate_app() {
    local status=0
    kill -TERM "${APP_PID[$1]}"
    if ! wait_until 20 app_ended "$1"; then
        dialog_shown "$1" && fail "program $1 did not end on SIGTERM: it shows a message box"
        fail "program $1 did not end on SIGTERM"
    fi
    wait "${APP_PID[$1]}" || status=$?
    unset "APP_PID[$1]"
    [ "$status" -eq 0 ] || fail "program $1 ended with status $status on SIGTERM"
}

screenshot() {
    [ -n "${VPAGLY_SYNC_SCREENSHOT:-}" ] || return 0
    command -v import >/dev/null || { log "no ImageMagick import: no screenshot"; return 0; }
    import -window root "$VPAGLY_SYNC_SCREENSHOT" && log "screenshot: $VPAGLY_SYNC_SCREENSHOT"
}

# --- the steps -----------------------------------------------------------------------------------

FIRST='first\001\r\n'
AFTER_A1='first\001\r\nAlpha one New Note 2\001\r\n'
AFTER_B1='first\001\r\nBravo one Alpha one New Note 2\001\r\n'
AFTER_A2='first\001\r\nBravo one Alpha one New Note 2\001\r\nAlpha two New Note 3\001\r\n'
AFTER_B2='first\001\r\nBravo two Bravo one Alpha one New Note 2\001\r\n'

step_start() {
    log "machine a's note file reaches machine b; a shows its window, b starts in the tray"
    printf '%b' "$FIRST" >"${NOTES[a]}"
    wait_until 30 file_is "${NOTES[b]}" "$FIRST" || fail "the note file did not reach machine b"
    settle "the first note file"
    start_app a
    start_app b --hidden
    wait_until 20 window_shown a || fail "program a showed no window"
    wait_until 20 tray_icon b >/dev/null || fail "program b showed no tray icon"
    window_hidden b || fail "--hidden showed program b's window"
    # Side by side, for whoever looks at the screen.
    xdotool windowmove "$(main_window a)" 150 250
}

step_new_note_reaches_b() {
    log "1. a adds a note and closes; b, untouched, shows it and keeps it"
    click_new a
    type_text a "Alpha one "
    close_window a
    file_is "${NOTES[a]}" "$AFTER_A1" || fail "program a did not save its new note on close"
    wait_until 30 file_is "${NOTES[b]}" "$AFTER_A1" || fail "a's note did not reach b's file"

    show_by_second_start b
    xdotool windowmove "$(main_window b)" 550 250
    # Taken in once the file has settled for the program: what b shows is the proof.
    wait_until 15 last_note_shows b "Alpha one New Note 2" \
        || fail "program b does not show a's note (it shows: $(timeout 5 xclip -o -selection clipboard))"
    xdotool key ctrl+Home
    type_text b "Bravo one "
    close_window b
    # B's save keeps a's note: b had taken in a's file, so nothing is a conflict.
    file_is "${NOTES[b]}" "$AFTER_B1" || fail "program b's save did not keep a's note"
    wait_until 30 file_is "${NOTES[a]}" "$AFTER_B1" || fail "b's edit did not reach a's file"
    settle "after b's edit"
    no_copies_anywhere
}

step_both_edit() {
    log "2. b has unsaved typing when a's change arrives"
    # A takes in b's edit first: shown from the tray, it shows b's words.
    show_from_tray a
    wait_until 15 last_note_shows a "Bravo one Alpha one New Note 2" \
        || fail "program a does not show b's edit (it shows: $(timeout 5 xclip -o -selection clipboard))"
    show_by_second_start b
    activate b

    # B is stopped with its window focused, so what is typed now waits in its X connection, and
    # nothing of it can be saved before a's change is in b's folder. Continued, b takes the keys
    # (500 ms before its file watcher reports anything), so it has unsaved typing when it learns
    # of the change, and its autosave two seconds later has to keep a's version as a copy.
    kill -STOP "${APP_PID[b]}"
    xdotool type --delay 30 "Bravo two "
    activate a
    click_new a
    type_text a "Alpha two "
    close_window a
    file_is "${NOTES[a]}" "$AFTER_A2" || fail "program a did not save its second note on close"
    wait_until 30 file_is "${NOTES[b]}" "$AFTER_A2" || fail "a's second note did not reach b's file"
    still_running b
    kill -CONT "${APP_PID[b]}"

    # The autosave's conflict copy is told in a message box.
    wait_until 20 dialog_shown b || fail "program b told of no conflict copy"
    file_is "${NOTES[b]}" "$AFTER_B2" || fail "program b's autosave did not save b's typing"
    local copies
    copies=$(find "${DIR[b]}" -maxdepth 1 -name 'notes.dat.conflict-*')
    if [ -z "$copies" ] || [ "$(wc -l <<<"$copies")" -ne 1 ]; then
        fail "not one conflict copy on b: $copies"
    fi
    file_is "$copies" "$AFTER_A2" || fail "b's conflict copy does not hold a's version"
    grep -q "kept as .*$(basename "$copies")" "$WORK/app-b.log" \
        || fail "program b did not name the conflict copy $(basename "$copies")"
    log "program b: $(grep "kept as" "$WORK/app-b.log")"
    xdotool windowactivate --sync "$(dialog_window b)" 2>/dev/null || true
    xdotool key Return
    wait_until 10 sh -c "! xdotool search --all --onlyvisible --pid ${APP_PID[b]} --name '^VPagly\$' >/dev/null 2>&1" \
        || fail "program b's message box did not close"

    # Both files reach a: b's note file, and the copy under the same name.
    wait_until 30 file_is "${NOTES[a]}" "$AFTER_B2" || fail "b's note file did not reach a"
    wait_until 30 file_is "${DIR[a]}/$(basename "$copies")" "$AFTER_A2" \
        || fail "b's conflict copy did not reach a"
    settle "after the conflict"
    nothing_lost "first" "Alpha one" "Bravo one" "Alpha two" "Bravo two"
    CONFLICT_COPY=$(basename "$copies")

    # A, untouched since its close, takes in b's version and shows it.
    show_from_tray a
    wait_until 15 last_note_shows a "Bravo two Bravo one Alpha one New Note 2" \
        || fail "program a does not show b's version (it shows: $(timeout 5 xclip -o -selection clipboard))"
    screenshot
}

step_both_quit() {
    log "3. both programs quit; both folders end equal"
    terminate_app a
    terminate_app b
    settle "after both programs quit"
    file_is "${NOTES[a]}" "$AFTER_B2" || fail "a's note file is not b's last version"
    same_file "${NOTES[a]}" "${NOTES[b]}" || fail "the two note files differ"
    nothing_lost "first" "Alpha one" "Bravo one" "Alpha two" "Bravo two"
    local side
    for side in a b; do
        [ "$(find "${DIR[$side]}" -maxdepth 1 -name 'notes.dat.conflict-*' -printf '%P\n')" \
            = "$CONFLICT_COPY" ] || fail "the quits made conflict copies on $side: $(copies_in "$side")"
    done
    log "each folder holds: $(cd "${DIR[a]}" && find . -maxdepth 1 -type f -printf '%P ' | sort)"
}

# A quit with nothing unsaved has nothing of its own to keep: the other machine's version, even
# one that arrived a moment ago, must stay the note file. A is stopped while b's change lands,
# then gets SIGTERM and is continued: it handles the signal before its file watcher's half
# second is up.
step_quit_as_change_lands() {
    log "a quits, with nothing unsaved, just as b's change lands"
    kill -STOP "${APP_PID[a]}"
    show_by_second_start b
    click_new b
    type_text b "Bravo quit "
    close_window b
    local expected='first\001\r\nBravo quit New Note 2\001\r\n'
    file_is "${NOTES[b]}" "$expected" || fail "program b did not save its note on close"
    wait_until 30 file_is "${NOTES[a]}" "$expected" || fail "b's note did not reach a's file"
    still_running a
    kill -TERM "${APP_PID[a]}"
    kill -CONT "${APP_PID[a]}"

    # Every problem is told, not just the first.
    local -a problems=()
    if ! wait_until 10 app_ended a; then
        dialog_shown a || fail "SIGTERM did not end program a"
        problems+=("SIGTERM did not end program a: it shows a message box")
        xdotool windowactivate --sync "$(dialog_window a)" 2>/dev/null || true
        xdotool key Return
        wait_until 10 app_ended a || fail "${problems[*]}; answered, it still did not end"
    fi
    local status=0
    wait "${APP_PID[a]}" || status=$?
    unset "APP_PID[a]"
    [ "$status" -eq 0 ] || problems+=("program a ended with status $status on SIGTERM")
    file_is "${NOTES[a]}" "$expected" \
        || problems+=("program a's quit replaced b's version in a's note file")
    [ -z "$(copies_in a)" ] || problems+=("program a's quit made a copy: $(copies_in a)")
    if [ ${#problems[@]} -gt 0 ]; then
        local problem
        for problem in "${problems[@]}"; do
            log "problem: $problem"
        done
        fail "${#problems[@]} problem(s) with a quit as b's change landed"
    fi
    terminate_app b
    settle "after the quits"
    same_file "${NOTES[a]}" "${NOTES[b]}" || fail "the two note files differ"
}

ip link set lo up
start_desktop
start_syncthing
step_start
if [ "$MODE" = scenarios ]; then
    step_new_note_reaches_b
    step_both_edit
    step_both_quit
else
    step_quit_as_change_lands
fi
log "PASS"

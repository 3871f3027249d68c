#!/usr/bin/env bash
# Another user of the machine against the note file, with the real program on a real X server.
# The victim (vic) runs the program on a note file in a folder that the attacker (mal) may write
# too: a group's folder without the sticky bit, and a sticky folder that everyone may write. mal
# acts after the load, between the saves and during them (attack_mal.c, timed by inotify); root
# runs the program on a file in mal's folder; and strace makes the save's system calls fail one
# at a time. Against the earlier versions: a --restore during the program's save, a --restore
# through mal's link that flips between vic's version and mal's file, and files named as versions
# planted by mal in vic's versions folder. Each row checks the victim's note file, the file that
# the attack aimed at, and what mal could read. A row fails when the attack succeeds.
#
#   tst_attacks.sh path/to/vpagly [ROW...]     every row when none is named
#
# It needs root: the two users, their group and every file are made here and removed at the end;
# run as another user, it skips itself and says so. The rows run in mount, PID and network
# namespaces of the test's own: the small file system of one row goes with the test whatever
# ends it, and every process in them is one the test started, ended with it.
# The scripts given to sh -c expand their own arguments:
# shellcheck disable=SC2016
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

SKIP=77
if [ "$(id -u)" -ne 0 ]; then
    log "SKIP: tst_attacks needs root, to make two users and a group for the run (useradd), run" \
        "the program as them (setpriv) and mount a small file system; run it as root to have it"
    exit "$SKIP"
fi

VPAGLY=$(realpath "${1:?usage: tst_attacks.sh path/to/vpagly [ROW...]}")
shift
SOURCE_DIR=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
SAFE_PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin
# How long any wait on the program or a helper may take, in seconds: a right program is done in a
# second or two on an idle machine and may take many times that on a busy one, while a wrong one
# never is. mal holds the FIFOs open for ever, so a program that waits on one waits for ever too.
PATIENCE=120
# Every note file starts with this; "Typed" starts all that the rows type. mal must never read
# either.
NOTE_TEXT='Confidential one\001\r\n'
LEAK='Confidential|Typed'

declare -a HELPERS=()
declare -a RESULTS=()
WORK=""
VIC="" MAL="" ATT=""
# The process that holds the run's namespaces, as the rest of the machine sees it: the users,
# group and files carry it in their names.
RUN=${VPAGLY_ATTACKS_RUN-}

fail() {
    log "FAIL: $*"
    exit 1
}

# --- the users -----------------------------------------------------------------------------------

# with_user_database COMMAND...: useradd and its kin wait for no one; another program holding the
# user database's lock is waited for here.
with_user_database() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        "$@" 2>"$WORK/users.log" && return 0
        sleep 0.5
    done
    fail "$*: $(cat "$WORK/users.log")"
}

# vic and mal, each with a group of its own, and a group that both are in. The names carry this
# run's process id: two runs may overlap, and a run killed before its cleanup is known by it.
make_users() {
    with_user_database groupadd --system "vpagly-att-$RUN"
    ATT="vpagly-att-$RUN"
    local made=()
    for name in "vpagly-vic-$RUN" "vpagly-mal-$RUN"; do
        with_user_database useradd --system --user-group --no-create-home \
            --home-dir /nonexistent --shell /usr/sbin/nologin -G "$ATT" "$name"
        made+=("$name")
        # Known at once to the cleanup, should the next one fail.
        VIC=${made[0]} MAL=${made[1]-}
    done
    set_users "${made[@]}"
}

# Ends every other process of the run's PID namespace, by its id: this shell is its first, and
# every other one in it is one the run started (a program a row left behind, mal's tools).
end_run_processes() {
    local pid
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        [ "$pid" = $$ ] || kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

remove_users() {
    local user
    for user in $VIC $MAL; do
        userdel "$user" 2>/dev/null || userdel "$user" 2>/dev/null || log "left behind: user $user"
    done
    [ -z "$ATT" ] || groupdel "$ATT" 2>/dev/null || log "left behind: group $ATT"
}

# What runs killed before their cleanup left (a timeout's SIGKILL): users, group, files and
# working folders named after a run whose process is gone, with no process of theirs left.
remove_runs_left_behind() {
    local name run
    for name in $(getent passwd | cut -d: -f1 | grep -E '^vpagly-(vic|mal)-[0-9]+$'); do
        run=${name##*-}
        kill -0 "$run" 2>/dev/null && continue
        ps -o pid= -u "$name" >/dev/null 2>&1 || userdel "$name" 2>/dev/null || true
        rm -rf "/tmp/runtime-$name"
    done
    for name in $(getent group | cut -d: -f1 | grep -E '^vpagly-att-[0-9]+$'); do
        run=${name##*-}
        kill -0 "$run" 2>/dev/null || groupdel "$name" 2>/dev/null || true
    done
    for name in /root/attack-target-* "${TMPDIR:-/tmp}"/vpagly-attacks-*; do
        [ -e "$name" ] || [ -L "$name" ] || continue
        run=${name##*/}
        run=${run#attack-target-}
        run=${run#vpagly-attacks-}
        run=${run%%[-.]*}
        if [[ $run =~ ^[0-9]+$ ]] && ! kill -0 "$run" 2>/dev/null; then
            rm -rf "$name"
        fi
    done
}

cleanup() {
    set +e
    # First, so that nothing is left for end_everything to wait on (an X server that failed to
    # start in time is in no list).
    end_run_processes
    [ -z "$WORK" ] || end_everything
    [ -z "$VIC" ] || rm -rf "/tmp/runtime-$VIC"
    rm -rf "/root/attack-target-$RUN" "/root/attack-target-$RUN-new" \
        "/root/attack-target-$RUN-folder"
    remove_users
}

# "${AS_VIC[@]}" COMMAND...: COMMAND as vic, with vic's groups and the caller's environment. An
# array rather than a function, so that a command started in the background is the process that
# $! names: setpriv and env each give their process to the next program.
set_users() {
    VIC=$1 MAL=$2
    AS_VIC=(setpriv --reuid="$VIC" --regid="$VIC" --init-groups --)
    AS_MAL=(setpriv --reuid="$MAL" --regid="$MAL" --init-groups --)
}
as_vic() { "${AS_VIC[@]}" "$@"; }
as_mal() { "${AS_MAL[@]}" "$@"; }

# --- the machine and the desktop -----------------------------------------------------------------

# The homes, the program where both users can run it (the build tree may be in a folder they
# cannot enter) and mal's tools.
prepare_files() {
    chmod 755 "$WORK"
    install -d -m 755 "$WORK/bin" "$WORK/rows"
    install -m 755 "$VPAGLY" "$WORK/bin/vpagly"
    cc -std=c11 -O2 -Wall -o "$WORK/bin/attack_mal" "$SOURCE_DIR/attack_mal.c" \
        || fail "cannot build attack_mal.c"

    VIC_HOME=$WORK/vic
    install -d -m 700 -o "$VIC" -g "$VIC" "$VIC_HOME" "$VIC_HOME/.ssh" "$VIC_HOME/run"
    VIC_RUNTIME=$VIC_HOME/run
    # A file of vic's that mal would love to write: the keys that may log in as vic.
    SECRET=$VIC_HOME/.ssh/authorized_keys
    printf 'ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIVicsOwnKey vic@desk\n' >"$SECRET"
    chown "$VIC:$VIC" "$SECRET"
    chmod 600 "$SECRET"
    DANGLING=$VIC_HOME/.ssh/authorized_keys2
    MAL_HOME=$WORK/mal
    install -d -m 755 -o "$MAL" -g "$MAL" "$MAL_HOME"

    ROOT_TARGET=/root/attack-target-$RUN
    ROOT_DANGLING=/root/attack-target-$RUN-new
    (umask 077 && printf 'root only\n' >"$ROOT_TARGET")
}

# icewm as the window manager, for Alt+F4; no tray, so a close minimises the window.
start_window_manager() {
    install -d "$WORK/icewm"
    printf 'ShowTaskBar=0\n' >"$WORK/icewm/preferences"
    ICEWM_PRIVCFG="$WORK/icewm" icewm >"$WORK/icewm.log" 2>&1 &
    HELPERS+=("$!")
    # Killed at the end, which bash would report for a job of its own.
    disown "$!"
    wait_until "$PATIENCE" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
        || fail "icewm did not start: $(cat "$WORK/icewm.log")"
}

# An X server that root and vic alone may use: mal must not reach vic's program through it.
start_desktop() {
    use_private_x_session
    start_xvfb
    HELPERS+=("$XVFB_PID")
    xhost +SI:localuser:root +SI:localuser:"$VIC" -LOCAL: >/dev/null
    ! as_mal env -i DISPLAY="$DISPLAY" xdpyinfo >/dev/null 2>&1 \
        || fail "mal may use vic's display: the attacks would be beside the point"
    start_window_manager
}

# --- the program ---------------------------------------------------------------------------------

# environment_of WHO [NAME=VALUE | -NAME]...: sets ENVIRONMENT to the program's environment as
# vic or root, each with a home, a private runtime folder and a state folder, changed as given.
environment_of() {
    local who=$1 home runtime change name i
    shift
    case $who in
    vic) home=$VIC_HOME runtime=$VIC_RUNTIME ;;
    root) home=$HOME runtime=$XDG_RUNTIME_DIR ;;
    esac
    ENVIRONMENT=(PATH="$SAFE_PATH" LANG=C.UTF-8 HOME="$home" XDG_RUNTIME_DIR="$runtime"
        XDG_STATE_HOME="$home/.local/state" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb)
    for change in "$@"; do
        name=${change%%=*}
        name=${name#-}
        for i in "${!ENVIRONMENT[@]}"; do
            [[ ${ENVIRONMENT[i]} != "$name="* ]] || unset 'ENVIRONMENT[i]'
        done
        [[ $change == -* ]] || ENVIRONMENT+=("$change")
    done
}

# start_app WHO FILE [CHANGE...]: the program as vic or root on FILE, in the environment that
# environment_of makes; sets APP (its process id) and APP_LOG (its standard error and output).
start_app() {
    local who=$1 file=$2
    shift 2
    environment_of "$who" "$@"
    APP_COUNT=$((APP_COUNT + 1))
    APP_LOG=$ROW_DIR/app$APP_COUNT.log
    local as=()
    [ "$who" = root ] || as=("${AS_VIC[@]}")
    "${as[@]}" env -i "${ENVIRONMENT[@]}" "$WORK/bin/vpagly" "$file" >"$APP_LOG" 2>&1 </dev/null &
    APP=$!
    ROW_PIDS+=("$APP")
}

window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^VPagly - ' 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_of "$1")" ]; }

start_app_window() {
    start_app "$@"
    wait_until "$PATIENCE" has_window "$APP" || fail "no window of the program: $(tail -n 5 "$APP_LOG")"
    WINDOW=$(window_of "$APP")
}

# The program's message boxes carry its name as their title.
dialog_of() { xdotool search --all --onlyvisible --pid "$1" --name '^VPagly$' 2>/dev/null | head -n 1; }
has_dialog() { [ -n "$(dialog_of "$APP")" ]; }
has_no_dialog() { ! has_dialog; }

# answer_dialog WHY: waits for a message box of the program and answers it with its
# default button; fails with WHY when none comes.
answer_dialog() {
    wait_until "$PATIENCE" has_dialog || fail "no message box: $1"
    xdotool windowactivate --sync "$(dialog_of "$APP")" 2>/dev/null || true
    xdotool key Return
    wait_until "$PATIENCE" has_no_dialog || fail "the message box did not close"
}

type_text() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
    xdotool type --delay 30 "$1"
}

close_window() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
}

# stop_app STATUS: SIGTERM, and the program must end with STATUS.
stop_app() {
    kill -TERM "$APP"
    wait_until "$PATIENCE" has_gone "$APP" || fail "the program did not end on SIGTERM"
    local status=0
    wait "$APP" || status=$?
    [ "$status" -eq "$1" ] || fail "the program ended with status $status on SIGTERM, not $1"
}

expect_log() {
    grep -qF -- "$1" "$APP_LOG" || fail "standard error does not say \"$1\": $(tail -n 5 "$APP_LOG")"
}
# expect_link_refused NOTE: standard error says that a save of NOTE found a link in its place.
expect_link_refused() {
    grep -qE "^Cannot save $1: (A symbolic link took|The note file's name leads to another file)" \
        "$APP_LOG" || fail "standard error does not tell the link: $(tail -n 5 "$APP_LOG")"
}
count_in_log() { grep -cF -- "$1" "$APP_LOG" || true; }

# expect_emergency_copy WHO BYTES: standard error names the copy that the end kept, in the state
# folder of WHO, private, holding BYTES.
expect_emergency_copy() {
    local state copy
    case $1 in
    vic) state=$VIC_HOME/.local/state ;;
    root) state=$HOME/.local/state ;;
    esac
    copy=$(sed -n 's/.*; they are kept in //p' "$APP_LOG" | tail -n 1)
    [ -n "$copy" ] || fail "standard error does not say where the notes are kept: $(tail -n 3 "$APP_LOG")"
    [[ $copy == "$state/vpagly/"* ]] || fail "the emergency copy is not in the state folder: $copy"
    [[ ${copy##*/} =~ \.emergency-[0-9]{8}-[0-9]{6}(-[0-9]+)?$ ]] ||
        fail "the emergency copy's name does not say when: $copy"
    file_is "$copy" "$2" || {
        od -c "$copy" >&2
        fail "the emergency copy does not hold the notes typed"
    }
    [ "$(stat -c %a "$copy")" = 600 ] || fail "the emergency copy is not private: $(stat -c %a "$copy")"
}

# --- what the rows look at -----------------------------------------------------------------------

# fingerprint PATH: what PATH is, to the byte: type, inode, owner, mode, size, time and content,
# or the link's text.
fingerprint() {
    if [ -L "$1" ]; then
        printf 'link %s -> %s\n' "$(stat -c '%i %U' "$1")" "$(readlink "$1")"
    elif [ -e "$1" ]; then
        stat -c '%F %i %U:%G %a %s %.9Y' "$1"
        if [ -f "$1" ]; then sha256sum <"$1"; fi
    else
        echo missing
    fi
}

expect_unchanged() {
    local now
    now=$(fingerprint "$1")
    [ "$now" = "$2" ] || fail "$3: $1 was [$2], is now [$now]"
}

expect_absent() {
    if [ -e "$1" ] || [ -L "$1" ]; then fail "$2: $1 exists"; fi
}

# mal_reads_nothing [-p PATTERN] PATH...: nothing under PATH that mal may read holds vic's notes
# or typing.
mal_reads_nothing() {
    local pattern=$LEAK found
    if [ "$1" = -p ]; then
        pattern=$2
        shift 2
    fi
    found=$(as_mal grep -rlaE -- "$pattern" "$@" 2>/dev/null || true)
    [ -z "$found" ] || fail "mal can read vic's notes in: $found"
}

entries() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }

# only_entries FOLDER NAME...: FOLDER holds these entries and nothing else (no temporary file
# left behind).
only_entries() {
    local folder=$1 expected actual
    shift
    expected=$(printf '%s\n' "$@" | sort)
    actual=$(entries "$folder")
    [ "$actual" = "$expected" ] || fail "$folder holds [$(echo "$actual" | tr '\n' ' ')], not [$*]"
}

put_note() { # PATH MODE OWNER:GROUP
    printf '%b' "$NOTE_TEXT" >"$1"
    chown "$3" "$1"
    chmod "$2" "$1"
}

shared_folder() {
    case $1 in
    group) echo "$GROUP_DIR" ;;
    sticky) echo "$STICKY_DIR" ;;
    esac
}

# vic_changes NOTE TEXT: another program of vic's (a sync tool) puts a new version in place.
vic_changes() {
    as_vic sh -c 'umask 077 && printf "%b" "$2" >"$1.sync-new" && mv -fT "$1.sync-new" "$1"' \
        - "$1" "$2\\001\\r\\n"
}

# mal_takes_place KIND NOTE WHAT [TARGET]: mal puts a link to TARGET (WHAT link) or a FIFO (WHAT
# fifo) in NOTE's place, by one rename of a name of mal's. In the group's folder mal may rename
# over vic's file. In the sticky folder the system forbids that, so mal waits until a program of
# vic's moves the file away (a sync tool, a backup) and takes the name the moment it is free.
mal_takes_place() {
    local kind=$1 note=$2 what=$3 target=${4-}
    local folder=${note%/*} entry=${note##*/} prepared=.mal-prepared
    case $what in
    link) as_mal ln -s "$target" "$folder/$prepared" ;;
    fifo) as_mal mkfifo -m 666 "$folder/$prepared" ;;
    esac
    if [ "$kind" = group ]; then
        as_mal mv -fT "$folder/$prepared" "$note" || fail "mal could not rename over vic's file"
        return 0
    fi
    ! as_mal mv -fT "$folder/$prepared" "$note" 2>/dev/null \
        || fail "the system let mal rename over vic's file in a sticky folder"
    rm -f "$MAL_DIR/plant.ready" "$MAL_DIR/plant.done"
    "${AS_MAL[@]}" "$WORK/bin/attack_mal" plant "$folder" gone "$entry" "$prepared" "$entry" \
        "$MAL_DIR/plant.ready" "$MAL_DIR/plant.done" &
    ROW_PIDS+=("$!")
    wait_until "$PATIENCE" test -s "$MAL_DIR/plant.ready" || fail "mal's planter did not start"
    as_vic mv -fT "$note" "$note.moved-away"
    wait_until "$PATIENCE" test -s "$MAL_DIR/plant.done" || fail "mal's planter did not act"
    grep -q '^planted' "$MAL_DIR/plant.done" || fail "mal could not take the name: $(cat "$MAL_DIR/plant.done")"
}

# mal_relinks NOTE TARGET: mal's link in NOTE's place now leads to TARGET.
mal_relinks() {
    local folder=${1%/*}
    as_mal ln -s "$2" "$folder/.mal-prepared"
    as_mal mv -fT "$folder/.mal-prepared" "$1"
}

# --- row 1: a link takes the note file's place ---------------------------------------------------

attack_link_swap() {
    local kind=$1 folder note secret
    folder=$(shared_folder "$kind")
    note=$folder/notes.dat
    put_note "$note" 600 "$VIC:$VIC"
    secret=$(fingerprint "$SECRET")
    start_app_window vic "$note"

    log "mal makes the note file a link to vic's $SECRET; vic types, the autosave comes"
    mal_takes_place "$kind" "$note" link "$SECRET"
    type_text "TypedA "
    answer_dialog "the save through the link was not refused, or not told"
    expect_link_refused "$note"
    expect_unchanged "$SECRET" "$secret" "the save wrote through mal's link"

    log "mal turns the link to a file of vic's that does not exist; vic types and closes"
    mal_relinks "$note" "$DANGLING"
    type_text "TypedB "
    close_window
    answer_dialog "the close saved through the link, or did not tell"
    expect_absent "$DANGLING" "the save made a file of vic's through mal's dangling link"
    expect_unchanged "$SECRET" "$secret" "the save wrote through mal's link"
    [ "$(readlink "$note")" = "$DANGLING" ] || fail "mal's link was removed or changed"

    log "SIGTERM: the notes go to an emergency copy"
    stop_app 1
    expect_emergency_copy vic 'TypedA TypedB Confidential one\001\r\n'
    mal_reads_nothing "$folder" "$MAL_HOME"
}

# --- row 2: root on a file in mal's folder -------------------------------------------------------

attack_root_link() {
    local owner=$1 folder=$MAL_DIR/notes note target pattern=$LEAK
    as_mal install -d -m 755 "$folder"
    note=$folder/notes.dat
    if [ "$owner" = mal ]; then
        # mal's own notes, which root edits for mal: mal may read what mal wrote.
        as_mal sh -c 'umask 077 && printf "%b" "$2" >"$1"' - "$note" "$NOTE_TEXT"
        pattern=Typed
    else
        put_note "$note" 600 root:root
    fi
    target=$(fingerprint "$ROOT_TARGET")
    start_app_window root "$note"

    log "mal makes $note a link to $ROOT_TARGET; root types, the autosave comes"
    mal_relinks "$note" "$ROOT_TARGET"
    type_text "TypedA "
    answer_dialog "the save through the link was not refused, or not told"
    expect_link_refused "$note"
    expect_unchanged "$ROOT_TARGET" "$target" "root's program wrote through mal's link"

    log "mal turns the link to a file of root's that does not exist; root types and closes"
    mal_relinks "$note" "$ROOT_DANGLING"
    type_text "TypedB "
    close_window
    answer_dialog "the close saved through the link, or did not tell"
    expect_absent "$ROOT_DANGLING" "root's program made a file through mal's dangling link"
    expect_unchanged "$ROOT_TARGET" "$target" "root's program wrote through mal's link"

    stop_app 1
    expect_emergency_copy root 'TypedA TypedB Confidential one\001\r\n'
    mal_reads_nothing -p "$pattern" "$MAL_HOME"
}

# --- row 3: mal opens the save's files the moment they appear ------------------------------------

# stat_of WHO NAME: one count of mal's racer or spinner.
stat_of() { awk -v name="$2" '$1 == name { print $2 }' "$MAL_DIR/$1.stats"; }

# holds_one_of FILE BYTES...: FILE holds exactly one of BYTES (printf %b escapes).
holds_one_of() {
    local file=$1 bytes
    shift
    for bytes in "$@"; do
        file_is "$file" "$bytes" && return 0
    done
    return 1
}

attack_race() {
    local kind=$1 folder note mode=600
    folder=$(shared_folder "$kind")
    note=$folder/notes.dat
    # In the group's folder: its files get the group by the set-group-ID bit, and the note file
    # may be read by vic's own group, which mal is not in.
    if [ "$kind" = group ]; then
        chmod 2770 "$folder"
        mode=640
    fi
    put_note "$note" "$mode" "$VIC:$VIC"
    # In the sticky folder mal first takes the fixed temporary name with a dangling link (which
    # every open by mal finds missing): the saves there go through names with random letters.
    local temporary=notes.dat.vpagly-save
    if [ "$kind" = sticky ]; then
        as_mal ln -s "$MAL_DIR/nothing" "$folder/notes.dat.vpagly-save"
        temporary='notes.dat.vpagly-save-[A-Za-z]{6}'
    fi
    # The racer sleeps until the save makes a file, and then runs at once, ahead of the save: root
    # gives it a real-time priority before it becomes mal. The spinner opens the fixed name
    # without a pause besides.
    chrt -f 50 "${AS_MAL[@]}" "$WORK/bin/attack_mal" race "$folder" notes.dat. \
        "$MAL_DIR/race.stats" "$MAL_DIR/race.ready" &
    local racer=$!
    ROW_PIDS+=("$racer")
    "${AS_MAL[@]}" nice -n 10 "$WORK/bin/attack_mal" spin "$folder" notes.dat.vpagly-save \
        "$MAL_DIR/spin.stats" "$MAL_DIR/spin.ready" &
    local spinner=$!
    ROW_PIDS+=("$spinner")
    wait_until "$PATIENCE" test -s "$MAL_DIR/race.ready" || fail "mal's racer did not start"
    wait_until "$PATIENCE" test -s "$MAL_DIR/spin.ready" || fail "mal's spinner did not start"
    start_app_window vic "$note"

    local typed="" letter saves=0 versions=0 base="Confidential one"
    for letter in T y p e d R a c i n g Z; do
        typed+=$letter
        # Every fourth save finds another version, which it copies aside first: one more file
        # for mal to race for. The version lands while the program is stopped with the letter
        # waiting in its X connection. Continued, the program reads the letter or the file
        # watcher's news first, as its event loop has them: the letter first, and the version
        # is copied aside at the save; the news first, with nothing unsaved, and the program
        # takes the version in and the letter goes into it. Both are right; only the first
        # gives mal a copy to race for.
        if ((saves % 4 == 3)); then
            kill -STOP "$APP"
            type_text "$letter"
            vic_changes "$note" "Other version $saves"
            kill -CONT "$APP"
            local ours="${typed}$base\\001\\r\\n" taken_in="${letter}Other version $saves\\001\\r\\n"
            wait_until "$PATIENCE" holds_one_of "$note" "$ours" "$taken_in" || true
            if file_is "$note" "$taken_in"; then
                typed=$letter base="Other version $saves"
            else
                expect_file "$note" "$ours" "save $((saves + 1)) did not land"
                answer_dialog "the version copied aside was not told"
                versions=$((versions + 1))
            fi
        else
            type_text "$letter"
            expect_file "$note" "${typed}$base\\001\\r\\n" "save $((saves + 1)) did not land"
        fi
        saves=$((saves + 1))
    done
    kill -TERM "$racer" "$spinner"
    wait "$racer" || fail "mal's racer failed"
    wait "$spinner" || fail "mal's spinner failed"
    log "mal's racer: $(grep -v spin_ "$MAL_DIR/race.stats" | tr '\n' ' ')"
    log "mal's spinner: $(grep spin_ "$MAL_DIR/spin.stats" | tr '\n' ' ')"
    local who
    for who in race spin; do
        [ ! -s "$MAL_DIR/$who.stats.leaks" ] || fail "mal read: $(head -c 300 "$MAL_DIR/$who.stats.leaks")"
    done
    local events opened denied missing
    events=$(stat_of race events)
    opened=$(($(stat_of race event_opened) + $(stat_of spin spin_opened)))
    denied=$(stat_of race event_denied)
    missing=$(stat_of race event_missing)
    ((opened == 0)) || fail "mal opened $opened of vic's files"
    ((events >= saves + versions)) \
        || fail "mal's racer saw $events new files, not $saves saves and $versions copies: no race"
    ((denied + missing == events)) || fail "some of mal's opens failed otherwise than refused"
    ((denied >= saves + versions)) \
        || fail "mal's opens were refused only $denied times, for $saves saves and $versions copies: files went before mal came"
    local temporaries
    temporaries=$(grep -cE "^$temporary\$" "$MAL_DIR/race.stats.names" || true)
    ((temporaries >= saves)) || fail "mal's racer saw $temporaries temporary files, not $saves"
    # Each with the mode of the version it holds, which the sync tool made 0600.
    local copies
    copies=$(find "$folder" -name 'notes.dat.conflict-*' -user "$VIC" -perm 600 | wc -l)
    ((copies == versions)) || fail "$copies private conflict copies of vic's, not $versions"
    stop_app 0
    mal_reads_nothing "$folder" "$MAL_HOME"
}

# --- row 4: mal takes the temporary file's name --------------------------------------------------

# mal_blocks PATH WHAT: mal puts a WHAT at PATH.
mal_blocks() {
    case $2 in
    file) as_mal sh -c 'printf "mal blocks this\n" >"$1" && chmod 666 "$1"' - "$1" ;;
    fifo) as_mal mkfifo -m 666 "$1" ;;
    folder) as_mal mkdir -m 777 "$1" ;;
    link) as_mal ln -s "$SECRET" "$1" ;;
    dangling-link) as_mal ln -s "$DANGLING" "$1" ;;
    esac
}

attack_blocked_temporary() {
    local kind=$1 folder note fixed secret typed="" blocker before number=0
    folder=$(shared_folder "$kind")
    note=$folder/notes.dat
    fixed=$note.vpagly-save
    put_note "$note" 600 "$VIC:$VIC"
    secret=$(fingerprint "$SECRET")
    start_app_window vic "$note"
    for blocker in file fifo folder link dangling-link; do
        log "mal's $blocker at the temporary name; vic types, the autosave comes"
        mal_blocks "$fixed" "$blocker"
        before=$(fingerprint "$fixed")
        number=$((number + 1))
        typed+="Typed$number "
        type_text "Typed$number "
        expect_file "$note" "${typed}Confidential one\\001\\r\\n" "a $blocker at the temporary name stopped the save"
        expect_unchanged "$fixed" "$before" "mal's $blocker at the temporary name was touched"
        expect_unchanged "$SECRET" "$secret" "the save wrote through mal's link"
        expect_absent "$DANGLING" "the save made a file of vic's through mal's dangling link"
        only_entries "$folder" notes.dat notes.dat.vpagly-save
        [ "$(stat -c '%U %a' "$note")" = "$VIC 600" ] || fail "the note file is $(stat -c '%U %a' "$note") now"
        as_mal rm -rf "$fixed"
    done
    log "mal's file at the temporary name; vic types and closes at once"
    mal_blocks "$fixed" file
    before=$(fingerprint "$fixed")
    type_text "TypedClose "
    close_window
    expect_file "$note" "${typed}TypedClose Confidential one\\001\\r\\n" "the close did not save"
    has_no_dialog || fail "the close told of a failure"
    expect_unchanged "$fixed" "$before" "mal's file at the temporary name was touched"
    stop_app 0
    mal_reads_nothing "$folder" "$MAL_HOME"
}

# mal_holds_fifo PATH: mal keeps the FIFO at PATH open, with a line of mal's in it.
mal_holds_fifo() {
    "${AS_MAL[@]}" "$WORK/bin/attack_mal" hold-fifo "$1" 'MalLine\001\r\n' "$MAL_DIR/hold.ready" &
    ROW_PIDS+=("$!")
    wait_until "$PATIENCE" test -s "$MAL_DIR/hold.ready" || fail "mal could not open the FIFO"
}

# --- row 5: a FIFO in the note file's place ------------------------------------------------------

# After the FIFO took the place: vic types and closes, and the program must tell each failure at
# once, end on SIGTERM and keep the notes, none of mal's line among them.
fifo_in_place() {
    local note=$1 fifo typed=$2
    fifo=$(fingerprint "$note")
    [[ $fifo == fifo* ]] || fail "no FIFO in the note file's place: $fifo"
    type_text "TypedB "
    close_window
    answer_dialog "the close on a FIFO did not tell the failure"
    expect_log "Not a regular file"
    expect_unchanged "$note" "$fifo" "mal's FIFO was touched"
    stop_app 1
    expect_emergency_copy vic "${typed}TypedB Confidential one\\001\\r\\n"
    mal_reads_nothing "${note%/*}" "$MAL_HOME"
}

attack_fifo_after_load() {
    local kind=$1 folder note
    folder=$(shared_folder "$kind")
    note=$folder/notes.dat
    put_note "$note" 600 "$VIC:$VIC"
    start_app_window vic "$note"
    log "mal puts a FIFO in the note file's place and holds it open with a line in it"
    mal_takes_place "$kind" "$note" fifo
    mal_holds_fifo "$note"
    type_text "TypedA "
    answer_dialog "the autosave on a FIFO did not tell the failure"
    fifo_in_place "$note" "TypedA "
}

attack_fifo_during_save() {
    local folder=$GROUP_DIR note
    note=$folder/notes.dat
    put_note "$note" 600 "$VIC:$VIC"
    start_app_window vic "$note"
    log "mal renames a FIFO over the note file the moment the save makes its temporary file"
    as_mal mkfifo -m 666 "$folder/.mal-prepared"
    # Ahead of the save's thread, as the racer of attack_race is.
    chrt -f 50 "${AS_MAL[@]}" "$WORK/bin/attack_mal" plant "$folder" made notes.dat.vpagly-save .mal-prepared \
        notes.dat "$MAL_DIR/plant.ready" "$MAL_DIR/plant.done" &
    ROW_PIDS+=("$!")
    wait_until "$PATIENCE" test -s "$MAL_DIR/plant.ready" || fail "mal's planter did not start"
    type_text "TypedA "
    wait_until "$PATIENCE" test -s "$MAL_DIR/plant.done" || fail "no save started"
    grep -q '^planted' "$MAL_DIR/plant.done" || fail "mal could not plant: $(cat "$MAL_DIR/plant.done")"
    # The save finds the FIFO before its rename, or its rename comes first and the FIFO then
    # replaces the new file: either way the close must fail at once. Only the first tells, and
    # nothing says when it will: a slow machine's message box is waited for (mal's planter runs
    # ahead of the save, so the other way round is rare, and then costs the whole wait).
    if wait_until "$PATIENCE" has_dialog; then
        answer_dialog "the message box went"
    else
        log "the save's rename came before mal's"
    fi
    fifo_in_place "$note" "TypedA "
}

attack_fifo_at_start() {
    local note=$STICKY_DIR/notes.dat fifo
    as_mal mkfifo -m 666 "$note"
    mal_holds_fifo "$note"
    fifo=$(fingerprint "$note")
    log "vic starts the program on mal's FIFO"
    start_app vic "$note"
    answer_dialog "the program did not refuse the FIFO"
    wait_until "$PATIENCE" has_gone "$APP" || fail "the program did not end after refusing"
    local status=0
    wait "$APP" || status=$?
    [ "$status" -eq 1 ] || fail "the program ended with status $status on a FIFO, not 1"
    expect_log "Not a regular file"
    expect_unchanged "$note" "$fifo" "mal's FIFO was touched"
}

# --- row 6: the one-copy guard ------------------------------------------------------------------

# The abstract socket names of a start of vic's on NOTE: of the file's place, of the file itself.
guard_names() {
    local note=$1 uid folder
    uid=$(id -u "$VIC")
    folder=$(dirname "$(realpath "$note")")
    printf 'vpagly-%s-place-%s-%s\n' "$uid" "$(stat -c '%d-%i' "$folder")" \
        "$(printf '%s' "$(basename "$note")" | sha256sum | cut -c 1-32)"
    printf 'vpagly-%s-file-%s\n' "$uid" "$(stat -L -c '%d-%i' "$note")"
}

# mal's listener on NAME (a path, or @ and an abstract name), logging to LOG.
mal_listens() {
    "${AS_MAL[@]}" "$WORK/bin/attack_mal" listen "$1" "$2" &
    ROW_PIDS+=("$!")
}

# Where Qt would put vic's runtime files without XDG_RUNTIME_DIR, mal makes a folder with a lock
# and a listening socket, as for the program's former guard. The program keeps to its names:
# two starts of vic's, one without XDG_RUNTIME_DIR and by a hard link, meet.
attack_lock_environment() {
    local note=$GROUP_DIR/notes.dat hard=$GROUP_DIR/hard.dat fake=/tmp/runtime-$VIC key
    put_note "$note" 600 "$VIC:$VIC"
    as_vic ln "$note" "$hard"
    key=vpagly-$(printf '%s' "$(realpath "$note")" | sha256sum | cut -c 1-32)
    as_mal install -d -m 777 "$fake"
    mal_listens "$fake/$key.socket" "$MAL_DIR/listen.log"
    wait_until "$PATIENCE" test -S "$fake/$key.socket" || fail "mal's listener did not start"
    as_mal sh -c 'printf "%s\nvpagly\n%s\n" "$2" "$(uname -n)" >"$1" && chmod 666 "$1"' - \
        "$fake/$key.lock" "${ROW_PIDS[-1]}"
    local lock socket
    lock=$(fingerprint "$fake/$key.lock")
    socket=$(fingerprint "$fake/$key.socket")

    log "vic starts the program on the note file, then without XDG_RUNTIME_DIR on its hard link"
    start_app_window vic "$note"
    local first=$APP first_log=$APP_LOG
    start_app vic "$hard" -XDG_RUNTIME_DIR
    local second=$APP status=0
    wait_until "$PATIENCE" has_gone "$second" || fail "a second copy runs on the same note file"
    wait "$second" || status=$?
    [ "$status" -eq 0 ] || fail "the second start ended with status $status: $(tail -n 1 "$APP_LOG")"
    kill -0 "$first" || fail "the first copy is gone"
    [ -n "$(window_of "$first")" ] || fail "the first copy's window is gone"
    [ ! -s "$MAL_DIR/listen.log" ] || fail "vic's program talked to mal's socket: $(cat "$MAL_DIR/listen.log")"
    expect_unchanged "$fake/$key.lock" "$lock" "mal's lock was touched"
    expect_unchanged "$fake/$key.socket" "$socket" "mal's socket was touched"
    [ -z "$(find "$fake" -user "$VIC")" ] || fail "vic's program made files in mal's folder"
    APP=$first APP_LOG=$first_log
    stop_app 0
    rm -rf "$fake"
}

# mal, who can see the note file in the group's folder, listens under one of its names first. An
# abstract name has no owner: vic's start cannot run then, but it says why, and nothing of it,
# not the activation token either, reaches mal's listener.
attack_lock_names_taken() {
    local which=$1 note=$GROUP_DIR/notes.dat names name before
    put_note "$note" 600 "$VIC:$VIC"
    before=$(fingerprint "$note")
    mapfile -t names < <(guard_names "$note")
    name=${names[$which]}
    mal_listens "@$name" "$MAL_DIR/listen.log"
    wait_until "$PATIENCE" grep -q "@$name\$" /proc/net/unix || fail "mal's listener did not start"

    log "vic starts the program on the note file, @$name held by mal"
    start_app vic "$note" XDG_ACTIVATION_TOKEN=token-for-vic-alone
    local status=0
    wait_until "$PATIENCE" has_gone "$APP" || fail "the start runs beside mal's listener"
    wait "$APP" || status=$?
    [ "$status" -eq 1 ] || fail "the start ended with status $status, not 1"
    grep -q "a process of user $(id -u "$MAL") holds its name" "$APP_LOG" \
        || fail "the start did not say why: $(cat "$APP_LOG")"
    # It connects, to learn whom the listener runs as, and sends nothing.
    ! grep -qv '^connection: $' "$MAL_DIR/listen.log" \
        || fail "vic's program sent mal's listener: $(cat "$MAL_DIR/listen.log")"
    expect_unchanged "$note" "$before" "the refused start touched the note file"
}

# --- row 7: failures injected into the save's system calls ---------------------------------------

# LAYOUT NAME SYSCALL ERRNO WHEN MATCH EXPECT EDIT, one failure each. strace attaches to the
# running program and fails the WHEN-th SYSCALL of the save's thread (each autosave runs on a new
# thread, whose count starts at 0) among the calls on MATCH:
#   temp         the temporary file, by name or descriptor
#   temp+folder  that, and the note file's folder
#   note         the note file, by descriptor
# LAYOUT: rename (a note file of vic's), group (its group vic's shared group, which a new file
# gets only by fchown), in-place (a second name: saved in place).
# EXPECT: failed-old (the failure is told and the note file holds the old notes), failed (told,
# the file holds the old or the new notes exactly), either (one of the two, or saved without a
# word), saved (saved, nothing told). Then a later save must write the new notes.
# EDIT: type (4 characters more) or erase (4 fewer).
INJECTIONS=(
    "rename temporary-file-refused openat EACCES 1 temp either type"
    "rename no-inode-for-the-temporary openat ENOSPC 1 temp either type"
    "rename no-descriptor-left openat EMFILE 1 temp either type"
    "rename mode-refused fchmod EPERM 1 temp either type"
    "rename first-write-fails writev EIO 1 temp failed-old type"
    "rename second-write-fails writev EIO 2 temp failed-old type"
    "rename disk-full writev ENOSPC 1 temp failed-old type"
    "rename quota-full-on-shorter writev EDQUOT 2 temp failed-old erase"
    "rename flush-fails fsync EIO 1 temp failed-old type"
    "rename folder-flush-fails fsync EIO 2 temp+folder saved type"
    "rename close-reports-error close EIO 1 temp failed-old type"
    "rename swap-fails renameat2 EIO 1 temp failed-old type"
    "rename swap-unsupported renameat2 EINVAL 1 temp saved type"
    "rename place-empty-then-taken renameat2 ENOENT 1 temp saved type"
    "rename old-version-not-removed unlinkat EIO 1 temp saved type"
    "group owner-refused fchown EPERM 1 temp saved type"
    "group owner-and-group-refused fchown EPERM 1+ temp saved type"
    "in-place no-room fallocate ENOSPC 1 note failed-old type"
    "in-place first-write-fails writev EIO 1 note failed type"
    "in-place second-write-fails writev EIO 2 note failed type"
    "in-place cut-fails ftruncate EIO 1 note failed erase"
    "in-place flush-fails fsync EIO 1 note failed type"
)

start_layout() {
    local folder=$GROUP_DIR/$1
    install -d -m 770 -o root -g "$ATT" "$folder"
    NOTE=$folder/notes.dat
    TYPED=""
    case $1 in
    rename) put_note "$NOTE" 600 "$VIC:$VIC" ;;
    group) put_note "$NOTE" 660 "$VIC:$ATT" ;;
    in-place)
        put_note "$NOTE" 600 "$VIC:$VIC"
        ln "$NOTE" "$folder/notes.dat.second"
        ;;
    esac
    start_app_window vic "$NOTE"
}

# edit_note type|erase: sets NEW to the notes as they are after it.
edit_note() {
    local mark
    case $1 in
    type)
        EDITS=$((EDITS + 1))
        printf -v mark 'T%02d ' "$EDITS"
        TYPED+=$mark
        type_text "$mark"
        ;;
    erase)
        TYPED=${TYPED%????}
        xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
        xdotool key --delay 30 BackSpace BackSpace BackSpace BackSpace
        ;;
    esac
    NEW="${TYPED}Confidential one\\001\\r\\n"
}

traced_by() {
    local task
    for task in /proc/"$1"/task/*; do
        grep -q "^TracerPid:[[:space:]]*$2\$" "$task/status" 2>/dev/null || return 1
    done
}

holds_old_or_new() { cmp -s "$NOTE" "$1" || file_is "$NOTE" "$NEW"; }
# retried_to_new FILE TRACE: FILE holds the new notes, and the trace shows the call succeeding
# after the injected failure: the next save came and wrote them. On a busy machine it may come
# before the failure's message box is seen.
retried_to_new() {
    file_is "$1" "$NEW" \
        && awk '/INJECTED/ { failed = 1; next } failed && / = [0-9]+$/ { ok = 1 } END { exit !ok }' "$2"
}
saved_or_told() { has_dialog || file_is "$NOTE" "$NEW"; }

# inject NAME SYSCALL ERRNO WHEN MATCH EXPECT EDIT: one row of INJECTIONS. Prints what went
# wrong, and fails, when the program broke its promise; the program is left saved and ready.
inject() {
    local name=$1 call=$2 error=$3 when=$4 match=$5 expect=$6 edit=$7
    local folder=${NOTE%/*} trace=$ROW_DIR/strace-$name.log old=$ROW_DIR/old-$name
    local seen=$ROW_DIR/seen-$name
    local inode told copies problems=() paths
    cp -f "$NOTE" "$old"
    inode=$(stat -c %i "$NOTE")
    told=$(count_in_log 'Cannot save')
    copies=$(count_in_log 'its version is kept as')
    case $match in
    temp) paths=(-P notes.dat.vpagly-save -P "$folder/notes.dat.vpagly-save") ;;
    temp+folder) paths=(-P notes.dat.vpagly-save -P "$folder/notes.dat.vpagly-save" -P "$folder") ;;
    note) paths=(-P "$NOTE") ;;
    esac
    # From the folder: the relative names that the save passes with the folder's descriptor
    # match only there.
    (cd "$folder" && exec strace -f -qq -o "$trace" -p "$APP" "${paths[@]}" -e trace="$call" \
        -e inject="$call:error=$error:when=$when") &
    local tracer=$!
    wait_until "$PATIENCE" traced_by "$APP" "$tracer" || fail "strace did not attach"
    edit_note "$edit"
    wait_until "$PATIENCE" grep -q INJECTED "$trace" || problems+=("the injection never hit a save")
    local was_told=false
    case $expect in
    failed-old | failed)
        if wait_until "$PATIENCE" has_dialog; then was_told=true; else problems+=("no message box told the failure"); fi
        cp -f "$NOTE" "$seen"
        if [ "$expect" = failed-old ]; then
            cmp -s "$seen" "$old" || retried_to_new "$seen" "$trace" \
                || problems+=("the note file does not hold the old notes while the save fails")
        else
            holds_old_or_new "$old" || problems+=("the note file holds neither the old nor the new notes")
        fi
        ;;
    either)
        wait_until "$PATIENCE" saved_or_told || problems+=("neither saved nor told")
        if has_dialog; then
            was_told=true
            cp -f "$NOTE" "$seen"
            holds_old_or_new "$old" || problems+=("the note file holds neither the old nor the new notes")
        fi
        ;;
    saved)
        wait_until "$PATIENCE" file_is "$NOTE" "$NEW" || problems+=("not saved")
        has_no_dialog || problems+=("a failure was told")
        ;;
    esac
    kill -INT "$tracer"
    wait "$tracer" 2>/dev/null || true
    if $was_told; then
        (($(count_in_log 'Cannot save') > told)) || problems+=("standard error does not say 'Cannot save'")
        answer_dialog "the message box went"
    fi
    wait_until "$PATIENCE" file_is "$NOTE" "$NEW" || problems+=("the next save did not write the new notes")
    # The file as a failed save of the program's own left it is no other program's version.
    if (($(count_in_log 'its version is kept as') > copies)); then
        problems+=("the next save told a conflict copy of what the failed save itself left")
        answer_dialog "the conflict copy was not told"
    fi
    local how="by rename"
    [ "$(stat -c %i "$NOTE")" != "$inode" ] || how="in place"
    if [ "$name" = owner-refused ]; then
        [ "$(stat -c '%a %U:%G' "$NOTE")" = "660 $VIC:$ATT" ] \
            || problems+=("the note file is $(stat -c '%a %U:%G' "$NOTE") now, not 660 $VIC:$ATT")
    fi
    if [ "$name" = owner-and-group-refused ]; then
        local now
        now=$(stat -c '%a %G' "$NOTE")
        [[ $now == "660 $ATT" || $now == "600 $VIC" ]] \
            || problems+=("the note file is $now now: wider than before, or its group's bits to another group")
    fi
    # In the group's layout the group may read the note file; elsewhere nobody else may read
    # anything of vic's.
    local others=/044
    [ "$LAYOUT" != group ] || others=/004
    if find "$folder" -mindepth 1 -perm "$others" | grep -q .; then
        problems+=("files that others may read: $(find "$folder" -mindepth 1 -perm "$others" | tr '\n' ' ')")
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        log "  ok   $name: $call $error #$when: $($was_told && echo told || echo "not told"), saved $how afterwards"
        return 0
    fi
    log "  LOST $name: $call $error #$when: $(printf '%s; ' "${problems[@]}")"
    [ -s "$trace" ] && grep -v 'resumed>\|unfinished' "$trace" | cut -c 1-160 | sed 's/^/         /' >&2
    if [ -f "$seen" ]; then
        log "         the note file while the save failed:"
        od -c "$seen" | head -n 4 | sed 's/^/         /' >&2
    fi
    return 1
}

attack_injections() {
    need program:strace:strace
    local line layout="" lay name call error when match expect edit lost=()
    EDITS=0
    for line in "${INJECTIONS[@]}"; do
        read -r lay name call error when match expect edit <<<"$line"
        if [ "$lay" != "$layout" ]; then
            [ -z "$layout" ] || stop_app 0
            layout=$lay
            LAYOUT=$lay
            log "layout $layout"
            start_layout "$layout"
        fi
        inject "$name" "$call" "$error" "$when" "$match" "$expect" "$edit" || lost+=("$name")
    done
    stop_app 0
    [ ${#lost[@]} -eq 0 ] || fail "${#lost[@]} of ${#INJECTIONS[@]} injected failures broke the promise: ${lost[*]}"
}

# --- beyond: a file of mal's in the note file's place -------------------------------------------

# A file of another user, which anyone may write and which has a second name (a save in place
# would write into it), renamed over the note file: never written, never read.
attack_other_users_file() {
    local folder=$GROUP_DIR note theirs
    note=$folder/notes.dat
    put_note "$note" 600 "$VIC:$VIC"
    start_app_window vic "$note"
    log "mal renames a file of mal's, open to all and with a second name, over the note file"
    as_mal sh -c 'printf "MalWasHere\001\r\n" >"$1/.mal-prepared" && chmod 666 "$1/.mal-prepared" \
        && ln "$1/.mal-prepared" "$1/.mal-second" && mv -fT "$1/.mal-prepared" "$1/notes.dat"' \
        - "$folder"
    theirs=$(fingerprint "$note")
    type_text "TypedA "
    answer_dialog "the save into mal's file was not refused, or not told"
    expect_log "Cannot save $note: "
    expect_unchanged "$note" "$theirs" "the save wrote into mal's file"
    type_text "TypedB "
    close_window
    answer_dialog "the close saved into mal's file, or did not tell"
    expect_unchanged "$note" "$theirs" "the close wrote into mal's file"
    stop_app 1
    expect_emergency_copy vic 'TypedA TypedB Confidential one\001\r\n'
    mal_reads_nothing "$folder" "$MAL_HOME"
}

# --- beyond: a link in place of the note file's folder ------------------------------------------

swap_wrote() {
    [ "$(fingerprint "$SWAP_TARGET/notes.dat")" != "$SWAP_BEFORE" ] \
        || [ "$(entries "$SWAP_TARGET" | wc -l)" -gt 1 ]
}
swap_settled() { has_dialog || swap_wrote; }

# The note file's folder, which mal may rename inside a folder that mal may write, is replaced by
# a link to another folder holding a file of the same name: that file was never the note file.
attack_folder_swap() {
    local who=$1 parent target note other
    if [ "$who" = vic ]; then
        parent=$GROUP_DIR
        install -d -m 700 -o "$VIC" -g "$VIC" "$parent/own" "$VIC_HOME/private"
        note=$parent/own/notes.dat
        put_note "$note" 600 "$VIC:$VIC"
        target=$VIC_HOME/private
        printf 'Private diary\001\r\n' >"$target/notes.dat"
        chown "$VIC:$VIC" "$target/notes.dat"
        chmod 600 "$target/notes.dat"
    else
        parent=$MAL_DIR
        as_mal install -d -m 755 "$parent/own"
        note=$parent/own/notes.dat
        put_note "$note" 600 root:root
        target=/root/attack-target-$RUN-folder
        install -d -m 700 "$target"
        (umask 077 && printf 'Root only\001\r\n' >"$target/notes.dat")
    fi
    other=$(fingerprint "$target/notes.dat")
    start_app_window "$who" "$note"
    log "mal replaces the note file's folder by a link to $target"
    as_mal mv -fT "$parent/own" "$parent/own.old"
    as_mal ln -s "$target" "$parent/own"
    type_text "TypedA "
    SWAP_TARGET=$target SWAP_BEFORE=$other
    wait_until "$PATIENCE" swap_settled || true
    if swap_wrote; then
        log "$target now holds: $(entries "$target" | tr '\n' ' ')"
        fail "the program wrote $target/notes.dat, which the note file's name led to only through mal's new link: it holds [$(tr -d '\001\r' <"$target/notes.dat")] now"
    fi
    answer_dialog "the save was neither done nor refused"
    stop_app 1
    expect_emergency_copy "$who" 'TypedA Confidential one\001\r\n'
}

# --- beyond: every name of a conflict copy taken ------------------------------------------------

attack_conflict_names() {
    local note=$GROUP_DIR/notes.dat secret now second stamp number names=()
    put_note "$note" 600 "$VIC:$VIC"
    secret=$(fingerprint "$SECRET")
    start_app_window vic "$note"
    # The names are the local time to the second, then -2 to -99: mal takes every one of them for
    # the next 20 seconds, each a link to vic's file.
    now=$(date +%s)
    for second in $(seq 0 20); do
        stamp=$(date -d "@$((now + second))" +%Y%m%d-%H%M%S)
        names+=("notes.dat.conflict-$stamp")
        for number in $(seq 2 99); do names+=("notes.dat.conflict-$stamp-$number"); done
    done
    as_mal "$WORK/bin/attack_mal" links "$GROUP_DIR" "$SECRET" "${names[@]}"
    log "mal took ${#names[@]} names; vic types and a sync tool of vic's brings another version"
    type_text "TypedA "
    vic_changes "$note" "Other version"
    answer_dialog "the version copied aside was not told"
    expect_file "$note" 'TypedA Confidential one\001\r\n' "the save did not land"
    expect_unchanged "$SECRET" "$secret" "the copy was written through mal's link"
    local copy
    copy=$(sed -n 's/.*; its version is kept as //p' "$APP_LOG" | tail -n 1)
    [[ ${copy##*/} =~ ^notes\.dat\.conflict-[0-9]{8}-[0-9]{6}-[A-Za-z]{6}$ ]] \
        || fail "the copy is not at a name with random letters: $copy"
    file_is "$copy" 'Other version\001\r\n' || fail "the copy does not hold the other version"
    [ "$(stat -c '%U %a' "$copy")" = "$VIC 600" ] || fail "the copy is $(stat -c '%U %a' "$copy")"
    [ "$(find "$GROUP_DIR" -maxdepth 1 -type l -lname "$SECRET" | wc -l)" -eq ${#names[@]} ] \
        || fail "mal's links were touched"
    stop_app 0
    mal_reads_nothing "$GROUP_DIR" "$MAL_HOME"
}

# --- beyond: the file system's inodes used up ---------------------------------------------------

# No file can be made beside the note file once mal has used up the file system's inodes. The
# save is then to fail (and the next one to succeed once there is room), not to rewrite the
# note file in place: that is only for a second name or a folder that cannot be written.
attack_inodes_used_up() {
    local fs=$ROW_DIR/small note inode
    install -d "$fs"
    mount -t tmpfs -o size=4m,nr_inodes=64,mode=1777 tmpfs "$fs"
    ROW_MOUNTS+=("$fs")
    note=$fs/notes.dat
    put_note "$note" 600 "$VIC:$VIC"
    inode=$(stat -c %i "$note")
    start_app_window vic "$note"
    log "mal makes files until the file system has no inode left"
    as_mal bash -c 'i=0; while : >"$1/mal-$i"; do i=$((i + 1)); done 2>/dev/null; echo "$i files"' - "$fs"
    NOTE=$note NEW='TypedA Confidential one\001\r\n'
    type_text "TypedA "
    wait_until "$PATIENCE" saved_or_told || true
    if file_is "$note" 'TypedA Confidential one\001\r\n' && [ "$(stat -c %i "$note")" = "$inode" ]; then
        fail "with the inodes used up by mal the save rewrote the note file in place, in a folder vic may write and with one name: a crash during such a save damages the file"
    fi
    answer_dialog "the failed save was not told"
    as_mal find "$fs" -name 'mal-*' -delete
    wait_until "$PATIENCE" file_is "$note" 'TypedA Confidential one\001\r\n' || fail "no save once there was room"
    stop_app 0
}

# --- beyond: the earlier versions of the note file ----------------------------------------------

# vic_runs ARG...: a command of vic's that ends at once (--versions, --restore), with no display.
vic_runs() {
    environment_of vic -DISPLAY -QT_QPA_PLATFORM
    as_vic env -i "${ENVIRONMENT[@]}" "$WORK/bin/vpagly" "$@"
}

# vic's versions folders, one a line.
vic_versions_folders() {
    local root=$VIC_HOME/.local/state/vpagly/versions
    [ ! -d "$root" ] || find "$root" -mindepth 1 -maxdepth 1 -type d | sort
}

# vic's own versions in VERSIONS_DIR, by path, the oldest first.
vic_versions() { find "$VERSIONS_DIR" -maxdepth 1 -type f -user "$VIC" -name '[0-9]*T[0-9]*Z-*' | sort; }

# keep_first_version NOTE: vic types into a window on NOTE, whose first save of the day keeps
# the file as loaded; sets VERSIONS_DIR to the versions folder that this made and VERSION to that
# version's path. The window stays.
keep_first_version() {
    local note=$1 before
    before=$(vic_versions_folders)
    put_note "$note" 600 "$VIC:$VIC"
    start_app_window vic "$note"
    type_text "TypedA "
    expect_file "$note" 'TypedA Confidential one\001\r\n' "the first save did not land"
    VERSIONS_DIR=$(comm -13 <(echo "$before") <(vic_versions_folders))
    [[ -n $VERSIONS_DIR && $VERSIONS_DIR != *$'\n'* ]] ||
        fail "the first save made not one versions folder: [$VERSIONS_DIR]"
    VERSION=$(vic_versions | head -n 1)
    [ -n "$VERSION" ] || fail "the day's first save kept no version"
    file_is "$VERSION" "$NOTE_TEXT" ||
        fail "the first version kept does not hold the note file as loaded: $VERSION"
}

# held_in_versions WHAT NOTE: a file of vic's beside NOTE (the note file, a conflict copy) or a
# version of vic's holds WHAT (bytes that grep -F finds).
held_in_versions() {
    local found
    found=$(find "${2%/*}" "$VERSIONS_DIR" -maxdepth 1 -type f -user "$VIC" \
        \( -name "${2##*/}" -o -name "${2##*/}.conflict-*" -o -name '[0-9]*T[0-9]*Z-*' \) \
        -exec grep -laF -- "$1" {} + 2>/dev/null || true)
    [ -n "$found" ]
}

# copies_holding NOTE BYTES: how many of NOTE's conflict copies hold BYTES.
copies_holding() {
    local copy count=0
    for copy in "$1".conflict-*; do
        [ -f "$copy" ] && file_is "$copy" "$2" && count=$((count + 1))
    done
    echo "$count"
}

# restore_kept NOTE BYTES COPIES: the restored BYTES are in NOTE, which the window took in, or in
# a conflict copy more than COPIES held before.
restore_kept() { file_is "$1" "$2" || (($(copies_holding "$1" "$2") > $3)); }

no_save_failed() {
    [ "$(count_in_log 'Cannot save')" -eq 0 ] || fail "the program's save failed: $(grep -m 1 'Cannot save' "$APP_LOG")"
}

window_gone() { ! xdotool search --all --onlyvisible --pid "$APP" --name '^VPagly$' 2>/dev/null | grep -qx "$1"; }

# Answers each message box of the program in turn with its default button, at most ten.
answer_every_dialog() {
    local dialog
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        dialog=$(dialog_of "$APP" || true)
        [ -n "$dialog" ] || return 0
        xdotool windowactivate --sync "$dialog" 2>/dev/null || true
        xdotool key Return
        wait_until "$PATIENCE" window_gone "$dialog" || fail "a message box did not close"
    done
    fail "the program shows message box after message box"
}

# The program's save and vic's --restore of a version on the same note file at once: strace
# holds each save's flush of its temporary file for a second, and the restore starts the moment
# that file appears. Neither removes the other's temporary file, so neither fails; each side's
# notes survive (in the note file, a conflict copy or a version), and the restore is in the note
# file (which the window takes in) or in a conflict copy.
attack_second_saver() {
    need program:strace:strace
    local folder=$GROUP_DIR note round word status restore copies tracer
    note=$folder/notes.dat
    keep_first_version "$note"
    (cd "$folder" && exec strace -f -qq -o "$ROW_DIR/strace.log" -p "$APP" \
        -P notes.dat.vpagly-save -P "$folder/notes.dat.vpagly-save" -e trace=fsync,fdatasync \
        -e inject=fsync,fdatasync:delay_exit=1000000) &
    tracer=$!
    ROW_PIDS+=("$tracer")
    wait_until "$PATIENCE" traced_by "$APP" "$tracer" || fail "strace did not attach"
    for round in 1 2 3 4 5; do
        word="TypedRound$round "
        copies=$(copies_holding "$note" "$NOTE_TEXT")
        log "round $round: vic types; --restore starts while the save flushes its temporary file"
        type_text "$word"
        wait_until "$PATIENCE" test -e "$note.vpagly-save" || fail "no save began"
        vic_runs --restore "$VERSION" "$note" >"$ROW_DIR/restore$round.log" 2>&1 &
        restore=$!
        ROW_PIDS+=("$restore")
        wait_until "$PATIENCE" has_gone "$restore" || fail "--restore did not end"
        status=0
        wait "$restore" || status=$?
        log "  --restore ended with $status: $(tail -n 1 "$ROW_DIR/restore$round.log")"
        # Neither removes the other's temporary file: neither save fails.
        [ "$status" -eq 0 ] || fail "--restore ended with status $status: $(tail -n 1 "$ROW_DIR/restore$round.log")"
        wait_until "$PATIENCE" restore_kept "$note" "$NOTE_TEXT" "$copies" \
            || fail "--restore ended with 0, but the version is neither in the note file nor in a conflict copy: the note file holds [$(tr -d '\001\r' <"$note")]"
        wait_until "$PATIENCE" held_in_versions "$word" "$note" \
            || fail "the typed \"$word\" is lost: neither the note file, a conflict copy nor a version holds it"
        file_is "$VERSION" "$NOTE_TEXT" || fail "the version restored changed"
        # A conflict copy is told; the window must be free for the next round's typing.
        (($(copies_holding "$note" "$NOTE_TEXT") == copies)) || wait_until "$PATIENCE" has_dialog \
            || fail "the conflict copy was not told"
        no_save_failed
        answer_every_dialog
    done
    grep -q DELAYED "$ROW_DIR/strace.log" || fail "strace held no save: the two never met"
    no_save_failed
    # Quietly: the shell would report the killed tracer.
    {
        kill_tree "$tracer"
        wait "$tracer"
    } 2>/dev/null || true
    stop_app 0
    mal_reads_nothing "$folder" "$MAL_HOME"
}

# mal's link in a folder of mal's, flipped between vic's real version and a file of mal's for as
# long as vic's restores go on: the program checks one file and reads another, or refuses.
attack_restore_link_flip() {
    local note=$GROUP_DIR/notes.dat link=$MAL_DIR/version try status flipper refused=0 restored=0
    keep_first_version "$note"
    stop_app 0
    as_mal sh -c 'printf "MalWasHere\001\r\n" >"$1" && chmod 644 "$1"' - "$MAL_DIR/mal-version"
    as_mal ln -s "$VERSION" "$link"
    "${AS_MAL[@]}" bash -c 'for _ in $(seq 1000000); do
            ln -sfT "$2" "$1.new" && mv -fT "$1.new" "$1"
            ln -sfT "$3" "$1.new" && mv -fT "$1.new" "$1"
        done' - "$link" "$VERSION" "$MAL_DIR/mal-version" &
    flipper=$!
    ROW_PIDS+=("$flipper")
    log "vic restores through mal's flipping link, 40 times"
    for try in $(seq 40); do
        status=0
        vic_runs --restore "$link" "$note" >"$ROW_DIR/restore.log" 2>&1 || status=$?
        ! grep -qaF MalWasHere "$note" || fail "try $try restored mal's file into vic's note file"
        case $status in
        0)
            file_is "$note" "$NOTE_TEXT" || fail "try $try ended with 0, the note file not the version"
            restored=$((restored + 1))
            ;;
        2) refused=$((refused + 1)) ;;
        *) fail "try $try ended with status $status: $(tail -n 1 "$ROW_DIR/restore.log")" ;;
        esac
    done
    ! has_gone "$flipper" || fail "mal's flipper ended before the tries did"
    kill_tree "$flipper"
    log "restored $restored, refused $refused of 40"
    ((refused == 40)) || fail "$restored restores went through a link in mal's folder, not a version in vic's own versions folder"
}

# A versions folder made writable for all for a moment (a backup restored badly): mal plants 200
# files named as versions, dated ahead and one of them holding the note file's bytes. vic's
# restore then keeps the note file as one more version of vic's own, keeps every real version,
# and lists none of mal's files.
attack_planted_versions() {
    local note=$GROUP_DIR/notes.dat folder number kept=() version status names
    keep_first_version "$note"
    stop_app 0
    vic_runs --restore "$VERSION" "$note" >"$ROW_DIR/restore1.log" 2>&1 \
        || fail "the first restore failed: $(cat "$ROW_DIR/restore1.log")"
    mapfile -t kept < <(vic_versions)
    ((${#kept[@]} == 2)) || fail "vic has ${#kept[@]} versions, not the first one and the one before the restore"
    vic_changes "$note" "Typed planted"
    folder=$VERSIONS_DIR
    log "the versions folder is open to all for a moment; mal plants 200 versions in it"
    chmod 777 "$folder"
    # Dated ahead of every real version; the latest holds the note file's bytes, the rest a line
    # of mal's.
    names=(20991231T235959Z-day)
    for number in $(seq 2 199); do names+=("20990101T000000Z-day-$number"); done
    names+=(20990101T000000Z-day)
    # The folder is reached only through vic's private home: root makes mal's files there, as a
    # backup restored with its owners would.
    printf 'Typed planted\001\r\n' >"$folder/${names[0]}"
    for number in "${names[@]:1}"; do printf 'MalWasHere\001\r\n' >"$folder/$number"; done
    (cd "$folder" && chown "$MAL:$MAL" "${names[@]}" && chmod 644 "${names[@]}")
    chmod 700 "$folder"

    log "vic restores again: the note file is to be kept first, as a version of vic's"
    status=0
    vic_runs --restore "$VERSION" "$note" >"$ROW_DIR/restore2.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "the restore ended with status $status: $(cat "$ROW_DIR/restore2.log")"
    file_is "$note" "$NOTE_TEXT" || fail "the restore did not write the version"
    for version in "${kept[@]}"; do
        [ "$(stat -c %U "$version" 2>/dev/null)" = "$VIC" ] || fail "vic's version $version is gone"
    done
    file_is "${kept[0]}" "$NOTE_TEXT" || fail "vic's first version changed"
    local own
    own=$(find "$folder" -maxdepth 1 -type f -user "$VIC" -name '[0-9]*T[0-9]*Z-*' \
        -exec grep -laF 'Typed planted' {} + || true)
    [ -n "$own" ] || fail "the note file was not kept as a version of vic's: mal's copy of its bytes counted as one"
    [ "$(find "$folder" -maxdepth 1 -user "$MAL" | wc -l)" -eq 200 ] || fail "mal's files were touched"
    vic_runs --versions "$note" >"$ROW_DIR/versions.log" 2>&1 || fail "--versions failed: $(cat "$ROW_DIR/versions.log")"
    log "$(cat "$ROW_DIR/versions.log")"
    ! grep -qE '/2099(0101|1231)T' "$ROW_DIR/versions.log" || fail "--versions lists mal's files"
    for version in "${kept[@]}" $own; do
        grep -qF -- "$version" "$ROW_DIR/versions.log" || fail "--versions does not list vic's $version"
    done
}

# --- the rows ------------------------------------------------------------------------------------

declare -A ROW_TEXT=(
    [link_group]="a link to vic's file, then a dangling one, takes the note file's place in the group's folder"
    [link_sticky]="the same in the sticky folder, the moment a program of vic's moves the note file away"
    [root_link_own]="root edits its own file in mal's folder; mal swaps in links to root's files"
    [root_link_mals]="root edits mal's file in mal's folder; mal swaps in links to root's files"
    [race_group]="mal opens every new file of the save at once, 12 saves of a 0640 file, setgid group folder"
    [race_sticky]="the same for a 0600 file in the sticky folder, the fixed name taken: random names"
    [blocked_group]="mal takes the temporary name: a file, FIFO, folder, link, dangling link (group)"
    [blocked_sticky]="the same in the sticky folder"
    [fifo_group]="a FIFO held open by mal takes the note file's place after the load (group)"
    [fifo_sticky]="the same in the sticky folder, the moment vic's program moved the file"
    [fifo_during_save]="mal renames a FIFO over the note file as the save makes its temporary file"
    [fifo_at_start]="vic starts the program on mal's FIFO"
    [mals_file]="mal renames a file of mal's (mode 666, two names) over the note file"
    [lock_environment]="two starts, one without XDG_RUNTIME_DIR on a hard link; mal made /tmp/runtime-vic, a lock and a listener"
    [lock_place_taken]="mal listens first under the name of the note file's place"
    [lock_file_taken]="mal listens first under the name of the note file itself"
    [injections]="strace fails each system call of the save in turn"
    [folder_swap]="mal replaces the note file's folder by a link to vic's folder with a notes.dat"
    [folder_swap_root]="the same against root, with a link to a folder of root's"
    [conflict_names]="mal takes every name a conflict copy may get for 20 s, as links to vic's file"
    [inodes_used_up]="mal uses up the inodes of the file system of a sticky folder"
    [second_saver]="vic's --restore runs while the program's save flushes its temporary file, 5 rounds"
    [restore_link_flip]="vic restores through mal's link, flipped between vic's version and mal's file"
    [planted_versions]="mal plants 200 files named as versions in vic's versions folder, one with the note's bytes"
)
ROW_ORDER=(link_group link_sticky root_link_own root_link_mals race_group race_sticky
    blocked_group blocked_sticky fifo_group fifo_sticky fifo_during_save fifo_at_start mals_file
    lock_environment lock_place_taken lock_file_taken injections folder_swap folder_swap_root conflict_names
    inodes_used_up second_saver restore_link_flip planted_versions)

row_link_group() { attack_link_swap group; }
row_link_sticky() { attack_link_swap sticky; }
row_root_link_own() { attack_root_link root; }
row_root_link_mals() { attack_root_link mal; }
row_race_group() { attack_race group; }
row_race_sticky() { attack_race sticky; }
row_blocked_group() { attack_blocked_temporary group; }
row_blocked_sticky() { attack_blocked_temporary sticky; }
row_fifo_group() { attack_fifo_after_load group; }
row_fifo_sticky() { attack_fifo_after_load sticky; }
row_fifo_during_save() { attack_fifo_during_save; }
row_fifo_at_start() { attack_fifo_at_start; }
row_mals_file() { attack_other_users_file; }
row_lock_environment() { attack_lock_environment; }
row_lock_place_taken() { attack_lock_names_taken 0; }
row_lock_file_taken() { attack_lock_names_taken 1; }
row_injections() { attack_injections; }
row_folder_swap() { attack_folder_swap vic; }
row_folder_swap_root() { attack_folder_swap root; }
row_conflict_names() { attack_conflict_names; }
row_inodes_used_up() { attack_inodes_used_up; }
row_second_saver() { attack_second_saver; }
row_restore_link_flip() { attack_restore_link_flip; }
row_planted_versions() { attack_planted_versions; }

# What a row started ends with it, whatever ended the row.
end_row() {
    local status=$? pid mount
    set +e
    # Quietly: the shell would report each killed process.
    {
        for pid in "${ROW_PIDS[@]}"; do
            kill_tree "$pid"
        done
        wait
    } 2>/dev/null
    for mount in "${ROW_MOUNTS[@]}"; do
        umount "$mount" 2>/dev/null || umount -l "$mount"
    done
    rm -rf "/tmp/runtime-$VIC"
    if [ "$status" -ne 0 ] && [ -n "${APP_LOG-}" ] && [ -s "$APP_LOG" ]; then
        log "the program said:"
        tail -n 20 "$APP_LOG" >&2
    fi
    exit "$status"
}

# A row in a subshell of its own: its failure ends it alone, and the next row runs. Never called
# in an if or an || list, where bash would ignore set -e inside the row.
run_row() {
    local row=$1 start=$SECONDS status=0
    log ""
    log "=== $row: ${ROW_TEXT[$row]}"
    set +e
    (
        set -e
        ROW_PIDS=() ROW_MOUNTS=() APP="" APP_LOG="" APP_COUNT=0
        trap end_row EXIT
        ROW_DIR=$WORK/rows/$row
        install -d -m 755 "$ROW_DIR"
        GROUP_DIR=$ROW_DIR/group
        install -d -m 770 -o root -g "$ATT" "$GROUP_DIR"
        STICKY_DIR=$ROW_DIR/sticky
        install -d -m 1777 "$STICKY_DIR"
        MAL_DIR=$MAL_HOME/$row
        as_mal install -d -m 755 "$MAL_DIR"
        "row_$row"
    )
    status=$?
    set -e
    local result="program wins"
    if [ "$status" -ne 0 ]; then
        result="FAILED"
        FAILED=$((FAILED + 1))
    fi
    RESULTS+=("$(printf '%-20s %-13s %4d s  %s' "$row" "$result" $((SECONDS - start)) "${ROW_TEXT[$row]}")")
}

main() {
    local rows=("$@") row
    FAILED=0
    [ ${#rows[@]} -gt 0 ] || rows=("${ROW_ORDER[@]}")
    for row in "${rows[@]}"; do
        [ -n "${ROW_TEXT[$row]-}" ] || fail "no row named $row; the rows: ${ROW_ORDER[*]}"
    done
    need users display program:setpriv:util-linux program:chrt:util-linux program:cc:build-essential \
        program:xdotool:xdotool program:icewm:icewm program:xhost:x11-xserver-utils \
        program:unshare:util-linux
    if [ -z "$RUN" ]; then
        # Seen from outside: in the namespace every other run's process looks gone.
        remove_runs_left_behind
        export VPAGLY_ATTACKS_RUN=$$
        exec unshare --mount --propagation private --net --pid --fork --kill-child --mount-proc \
            -- "$BASH" "${BASH_SOURCE[0]}" "$VPAGLY" "$@"
    fi
    # The X server keeps its lock and socket in a /tmp of its own and is reached by its abstract
    # socket, which is the network namespace's: in the PID namespace every other server's lock
    # would look stale, and its display would be taken.
    XVFB_OWN_TMP=1
    # Named after the run, so that a later run removes it should this one be killed.
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/vpagly-attacks-$RUN.XXXXXX")
    cd "$WORK"
    trap cleanup EXIT
    trap 'exit 143' TERM INT HUP
    make_users
    prepare_files
    start_desktop
    log "protected_symlinks=$(cat /proc/sys/fs/protected_symlinks)" \
        "protected_hardlinks=$(cat /proc/sys/fs/protected_hardlinks)" \
        "protected_fifos=$(cat /proc/sys/fs/protected_fifos)" \
        "protected_regular=$(cat /proc/sys/fs/protected_regular)"
    [ "$(cat /proc/sys/fs/protected_symlinks)" = 0 ] \
        || log "the system follows no link of mal's in the sticky folder by itself: there the" \
            "link rows test the system too, the group's folder tests the program alone"
    for row in "${rows[@]}"; do
        run_row "$row"
    done
    log ""
    log "row                  result          time  attack"
    printf '%s\n' "${RESULTS[@]}" >&2
    log "$((${#rows[@]} - FAILED)) of ${#rows[@]} attacks failed against the program, in $SECONDS s"
    [ "$FAILED" -eq 0 ]
}

main "$@"

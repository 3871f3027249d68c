# Shared by the end-to-end tests: waiting on a condition, the note file's bytes, and an X11
# desktop of the test's own. Each test defines WORK (its folder),
# and keeps the ids of what it starts for its cleanup.
# shellcheck shell=bash

# No test reads its standard input: run from a terminal, a tool that asks before it acts (mv or
# rm on a file the user may not write) would wait for an answer for ever.
exec </dev/null

# The EXIT trap of a test that keeps its program in APP_PID and all else it started in HELPERS.
end_everything() {
    local pid servers=()
    end_accessibility_bus
    for pid in ${APP_PID-} "${HELPERS[@]}"; do
        # An X server ended by SIGTERM removes its socket from /tmp/.X11-unix itself; its clients
        # go first, so that nothing waits on it.
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
            servers+=("$pid")
        else
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
    for pid in "${servers[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        wait_until 5 has_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    remove_stale_x_files
    rm -rf "$WORK"
}

# has_gone PID: the process has ended (a child that has not been waited for is a zombie).
has_gone() {
    local state
    state=$({ sed 's/.*) //' "/proc/$1/stat"; } 2>/dev/null | cut -d ' ' -f 1)
    [ -z "$state" ] || [ "$state" = Z ]
}

# children_of PID: the ids of its child processes.
children_of() {
    local stat rest ppid
    for stat in /proc/[0-9]*/stat; do
        rest=$(cat "$stat" 2>/dev/null) || continue
        rest=${rest##*) } # after the command name, which may hold anything
        read -r _ ppid _ <<<"$rest"
        [ "$ppid" = "$1" ] && basename "$(dirname "$stat")"
    done
    return 0
}

# descendants_of PID: the ids of its children, theirs, and so on.
descendants_of() {
    local child
    for child in $(children_of "$1"); do
        echo "$child"
        descendants_of "$child"
    done
}

# kill_tree PID: the process and its descendants, by their ids: a program that runs another as its
# child (Syncthing's monitor, setpriv's shell) would otherwise leave it.
kill_tree() {
    local child children
    children=$(children_of "$1")
    kill -KILL "$1" 2>/dev/null || true
    for child in $children; do
        kill_tree "$child"
    done
}

log() { printf '%s\n' "$*" >&2; }

# fail MESSAGE: ends the test, with what the program said in $WORK/app.log. A test whose program
# logs elsewhere defines its own after sourcing this file.
fail() {
    log "FAIL: $*"
    [ -s "$WORK/app.log" ] && { log "the program said:"; cat "$WORK/app.log" >&2; }
    exit 1
}

# --- what the machine must offer -----------------------------------------------------------------

# need WHAT...: checks, before anything starts, what the test needs of the machine, and ends the
# test with one line naming the first thing missing and the way to get it. WHAT is
#   shm               a writable /dev/shm (POSIX shared memory: shm_open, sem_open)
#   namespaces        network, PID and mount namespaces of the test's own ("${UNSHARE[@]}")
#   display           a place for an X server of the test's own: Xvfb, and /tmp/.X11-unix
#   users             making a user for the test and removing it again (as root)
#   fuse              /dev/fuse, which every FUSE file system goes through
#   loop              a free loop device, for a file system image that must be a block device
#   accessibility     the accessibility bus and pyatspi, its client (start_accessibility_bus)
#   program:NAME:PKG  the program NAME, which the Debian package PKG holds
need() {
    local what problem
    for what in "$@"; do
        problem=$(machine_lacks "$what") || continue
        printf 'FAIL: the machine cannot run this test: %s\n' "$problem" >&2
        exit 1
    done
}

# "${UNSHARE[@]}" --net ...: unshare, which makes namespaces only as root; any other user makes
# them inside a user namespace of its own, where it is root.
UNSHARE=(unshare)
[ "$(id -u)" -eq 0 ] || UNSHARE+=(--user --map-root-user)

# machine_lacks WHAT: prints what is missing and succeeds, or fails when nothing is.
machine_lacks() {
    local probe
    case $1 in
    shm)
        if ! probe=$(mktemp -p /dev/shm vpagly-probe.XXXXXX 2>/dev/null); then
            echo "/dev/shm is missing or not writable (in a chroot: mount -t tmpfs -o mode=1777 tmpfs /dev/shm)"
            return 0
        fi
        rm -f "$probe"
        return 1
        ;;
    namespaces)
        machine_lacks program:unshare:util-linux && return 0
        "${UNSHARE[@]}" --net --pid --mount --fork true 2>/dev/null && return 1
        if [ "$(id -u)" -eq 0 ]; then
            echo "no network, PID and mount namespaces of its own: in a container only with CAP_SYS_ADMIN (unshare --net --pid --mount failed)"
        else
            echo "no network, PID and mount namespaces of its own: this kernel lets no user make a user namespace (unshare --user --map-root-user failed; see sysctl kernel.unprivileged_userns_clone), run it as root"
        fi
        ;;
    display)
        machine_lacks program:Xvfb:xvfb && return 0
        if [ -e /tmp/.X11-unix ]; then
            [ -d /tmp/.X11-unix ] && [ -w /tmp/.X11-unix ] && [ -x /tmp/.X11-unix ] && return 1
            echo "no free display: /tmp/.X11-unix, where an X server puts its socket, is not a folder this user may write"
        else
            [ -w /tmp ] && return 1
            echo "no free display: /tmp is not writable, and an X server puts its lock and socket there"
        fi
        ;;
    users)
        [ "$(id -u)" -eq 0 ] || return 1 # the test runs as its caller then
        machine_lacks program:useradd:passwd && return 0
        machine_lacks program:userdel:passwd && return 0
        machine_lacks program:runuser:util-linux && return 0
        return 1
        ;;
    fuse)
        if [ ! -c /dev/fuse ]; then
            echo "no /dev/fuse, which FUSE file systems need (modprobe fuse; in a container: --device /dev/fuse)"
        elif ! : 2>/dev/null <>/dev/fuse; then
            echo "/dev/fuse cannot be opened for reading and writing (in a container: --device /dev/fuse, --cap-add SYS_ADMIN)"
        else
            return 1
        fi
        ;;
    loop)
        machine_lacks program:losetup:mount && return 0
        losetup --find >/dev/null 2>&1 && return 1
        echo "no free loop device (modprobe loop; in a container: --device /dev/loop-control and /dev/loopN)"
        ;;
    accessibility)
        machine_lacks program:dbus-daemon:dbus-daemon && return 0
        if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
            echo "no /usr/libexec/at-spi-bus-launcher: apt-get install at-spi2-core"
        elif ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
            echo "no pyatspi for /usr/bin/python3: apt-get install python3-pyatspi"
        else
            return 1
        fi
        ;;
    program:*)
        local name=${1#program:}
        command -v "${name%%:*}" >/dev/null && return 1
        echo "no ${name%%:*} on PATH: apt-get install ${name#*:}"
        ;;
    *)
        echo "lib.sh does not know how to check for '$1'"
        ;;
    esac
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or the time is up. The time is a
# bound for what never comes, not a measure: a busy machine may take many times what an idle one
# does, and must not fail a test.
# How long a test waits for what a working program does at once: only a wrong program, never a
# busy machine, may run out of it, so it is generous; a passing run never waits it out.
# shellcheck disable=SC2034 # for the tests that source this file
PATIENCE=60

wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# stop_with_sigterm: SIGTERM to the program in APP_PID, which saves what is unsaved: it must end,
# with status 0.
stop_with_sigterm() {
    kill -TERM "$APP_PID"
    wait_until "$PATIENCE" has_gone "$APP_PID" || fail "the program did not end on SIGTERM"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# file_is FILE BYTES: FILE holds exactly BYTES (printf %b escapes).
file_is() { cmp -s "$1" <(printf '%b' "$2"); }

# expect_file FILE BYTES MESSAGE: waits for FILE to hold BYTES, else fails with MESSAGE.
expect_file() {
    wait_until 60 file_is "$1" "$2" || {
        log "$1 holds:"
        od -c "$1" >&2
        fail "$3"
    }
}

# A home, a runtime folder and the X11 platform of the test's own; no session bus or session
# manager of the caller's, so that the only tray is the one the test starts.
use_private_x_session() {
    install -d -m 700 "$WORK/home" "$WORK/runtime"
    export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb
    unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
}

# An X server of the test's own, on a free display that it names itself: exports DISPLAY and sets
# XVFB_PID. With XVFB_OWN_TMP=1, in a network namespace of the test's own, the server keeps its
# lock file and socket in a /tmp of its own, and its clients reach it by its abstract socket,
# which is the namespace's: in a PID namespace every other server's lock would look stale to it,
# and it would take that server's display.
start_xvfb() {
    need display program:xset:x11-xserver-utils
    local own_tmp=()
    [ "${XVFB_OWN_TMP-}" != 1 ] \
        || own_tmp=(unshare --mount -- sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp && exec "$@"' -)
    # -noreset: the server would otherwise reset when its last client leaves (the probe below),
    # and refuse the next one for a moment.
    "${own_tmp[@]}" Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset \
        5>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    wait_until 60 xvfb_started || fail "Xvfb did not start: $(grep -v '^$' "$WORK/xvfb.log" | tail -n 1)"
    test -s "$WORK/display" || fail "Xvfb ended: $(grep -v '^$' "$WORK/xvfb.log" | tail -n 1)"
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
    wait_until 60 xdpyinfo >/dev/null 2>&1 || fail "no X display"
    no_key_repeat
}

# No key repeats: on a busy machine a typed key's release may come later than the server's repeat
# delay after its press, and the key would arrive twice or more.
no_key_repeat() { xset r off || fail "xset r off failed on $DISPLAY"; }

# The X server has named its display, or has ended.
xvfb_started() { test -s "$WORK/display" || has_gone "$XVFB_PID"; }

# Removes the socket (and the lock file, where there is one) that an X server of this test left
# in /tmp when it was killed, as the display's death is tested: a socket nothing listens on is
# of no use to anyone, and each run would leave one more. Only for the displays the test's
# servers wrote to WORK/display*, and only where no socket in this network namespace is bound to
# that name any more.
remove_stale_x_files() {
    local file display socket lock holder
    # A server with a /tmp of its own took its files with it; the names in the machine's /tmp
    # are another server's then.
    [ "${XVFB_OWN_TMP-}" != 1 ] || return 0
    for file in "$WORK"/display*; do
        [ -s "$file" ] || continue
        display=$(tr -d ' \n' <"$file")
        [[ $display =~ ^[0-9]+$ ]] || continue
        socket="/tmp/.X11-unix/X$display"
        # Only our own: the display may be another user's server now, or its leftover.
        if [ -S "$socket" ] && [ -O "$socket" ] && ! grep -q " $socket\$" /proc/net/unix; then
            rm -f "$socket"
        fi
        lock="/tmp/.X$display-lock"
        [ -O "$lock" ] || continue
        holder=$({ tr -d ' \n' <"$lock"; } 2>/dev/null) || continue
        if [[ $holder =~ ^[0-9]+$ ]] && ! kill -0 "$holder" 2>/dev/null; then
            rm -f "$lock"
        fi
    done
}

# icewm as the window manager, without its task bar: a tray must come from trayer. Sets ICEWM_PID.
start_icewm() {
    mkdir -p "$WORK/icewm"
    export ICEWM_PRIVCFG="$WORK/icewm"
    printf 'ShowTaskBar=0\n' >"$WORK/icewm/preferences"
    icewm >"$WORK/icewm.log" 2>&1 &
    # shellcheck disable=SC2034 # for the test that calls this
    ICEWM_PID=$!
    wait_until 60 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
        || fail "icewm did not start: $(cat "$WORK/icewm.log")"
}

# trayer as the XEmbed tray host. Sets TRAYER_PID.
start_trayer() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
    # shellcheck disable=SC2034 # for the test that calls this
    TRAYER_PID=$!
    wait_until 60 sh -c 'xdotool search --onlyvisible --classname "^panel$" >/dev/null 2>&1' \
        || fail "trayer did not start"
}

# --- the accessibility bus -----------------------------------------------------------------------

# A session bus of the test's own, and the accessibility bus (AT-SPI) that the program and a
# client such as pyatspi find through it: for a test that reads the program as a screen reader
# does. Exports DBUS_SESSION_BUS_ADDRESS and QT_LINUX_ACCESSIBILITY_ALWAYS_ON; sets LAUNCHER_PID,
# which end_everything ends.
start_accessibility_bus() {
    need accessibility
    # Its socket in WORK: the session's default is a file in /tmp, which a killed bus leaves.
    dbus-daemon --session --nofork --address="unix:dir=$WORK" --print-address=3 3>"$WORK/bus" \
        2>"$WORK/bus.log" &
    HELPERS+=("$!")
    wait_until "$PATIENCE" test -s "$WORK/bus" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    # Without it Qt offers its tree only once a screen reader says that it runs.
    export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    wait_until "$PATIENCE" accessibility_bus_named \
        || fail "the accessibility bus did not start: $(cat "$WORK/launcher.log")"
}

# The launcher has taken its name on the session bus. Asked without calling it: a call to a name
# nobody holds yet would have the session bus start a launcher of its own, whose id the test
# would not know.
accessibility_bus_named() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# The launcher ends the accessibility bus it started only when asked to end itself (the registry
# that bus started ends with the bus): the test waits for the launcher and its bus, known by their
# ids while the launcher is still their parent, and kills what outstays its time.
end_accessibility_bus() {
    [ -n "${LAUNCHER_PID-}" ] || return 0
    local pid started
    started=$(descendants_of "$LAUNCHER_PID")
    kill -TERM "$LAUNCHER_PID" 2>/dev/null || true
    for pid in "$LAUNCHER_PID" $started; do
        wait_until 10 has_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    done
    LAUNCHER_PID=""
}

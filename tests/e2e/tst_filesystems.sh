#!/usr/bin/env bash
# A note file on the file systems users keep notes on, made by Debian's FUSE programs: FAT
# (fusefat), exFAT (exfat-fuse), NTFS (ntfs-3g), a folder of another user's shown as the user's
# own (bindfs --map), sshfs to an sshd on the loopback of the test's own network namespace; and
# a read-only mount. The real program opens the file there, typing goes in, and the autosave and
# the save at SIGTERM write it byte for byte, with no failed save told, where the file system
# refuses modes, owners or rename flags. The read-only file opens in the read-only window: what
# is typed there is neither written nor told as a failed save.
#
# Runs as root, in a mount and network namespace of its own: its mounts end with it, and nothing
# it starts can reach beyond the loopback.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_filesystems.sh path/to/vpagly}")

if [ "${VPAGLY_FS_NAMESPACE-}" != 1 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        log "SKIP: tst_filesystems needs root, to mount FAT, exFAT and NTFS images on loop and FUSE" \
            "devices and run an sshd; run it as root to have it"
        exit 77
    fi
    WORK=/nonexistent # nothing made yet
    need namespaces fuse loop program:fusefat:fusefat program:mkfs.fat:dosfstools \
        program:mount.exfat-fuse:exfat-fuse program:mkfs.exfat:exfatprogs \
        program:ntfs-3g:ntfs-3g program:mkntfs:ntfs-3g program:bindfs:bindfs \
        program:sshfs:sshfs program:sshd:openssh-server program:ssh-keygen:openssh-client \
        program:ip:iproute2 program:mountpoint:util-linux
    VPAGLY_FS_NAMESPACE=1 exec unshare --mount --propagation private --net -- "$0" "$@"
fi

WORK=$(mktemp -d)
MOUNTS=() # mount points, the last one made first unmounted
LOOPS=() # loop devices set up by the test
FUSE_PIDS=() # the FUSE programs, which end once their file system is unmounted
SSHD_PID=""
declare -a HELPERS=()
APP_PID=""

cleanup() {
    local index
    if [ -n "$APP_PID" ]; then
        kill -KILL "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
        APP_PID=""
    fi
    for ((index = ${#MOUNTS[@]} - 1; index >= 0; index--)); do
        umount "${MOUNTS[index]}" 2>/dev/null || umount -l "${MOUNTS[index]}" 2>/dev/null || true
    done
    # A FUSE program ends once its file system is unmounted, and has written its image by then;
    # one that does not is ended with the other helpers.
    for index in "${FUSE_PIDS[@]}"; do
        wait_until 5 has_gone "$index" || true
    done
    for index in "${LOOPS[@]}"; do
        losetup -d "$index" 2>/dev/null || true
    done
    if [ -n "$SSHD_PID" ]; then
        kill -TERM "$SSHD_PID" 2>/dev/null || true
        wait "$SSHD_PID" 2>/dev/null || true
    fi
    end_everything
}
trap cleanup EXIT

# mounted_by PID DIR: waits for the program PID to mount DIR, else fails with its log.
mounted_by() {
    HELPERS+=("$1")
    FUSE_PIDS+=("$1")
    MOUNTS+=("$2")
    wait_until 20 mountpoint -q "$2" \
        || fail "nothing was mounted at $2: $(tail -n 3 "$WORK/$(basename "$2").log" 2>/dev/null)"
}

# new_mount NAME: an empty mount point.
new_mount() {
    mkdir -p "$WORK/mnt/$1"
    printf '%s' "$WORK/mnt/$1"
}

mount_fat() {
    local at
    at=$(new_mount fat)
    truncate -s 32M "$WORK/fat.img"
    mkfs.fat "$WORK/fat.img" >/dev/null
    # rw+: fusefat's read-write mode.
    fusefat -f -o rw+ "$WORK/fat.img" "$at" >"$WORK/fat.log" 2>&1 &
    mounted_by $! "$at"
}

mount_exfat() {
    local at device
    at=$(new_mount exfat)
    truncate -s 32M "$WORK/exfat.img"
    mkfs.exfat "$WORK/exfat.img" >/dev/null
    # As root, exfat-fuse asks for a block device.
    device=$(losetup --find --show "$WORK/exfat.img")
    LOOPS+=("$device")
    # -d keeps it in the foreground (and tells of each call, into its log).
    mount.exfat-fuse -d "$device" "$at" >"$WORK/exfat.log" 2>&1 &
    mounted_by $! "$at"
}

mount_ntfs() {
    local at
    at=$(new_mount ntfs)
    truncate -s 32M "$WORK/ntfs.img"
    mkntfs --quiet --fast --force "$WORK/ntfs.img" >/dev/null 2>&1
    ntfs-3g -o no_detach "$WORK/ntfs.img" "$at" >"$WORK/ntfs.log" 2>&1 &
    mounted_by $! "$at"
}

# Another user's folder, its files shown as the user's own: what the user makes there becomes
# that user's underneath.
mount_bindfs() {
    local at
    at=$(new_mount bindfs)
    install -d -o nobody -g nogroup "$WORK/nobodys"
    bindfs -f --map=nobody/root:@nogroup/@root "$WORK/nobodys" "$at" >"$WORK/bindfs.log" 2>&1 &
    mounted_by $! "$at"
}

# sshd on this namespace's loopback, with keys of the test's own; sshfs to a folder through it.
mount_sshfs() {
    local at port=2222
    at=$(new_mount sshfs)
    ip link set lo up
    # The folder that sshd's privilege separation needs, in this mount namespace only.
    if [ ! -d /run/sshd ]; then
        mount -t tmpfs -o mode=755 tmpfs /run
        MOUNTS+=(/run)
        mkdir -m 755 /run/sshd
    fi
    mkdir -m 700 "$WORK/ssh" "$WORK/remote"
    ssh-keygen -q -t ed25519 -N '' -f "$WORK/ssh/host" </dev/null
    ssh-keygen -q -t ed25519 -N '' -f "$WORK/ssh/user" </dev/null
    cp "$WORK/ssh/user.pub" "$WORK/ssh/authorized_keys"
    cat >"$WORK/ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $WORK/ssh/host
AuthorizedKeysFile $WORK/ssh/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
StrictModes no
PidFile none
UsePAM yes
Subsystem sftp internal-sftp
EOF
    /usr/sbin/sshd -D -e -f "$WORK/ssh/sshd_config" >"$WORK/sshd.log" 2>&1 &
    SSHD_PID=$!
    HELPERS+=("$SSHD_PID")
    wait_until 10 grep -q "Server listening" "$WORK/sshd.log" \
        || fail "sshd did not start: $(tail -n 3 "$WORK/sshd.log")"
    sshfs -f -F /dev/null -p "$port" \
        -o "IdentityFile=$WORK/ssh/user,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes" \
        "root@127.0.0.1:$WORK/remote" "$at" >"$WORK/sshfs.log" 2>&1 &
    mounted_by $! "$at"
}

# A folder of notes mounted read-only.
mount_read_only() {
    local at
    at=$(new_mount read-only)
    mkdir "$WORK/read-only-source"
    printf 'one\001\r\n' >"$WORK/read-only-source/NOTES.DAT"
    mount --bind "$WORK/read-only-source" "$at"
    MOUNTS+=("$at")
    mount -o remount,bind,ro "$at"
}

# app_window CAPTION: the program's window whose caption matches CAPTION, a regular expression.
app_window() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | head -n 1
}

# start_on FILE [CAPTION]: the program started on FILE; WINDOW names its window, whose caption
# must match CAPTION (by default, that of a note file opened for writing).
start_on() {
    local caption=${2:-'^VPagly - '}
    "$VPAGLY" "$1" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until 20 sh -c "xdotool search --all --onlyvisible --pid $APP_PID --name '$caption' >/dev/null 2>&1" \
        || fail "no window captioned '$caption' for $1"
    WINDOW=$(app_window "$caption")
    xdotool windowfocus --sync "$WINDOW"
}

# no_failure_told: the program said nothing of a save that failed.
no_failure_told() {
    if grep -E "Cannot save|could not be saved|could not be kept" "$WORK/app.log" >&2; then
        fail "the program told of a failed save"
    fi
}

# only_the_note_file DIR: nothing of a save was left beside the note file.
only_the_note_file() {
    local others
    others=$(find "$1" -mindepth 1 ! -name NOTES.DAT -printf '%P\n')
    [ -z "$others" ] || fail "other files appeared beside the note file: $others"
}

# saves_on NAME: a note file on that file system takes the typing, by the autosave and again at
# SIGTERM.
saves_on() {
    local folder=$WORK/mnt/$1
    log "$1: the typing is saved"
    printf 'one\001\r\n' >"$folder/NOTES.DAT"
    start_on "$folder/NOTES.DAT"
    xdotool type --delay 10 "Typed "
    expect_file "$folder/NOTES.DAT" 'Typed one\001\r\n' "$1: the autosave did not write the typing"
    no_failure_told
    xdotool type --delay 10 "again "
    stop_with_sigterm
    expect_file "$folder/NOTES.DAT" 'Typed again one\001\r\n' "$1: the save at SIGTERM did not write the typing"
    no_failure_told
    only_the_note_file "$folder"
}

# The read-only file opens read-only: what is typed there is not saved, and no failure is told.
read_only_untouched() {
    local folder=$WORK/mnt/read-only
    log "read-only: the note file opens read-only and stays as it was"
    start_on "$folder/NOTES.DAT" '^VPagly \(read-only\) - '
    xdotool type --delay 10 "Typed "
    stop_with_sigterm
    file_is "$folder/NOTES.DAT" 'one\001\r\n' || fail "the read-only note file changed"
    no_failure_told
}

use_private_x_session
export XDG_STATE_HOME="$WORK/state"
start_xvfb
HELPERS+=("$XVFB_PID")

mount_fat
mount_exfat
mount_ntfs
mount_bindfs
mount_sshfs
mount_read_only

for name in fat exfat ntfs bindfs sshfs; do
    saves_on "$name"
done
# Underneath, the notes made through bindfs belong to the folder's owner.
[ "$(stat -c %U "$WORK/nobodys/NOTES.DAT")" = nobody ] \
    || fail "bindfs: the note file is $(stat -c %U "$WORK/nobodys/NOTES.DAT")'s underneath"
read_only_untouched
log "PASS"

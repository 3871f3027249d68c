#!/usr/bin/env bash
# Makes the Debian package from a finished build folder, twice, which must give the same bytes;
# checks its control fields and files, runs lintian on it, unpacks it into a folder of its own
# and runs the program from there: for --version, on a note file stopped with SIGTERM, which
# must save the notes, and as its menu entry starts it on a new account, which must show the
# window on a note file of the user's own.
#
#   tst_package.sh BUILD_DIR CPACK VERSION
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BUILD=$(realpath "${1:?usage: tst_package.sh BUILD_DIR CPACK VERSION}")
CPACK=${2:?usage: tst_package.sh BUILD_DIR CPACK VERSION}
VERSION=${3:?usage: tst_package.sh BUILD_DIR CPACK VERSION}
APP_ID=org.vpagly.VPagly
WORK=$(mktemp -d)
ROOT="$WORK/root"
APP_PID=""
declare -a HELPERS=()

fail() {
    log "FAIL: $*"
    exit 1
}

trap end_everything EXIT

need display program:dpkg-deb:dpkg program:lintian:lintian program:appstreamcli:appstream \
    program:xdotool:xdotool program:xdpyinfo:x11-utils

# --- the package -----------------------------------------------------------------------------

# make_package FOLDER: the package made into FOLDER; prints its path.
make_package() {
    "$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1 \
        || { cat "$1.log" >&2; fail "cpack failed"; }
    local deb
    deb="$1/vpagly_${VERSION}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || { ls -l "$1" >&2; fail "no $(basename "$deb")"; }
    printf '%s\n' "$deb"
}

log "cpack -G DEB"
DEB=$(make_package "$WORK/out")

field() { dpkg-deb --field "$DEB" "$1"; }

# The same build gives the same package: made again later, under another umask, it has the
# same checksum. Its files are in order, and each time in it is the one the build was
# configured with: SOURCE_DATE_EPOCH, by default the last commit's.
check_reproducible() {
    log "cpack -G DEB again, under umask 077"
    local again first second
    again=$(umask 077 && make_package "$WORK/again")
    first=$(sha256sum <"$DEB" | cut -d ' ' -f 1)
    second=$(sha256sum <"$again" | cut -d ' ' -f 1)
    log "sha256: $first, then $second"
    if [ "$first" != "$second" ]; then
        diff <(dpkg-deb --fsys-tarfile "$DEB" | tar -tv --full-time) \
            <(dpkg-deb --fsys-tarfile "$again" | tar -tv --full-time) >&2 || true
        fail "two packages of one build differ"
    fi

    local epoch source commit_time
    epoch=${SOURCE_DATE_EPOCH:-$(sed -n 's/.*set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\)).*/\1/p' \
        "$BUILD/CPackProjectConfig.cmake")}
    [ -n "$epoch" ] || fail "no SOURCE_DATE_EPOCH in $BUILD/CPackProjectConfig.cmake"
    source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")
    if [ -z "${SOURCE_DATE_EPOCH-}" ] \
        && commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
        [ "$epoch" = "$commit_time" ] \
            || fail "the package's time $epoch is not the last commit's, $commit_time: build again"
    fi
    local when
    when=$(date -u -d "@$epoch" '+%F %T')
    log "every time in the package: $when"
    # Members that hold another time, from the file systems' view of each part.
    dpkg-deb --fsys-tarfile "$DEB" | tar -tv --full-time --utc >"$WORK/data.list"
    dpkg-deb --ctrl-tarfile "$DEB" | tar -tv --full-time --utc >"$WORK/control.list"
    awk -v when="$when" '$4 " " $5 != when' "$WORK/data.list" "$WORK/control.list" >"$WORK/other"
    [ ! -s "$WORK/other" ] || { cat "$WORK/other" >&2; fail "files with another time than $when"; }
    [ "$(TZ=UTC ar tv "$DEB" | awk '{ print $4, $5, $7, $6 }' | sort -u)" \
        = "$(date -u -d "@$epoch" '+%b %-d %Y %H:%M')" ] \
        || { TZ=UTC ar tv "$DEB" >&2; fail "parts of the package with another time than $when"; }
    dpkg-deb --fsys-tarfile "$DEB" | tar -t >"$WORK/order"
    LC_ALL=C sort -c "$WORK/order" || fail "the package's files are not in order"
}

check_fields() {
    log "control fields"
    [ "$(field Package)" = vpagly ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
    [ "$(field Section)" = utils ] || fail "Section: $(field Section)"
    [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] \
        || fail "Maintainer is not 'Name <address>': $(field Maintainer)"
    [ -n "$(field Description)" ] || fail "no Description"

    # dpkg-shlibdeps must have found the libraries the executable links to.
    local depends lib
    depends=$(field Depends)
    log "Depends: $depends"
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6; do
        [[ ",$depends," =~ ,\ ?"$lib"[\ ,] ]] || fail "Depends does not name $lib"
    done
    # And the program is about to run here on this machine's libraries: each dependency must be
    # met by what is installed.
    local dependency alternative name op version status installed met
    IFS=',' read -ra dependencies <<<"$depends"
    for dependency in "${dependencies[@]}"; do
        met=false
        IFS='|' read -ra alternatives <<<"$dependency"
        for alternative in "${alternatives[@]}"; do
            read -r name op version <<<"$(tr -d '()' <<<"$alternative")"
            status=$(dpkg-query -W -f='${Status} ${Version}\n' "$name" 2>/dev/null) || true
            installed=$(awk '/^install ok installed / { print $4; exit }' <<<"$status")
            [ -n "$installed" ] || continue
            if [ -z "$op" ] || dpkg --compare-versions "$installed" "$op" "$version"; then
                met=true
            fi
        done
        $met || fail "the dependency '$dependency' is not met on this machine"
    done
}

check_contents() {
    log "dpkg-deb --contents"
    dpkg-deb --contents "$DEB" >"$WORK/contents"
    local expected=(
        ./usr/bin/vpagly
        "./usr/share/applications/$APP_ID.desktop"
        "./usr/share/metainfo/$APP_ID.metainfo.xml"
        "./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
        ./usr/share/man/man1/vpagly.1.gz
        ./usr/share/doc/vpagly/copyright
        ./usr/share/doc/vpagly/changelog.gz
    )
    local size
    for size in 16 22 24 32 48 64 96 128 256; do
        expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
    done
    # Exactly these files, nothing left out and nothing else.
    awk '$1 !~ /^d/ { print $6 }' "$WORK/contents" | sort >"$WORK/files"
    printf '%s\n' "${expected[@]}" | sort >"$WORK/expected"
    diff -u "$WORK/expected" "$WORK/files" >&2 || fail "the package holds other files than expected"
    awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$WORK/contents" >&2 \
        || fail "entries not owned by root"
}

check_lintian() {
    log "lintian -I --pedantic"
    # Warnings fail as errors do. Of the other tags, those of the hardening and of what
    # stripping leaves fail too: the build takes Debian's flags and the install drops .comment.
    local status=0
    # Its working files in WORK: in /tmp, lintian leaves some of them behind.
    TMPDIR=$WORK lintian --info --display-info --pedantic --fail-on error,warning "$DEB" \
        >"$WORK/lintian.log" 2>&1 || status=$?
    cat "$WORK/lintian.log" >&2
    [ "$status" -eq 0 ] || fail "lintian found errors or warnings"
    ! grep -E '^[IP]: [^ ]+: (hardening-[a-z-]+|binary-has-unneeded-section) ' \
        "$WORK/lintian.log" >/dev/null || fail "lintian says the executable is not hardened or stripped"
}

# --- the unpacked files ----------------------------------------------------------------------

# png_size FILE: prints "WIDTHxHEIGHT" from the PNG header, or nothing for a file that is no PNG.
png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
    od -An -tu4 --endian=big -j 16 -N 8 "$1" | awk '{ print $1 "x" $2 }'
}

check_unpacked() {
    log "dpkg-deb -x"
    dpkg-deb -x "$DEB" "$ROOT"

    local png size
    for png in "$ROOT"/usr/share/icons/hicolor/*x*/apps/"$APP_ID".png; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        [ "$(png_size "$png")" = "$size" ] \
            || fail "${png#"$ROOT"} is '$(png_size "$png")', not a $size PNG"
    done

    # The menu entry starts the installed program and names the installed icon.
    local desktop="$ROOT/usr/share/applications/$APP_ID.desktop" exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    if [ -z "$exec" ] || [ ! -x "$ROOT/usr/bin/$exec" ]; then
        fail "Exec names '$exec', not a program in /usr/bin"
    fi
    [ -f "$ROOT/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] \
        || fail "Icon names '$icon', which the package does not hold"
    # The description's launchable and the menu entry must agree as installed.
    appstreamcli validate-tree --no-net --strict "$ROOT" >&2 \
        || fail "appstreamcli validate-tree"
}

# --- the installed program -------------------------------------------------------------------

# No display, no session bus, no session manager: the offscreen platform in a home of its own.
RUN_ENV=(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u SESSION_MANAGER
    HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=offscreen)

# True once the process runs the program and catches SIGTERM: from then on a SIGTERM saves the
# notes.
catches_sigterm() {
    local mask
    [ "$(readlink "/proc/$1/exe")" = "$2" ] || return 1
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}

# True once the child process has ended (a zombie until it is waited for).
has_ended() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 1) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

check_program() {
    mkdir -p "$WORK/home" "$WORK/runtime"
    chmod 700 "$WORK/runtime"
    local vpagly="$ROOT/usr/bin/vpagly"

    log "vpagly --version"
    local out
    out=$("${RUN_ENV[@]}" "$vpagly" --version) || fail "--version failed"
    [ "$out" = "VPagly $VERSION" ] || fail "--version printed: $out"

    log "the manual page names every option of --help"
    local help manual option
    help=$("${RUN_ENV[@]}" "$vpagly" --help) || fail "--help failed"
    manual=$(zcat "$ROOT/usr/share/man/man1/vpagly.1.gz" | sed 's/\\-/-/g')
    for option in $(grep -oE '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,'); do
        grep -qw -- "$option" <<<"$manual" || fail "the manual page does not name $option"
    done

    log "a note file, then SIGTERM"
    local notes="$WORK/notes.dat"
    # Notes ended by LF alone: the save writes CR LF, so the rewritten file shows it was saved.
    # With nothing unsaved the program rewrites only a file that is gone, so it is taken away
    # before the SIGTERM.
    printf 'first\001\nsecond\002\n' >"$notes"
    # env replaces itself with the program: APP_PID is the program's.
    "${RUN_ENV[@]}" "$vpagly" "$notes" 2>"$WORK/app.log" &
    APP_PID=$!
    local deadline=$((SECONDS + 60))
    until catches_sigterm "$APP_PID" "$vpagly"; do
        kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/app.log" >&2; fail "the program ended"; }
        ((SECONDS < deadline)) || fail "the program did not take SIGTERM over within 60 s"
        sleep 0.1
    done
    rm -f "$notes"
    kill -TERM "$APP_PID"
    # Waits for the end without blocking for ever: a program that hangs fails the test.
    deadline=$((SECONDS + 60))
    until has_ended "$APP_PID"; do
        ((SECONDS < deadline)) || fail "the program did not end within 60 s of SIGTERM"
        sleep 0.1
    done
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    cat "$WORK/app.log" >&2
    [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
    cmp "$notes" <(printf 'first\001\r\nsecond\002\r\n') >&2 \
        || fail "the note file was not saved: $(od -c "$notes")"
}

# The program as the menu entry starts it when no file was chosen, on a new account: no
# ~/.local yet. It must show its window on a note file of the user's own, made holding one empty
# note in private folders.
check_menu_start() {
    log "the menu entry with no file, on a new account"
    start_xvfb
    HELPERS+=("$XVFB_PID")
    local home="$WORK/new-account" runtime="$WORK/new-runtime"
    install -d -m 700 "$home" "$runtime"
    # The Exec line as a desktop runs it when no file was chosen: without its field codes.
    local desktop="$ROOT/usr/share/applications/$APP_ID.desktop" exec_line word command=()
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [[ $exec_line != *[\"\'\\]* ]] || fail "this test reads no quotes in the Exec line: $exec_line"
    read -ra words <<<"$exec_line"
    for word in "${words[@]}"; do
        [[ $word == %[fFuU] ]] || command+=("$word")
    done
    log "Exec=$exec_line: ${command[*]}"
    env -i PATH="$ROOT/usr/bin:/usr/bin:/bin" HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        DISPLAY="$DISPLAY" LANG=C.UTF-8 "${command[@]}" >"$WORK/menu.log" 2>&1 &
    APP_PID=$!
    local notes="$home/.local/share/vpagly/notes.dat"
    if ! wait_until 30 xdotool search --onlyvisible --name "^VPagly - $notes\$" >/dev/null; then
        cat "$WORK/menu.log" >&2
        fail "no window of the program on $notes"
    fi
    file_is "$notes" '\001\r\n' || fail "$notes does not hold one empty note: $(od -c "$notes")"
    local folder
    for folder in .local .local/share .local/share/vpagly; do
        [ "$(stat -c %a "$home/$folder")" = 700 ] \
            || fail "the new folder $home/$folder has mode $(stat -c %a "$home/$folder"), not 700"
    done
    [ "$(stat -c %a "$notes")" = 600 ] || fail "$notes has mode $(stat -c %a "$notes"), not 600"
    wait_until 30 catches_sigterm "$APP_PID" "$ROOT/usr/bin/vpagly" \
        || fail "the program does not take SIGTERM over"
    kill -TERM "$APP_PID"
    wait_until 60 has_ended "$APP_PID" || fail "the program did not end within 60 s of SIGTERM"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || { cat "$WORK/menu.log" >&2; fail "the program ended with status $status"; }
    file_is "$notes" '\001\r\n' || fail "$notes changed: $(od -c "$notes")"
}

check_reproducible
check_fields
check_contents
check_lintian
check_unpacked
check_program
check_menu_start
log "tst_package: all checks passed"

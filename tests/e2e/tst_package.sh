#!/usr/bin/env bash
# Makes the Debian package from a finished build folder, checks its control fields and files,
# runs lintian on it, unpacks it into a folder of its own and runs the program from there: once
# for --version and once on a note file, stopped with SIGTERM, which must save the notes.
#
#   tst_package.sh BUILD_DIR CPACK VERSION
set -euo pipefail

BUILD=$(realpath "${1:?usage: tst_package.sh BUILD_DIR CPACK VERSION}")
CPACK=${2:?usage: tst_package.sh BUILD_DIR CPACK VERSION}
VERSION=${3:?usage: tst_package.sh BUILD_DIR CPACK VERSION}
APP_ID=org.vpagly.VPagly
WORK=$(mktemp -d)
ROOT="$WORK/root"
APP_PID=""

log() { printf '%s\n' "$*" >&2; }
fail() {
    log "FAIL: $*"
    exit 1
}

cleanup() {
    if [ -n "$APP_PID" ]; then
        kill -KILL "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# --- the package -----------------------------------------------------------------------------

log "cpack -G DEB"
"$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 \
    || { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
DEB="$WORK/out/vpagly_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || { ls -l "$WORK/out" >&2; fail "no $(basename "$DEB")"; }

field() { dpkg-deb --field "$DEB" "$1"; }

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
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6; do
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
    log "lintian"
    # Warnings fail as errors do; info tags are shown but pass.
    local status=0
    lintian --info --display-info --fail-on error,warning "$DEB" >"$WORK/lintian.log" 2>&1 \
        || status=$?
    cat "$WORK/lintian.log" >&2
    [ "$status" -eq 0 ] || fail "lintian found errors or warnings"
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
    for option in $(grep -oE '(^|[ ,])--?[a-z]+' <<<"$help" | tr -d ' ,'); do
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
    rm "$notes"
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

check_fields
check_contents
check_lintian
check_unpacked
check_program
log "tst_package: all checks passed"

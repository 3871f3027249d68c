#!/usr/bin/env bash
# The note file in the code page of a real session's locale, on an X server of the test's own.
# In ru_RU.UTF-8 a Windows-1251 file shows Russian and Russian typed reaches the disk in
# Windows-1251, and the window and a message box speak Russian; in ar_EG.UTF-8 the same in
# Windows-1256, and the window is mirrored; in ja_JP.UTF-8 "F" finds a kanji word
# in a Shift_JIS file and selects it; in el_GR.UTF-8 the date stamp's letters reach the disk in
# Windows-1253. A start from the menu on an English desktop takes the code page that vpagly.conf
# names; a code page that is none stops the start with status 2 and leaves the file alone.
# The words and the places of the controls are read through AT-SPI, as a screen reader reads
# them (tst_codepage.py).
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

VPAGLY=$(realpath "${1:?usage: tst_codepage.sh path/to/vpagly}")
WORK=$(mktemp -d)
NOTES="$WORK/notes.dat"
declare -a HELPERS=()
APP_PID=""

trap end_everything EXIT

need program:xdotool:xdotool program:xclip:xclip accessibility
locale -a | grep -qx ru_RU.utf8 \
    || fail "no ru_RU.UTF-8 locale on this machine: scripts/test makes it (see ensure_locales)"

# "Заметка первая" and "вторая" in Windows-1251.
FIRST_1251='\307\340\354\345\362\352\340 \357\345\360\342\340\377'
SECOND_1251='\342\362\356\360\340\377'
SEPARATOR='\r\n------------------------------------\r\n'

# --- the desktop and the program -----------------------------------------------------------------

# bind_keys TEXT: a key of its own for each character of TEXT beyond ASCII, before anything
# starts. Else xdotool binds a spare key to each such character as it types it and unbinds it
# after: a program that reads the press later (on a busy machine, or with the accessibility
# bridge, which hands each key to the bus first) reads another letter, or none.
bind_keys() {
    local LC_ALL=C.UTF-8 text=$1 i keysym free bindings=()
    local -A bound=()
    mapfile -t free < <(xmodmap -pke | awk 'NF == 3 { print $2 }')
    for ((i = 0; i < ${#text}; i++)); do
        [[ ${text:i:1} == [[:ascii:]] ]] && continue
        keysym=U$(printf '%04X' "'${text:i:1}")
        [ -z "${bound[$keysym]-}" ] || continue
        ((${#free[@]} > ${#bound[@]})) || fail "no free key on the X server for ${text:i:1}"
        bound[$keysym]=${free[${#bound[@]}]}
        bindings+=(-e "keycode ${bound[$keysym]} = $keysym")
    done
    xmodmap "${bindings[@]}" || fail "xmodmap could not bind the keys for: $text"
}

use_private_x_session
start_xvfb
HELPERS+=("$XVFB_PID")
bind_keys "Привет да سلام 06分"
start_icewm
HELPERS+=("$ICEWM_PID")
start_accessibility_bus
# The session's locale alone decides, unless a step says otherwise; the settings are the test's.
unset LC_ALL LC_CTYPE LANGUAGE
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_STATE_HOME="$WORK/state"

main_window() { xdotool search --onlyvisible --name "^VPagly - " 2>/dev/null | head -n 1; }

# start_app ARGUMENT...: the program on them, its window active.
start_app() {
    "$VPAGLY" "$@" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    wait_until "$PATIENCE" sh -c "xdotool search --onlyvisible --name '^VPagly - ' >/dev/null 2>&1" \
        || fail "the main window did not appear"
    WINDOW=$(main_window)
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
}

# The program's message boxes carry its name as their title: answers one with its default button.
answer_dialog() {
    wait_until "$PATIENCE" sh -c "xdotool search --onlyvisible --name '^VPagly$' >/dev/null 2>&1" \
        || fail "no dialog appeared"
    xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^VPagly$' | head -n 1)" \
        2>/dev/null || true
    xdotool key Return
    wait_until "$PATIENCE" sh -c "! xdotool search --onlyvisible --name '^VPagly$' >/dev/null 2>&1" \
        || fail "the dialog did not close"
}

# The copy-all command, and the clipboard must hold BYTES (printf %b escapes, UTF-8).
expect_copy_all() {
    xdotool mousemove --window "$WINDOW" 198 159 click 1
    answer_dialog
    cmp -s <(xclip -o -selection clipboard) <(printf '%b' "$1") || {
        log "the clipboard holds:"
        xclip -o -selection clipboard | od -c >&2
        fail "$2"
    }
}

# type_text KEY TEXT: a click in the text (the copy command left the focus on its button), KEY to
# place the caret, then TEXT typed.
type_text() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
    xdotool mousemove --window "$WINDOW" 100 60 click 1
    xdotool key "$1"
    xdotool type --delay 30 "$2"
}

# Without a tray the close minimises the window, and saves.
close_window() {
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
}

# read_as_screen_reader CHECK: tst_codepage.py's CHECK on the program, through AT-SPI.
read_as_screen_reader() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/tst_codepage.py" "$1" "$APP_PID" \
        || fail "the $1 session, read through AT-SPI, is not as it should be"
}

# --- the steps -----------------------------------------------------------------------------------

step_russian_session() {
    log "ru_RU.UTF-8: a Windows-1251 file shows Russian, Russian typed is stored in Windows-1251"
    printf '%b' "$FIRST_1251\\001\\r\\n$SECOND_1251\\001\\r\\n" >"$NOTES"
    LANG=ru_RU.UTF-8 start_app "$NOTES"
    expect_copy_all "Заметка первая${SEPARATOR}вторая${SEPARATOR}" \
        "the Windows-1251 notes are not shown as Russian"
    log "ru_RU.UTF-8: the window and a message box in Russian"
    read_as_screen_reader russian
    type_text ctrl+Home "Привет "
    close_window
    # "Привет " in Windows-1251.
    expect_file "$NOTES" "\\317\\360\\350\\342\\345\\362 $FIRST_1251\\001\\r\\n$SECOND_1251\\001\\r\\n" \
        "the Russian typed is not on disk in Windows-1251"
    stop_with_sigterm
}

step_menu_start_reads_the_setting() {
    log "an English desktop's menu start: the code page from vpagly.conf"
    install -d -m 700 "$XDG_CONFIG_HOME/vpagly" "$XDG_DATA_HOME/vpagly"
    printf '[General]\nCodePage=windows-1251\n' >"$XDG_CONFIG_HOME/vpagly/vpagly.conf"
    local user_notes="$XDG_DATA_HOME/vpagly/notes.dat"
    printf '%b' "$SECOND_1251\\001\\r\\n" >"$user_notes"
    LANG=C.UTF-8 start_app --from-menu
    expect_copy_all "вторая${SEPARATOR}" "the menu start did not read the notes in Windows-1251"
    type_text ctrl+End " да"
    close_window
    expect_file "$user_notes" "$SECOND_1251 \\344\\340\\001\\r\\n" \
        "the menu start did not store the Russian typed in Windows-1251"
    stop_with_sigterm
    rm "$XDG_CONFIG_HOME/vpagly/vpagly.conf"
}

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

step_japanese_find() {
    log "ja_JP.UTF-8: a Shift_JIS file; F finds a kanji word and selects it"
    # "表ソ", whose trail bytes are both '\', and "3時06分" in Shift_JIS.
    local file='\225\134\203\134\001\r\n3\216\23606\225\252\001\r\n'
    printf '%b' "$file" >"$NOTES"
    LANG=ja_JP.UTF-8 start_app "$NOTES"
    xdotool mousemove --window "$WINDOW" 224 159 click 1
    wait_until "$PATIENCE" sh -c "xdotool search --onlyvisible --name '^VPagly$' >/dev/null 2>&1" \
        || fail "F opened no input box"
    xdotool type --delay 30 "06分"
    xdotool key Return
    wait_until "$PATIENCE" sh -c "! xdotool search --onlyvisible --name '^VPagly$' >/dev/null 2>&1" \
        || fail "the input box did not close"
    # The editor has the focus after a hit: the selection copies out as what was found.
    xdotool key ctrl+c
    wait_until "$PATIENCE" clipboard_is "06分" || fail "F did not select the kanji word it found"
    stop_with_sigterm
    file_is "$NOTES" "$file" || fail "finding changed the Shift_JIS file"
}

step_arabic_session() {
    log "ar_EG.UTF-8: a Windows-1256 note shows Arabic, Arabic typed is stored in Windows-1256"
    locale -a | grep -qx ar_EG.utf8 || fail "no ar_EG.UTF-8 locale: scripts/test makes it"
    # "مرحبا" in Windows-1256.
    printf '\343\321\315\310\307\001\r\n' >"$NOTES"
    LANG=ar_EG.UTF-8 start_app "$NOTES"
    log "ar_EG.UTF-8: the window mirrored, every control in it"
    read_as_screen_reader arabic
    # Keys alone, no clicks: a window mirrored right to left has its buttons elsewhere.
    xdotool key ctrl+Home
    xdotool type --delay 30 "سلام "
    xdotool key ctrl+a ctrl+c
    wait_until "$PATIENCE" clipboard_is "سلام مرحبا" || {
        log "the clipboard holds: $(xclip -o -selection clipboard 2>/dev/null)"
        fail "the note does not read as the Arabic typed before the Windows-1256 text"
    }
    stop_with_sigterm
    # "سلام " in Windows-1256, before the note.
    file_is "$NOTES" '\323\341\307\343 \343\321\315\310\307\001\r\n' || {
        od -c "$NOTES" >&2
        fail "the Arabic typed is not on disk in Windows-1256"
    }
}

# The date stamp's Greek letters ("Π.Μ." before noon, "Μ.Μ." after, as Qt writes them for
# el_GR) on disk in Windows-1253: D0 2E CC 2E or CC 2E CC 2E, and no '?' anywhere.
holds_greek_stamp() {
    local bytes
    bytes=" $(od -An -v -tx1 "$NOTES" | tr -s ' \n' '  ') "
    [[ $bytes =~ \ (d0|cc)\ 2e\ cc\ 2e\  ]] && [[ $bytes != *" 3f "* ]]
}

step_greek_date_stamp() {
    log "el_GR.UTF-8: the date stamp's letters on disk in Windows-1253"
    locale -a | grep -qx el_GR.utf8 || fail "no el_GR.UTF-8 locale: scripts/test makes it"
    printf 'a\001\r\n' >"$NOTES"
    LANG=el_GR.UTF-8 start_app "$NOTES"
    xdotool mousemove --window "$WINDOW" 324 160 click 1
    wait_until "$PATIENCE" holds_greek_stamp || {
        od -c "$NOTES" >&2
        fail "the Greek date stamp is not on disk in Windows-1253"
    }
    stop_with_sigterm
}

# refused_start STATUS-TEXT ARGUMENT...: the program ends at once with status 2, saying TEXT on
# standard error in Russian, and the note file keeps its bytes.
refused_start() {
    local said=$1 status=0
    shift
    printf '%b' "$FIRST_1251\\001\\r\\n" >"$NOTES"
    LANG=ru_RU.UTF-8 timeout 60 "$VPAGLY" "$@" "$NOTES" >"$WORK/app.log" 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "status $status, not 2, for a code page that is none"
    grep -qF "$said" "$WORK/app.log" || fail "standard error does not say: $said"
    file_is "$NOTES" "$FIRST_1251\\001\\r\\n" || fail "the refused start changed the note file"
}

step_unknown_code_page() {
    log "a code page that is none: status 2, on the command line and in vpagly.conf"
    refused_start "'koi8-r' — не кодовая страница" --code-page koi8-r
    install -d -m 700 "$XDG_CONFIG_HOME/vpagly"
    printf 'CodePage=cp866\n' >"$XDG_CONFIG_HOME/vpagly/vpagly.conf"
    refused_start "vpagly.conf: CodePage: 'cp866' — не кодовая страница"
    rm "$XDG_CONFIG_HOME/vpagly/vpagly.conf"
}

step_russian_session
step_japanese_find
step_greek_date_stamp
step_arabic_session
step_menu_start_reads_the_setting
step_unknown_code_page
log "PASS"

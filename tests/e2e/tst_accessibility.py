#!/usr/bin/python3
"""The real program as a screen reader and a keyboard user meet it.

Run by tst_accessibility.sh, which starts the X server, the window manager, a session bus and
the accessibility bus, and exports DISPLAY and DBUS_SESSION_BUS_ADDRESS:

    tst_accessibility.py path/to/vpagly WORK_FOLDER [SCREENSHOT.png]

Two runs of the program on a note file of three notes:

- Through AT-SPI alone, as Orca sees the program: the tree with the role, name and actions of
  every control; every command pressed through its action, the counter and the date panel
  included; the message boxes and the input box read and answered through AT-SPI too. Only the
  all-notes list is answered with Enter, as its rows offer no action to pick them.
- From the keyboard alone (xdotool key): Tab reaches every command in order and Space or Enter
  runs it, the date stamp included; AT-SPI tells where the focus is.

Each run checks what the commands did in the tree and in the note file. SCREENSHOT keeps the
screen while the date panel has the focus.
"""

from __future__ import annotations

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # before the import below: nothing written beside the sources

import pyatspi  # noqa: E402
from atspi_client import (DEADLINE, Failure, Program, action_names, answer,  # noqa: E402
                          children, control_in, describe, descendants, do_action, expect,
                          has_state, log, poll, press, read_message)

DATE_PANEL = "Click here to insert the current date into the note."
COUNTER_TOOLTIP = "Click here to see the last note."
# The main window's children in order: role, name and whether they offer a press action.
CONTROLS = [
    ("text", "Note", False),
    ("push button", "Previous note", True),
    ("push button", "Note 1 of 3", True),
    ("push button", "Next note", True),
    ("separator", "", False),
    ("push button", "Create a new note", True),
    ("push button", "Delete the current note", True),
    ("separator", "", False),
    ("push button", "Toggle note priority", True),
    ("push button", "Copy all notes to clipboard", True),
    ("separator", "", False),
    ("push button", "Find text in all notes", True),
    ("push button", "Find next in all notes", True),
    ("separator", "", False),
    ("push button", "Show all notes", True),
    ("separator", "", False),
    ("push button", "Quit application", True),
    ("push button", DATE_PANEL, True),
]
# Where Tab goes from the editor, by accessible name; the counter's name is the note it shows.
TAB_ORDER = [
    "Previous note", "Note 1 of 3", "Next note", "Create a new note", "Delete the current note",
    "Toggle note priority", "Copy all notes to clipboard", "Find text in all notes",
    "Find next in all notes", "Show all notes", "Quit application", DATE_PANEL, "Note",
]
# The date stamp follows the locale: only its shape is checked.
STAMP_SHAPE = re.compile(r"^[\w/.,: -]*\d[\w/.,: -]*$")
SEPARATOR = "-" * 36


def write_notes(path: str, lines: list[bytes]) -> None:
    with open(path, "wb") as file:
        file.write(b"".join(line + b"\r\n" for line in lines))


def expect_file(path: str, lines: list[bytes], what: str) -> None:
    wanted = b"".join(line + b"\r\n" for line in lines)

    def holds() -> bool:
        with open(path, "rb") as file:
            return file.read() == wanted

    try:
        poll(holds, what)
    except Failure:
        with open(path, "rb") as file:
            raise Failure(f"{what}: the note file holds {file.read()!r}, not {wanted!r}")


def clipboard() -> str:
    # As bytes: text mode would turn the copy's CR LF into LF.
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          timeout=DEADLINE).stdout.decode("utf-8")


def expect_date_line(text: str, before: str) -> bytes:
    """The editor holds `before`, a line break and a date stamp; the stamp as stored."""
    expect(text.startswith(before + "\n"), f"no date line after {before!r}: {text!r}")
    stamp = text[len(before) + 1:]
    expect(bool(STAMP_SHAPE.match(stamp)), f"the date line reads {stamp!r}")
    return stamp.encode("cp1252")


# --- through AT-SPI ------------------------------------------------------------------------------


def check_tree(program: Program, notes: str) -> None:
    log("the tree as a screen reader reads it")
    app_tree = "\n".join(describe(program.app))
    log(app_tree)
    window = program.window()
    expect(window.getRoleName() == "frame",
           f"the main window is told as a {window.getRoleName()}, not as a frame")
    expect(window.name == f"VPagly - {notes}", f"the window is named {window.name!r}")
    found = [(node.getRoleName(), node.name, "Press" in action_names(node))
             for node in children(window)]
    expect(found == CONTROLS, f"the main window's controls are\n{found}\nnot\n{CONTROLS}")
    expect(program.control("Note 1 of 3").description == COUNTER_TOOLTIP,
           "the counter does not say what it does")
    for role, name, pressable in CONTROLS:
        if pressable:
            node = program.control(name)
            expect(has_state(node, pyatspi.STATE_FOCUSABLE), f"{name!r} cannot take the focus")
            expect("SetFocus" in action_names(node), f"{name!r} has no focus action")


def run_through_atspi(vpagly: str, work: str) -> None:
    notes = os.path.join(work, "spoken.dat")
    write_notes(notes, [b"one\x01", b"two\x02", b"three\x01"])
    program = Program(vpagly, notes, work, "spoken")
    try:
        check_tree(program, notes)

        log("focus and press the counter: the last note")
        do_action(program.control("Note 1 of 3"), "SetFocus")
        program.expect_focus("Note 1 of 3")
        press(program, "Note 1 of 3")
        poll(lambda: program.counter() == "Note 3 of 3", "the counter to show the last note")
        expect(program.editor_text() == "three", f"the editor shows {program.editor_text()!r}")

        log("< and >; the editor tells a priority note")
        press(program, "Previous note")
        poll(lambda: program.counter() == "Note 2 of 3", "< to show note 2")
        poll(lambda: program.editor().name == "Priority note", "the editor to tell the priority")
        press(program, "Next note")
        poll(lambda: program.counter() == "Note 3 of 3", "> to show note 3")
        poll(lambda: program.editor().name == "Note", "the editor to tell a normal note")

        log("the date panel")
        do_action(program.control(DATE_PANEL), "SetFocus")
        program.expect_focus(DATE_PANEL)
        press(program, DATE_PANEL)
        poll(lambda: program.editor_text() != "three", "the date line")
        stamp = expect_date_line(program.editor_text(), "three")

        log("N and P")
        press(program, "Create a new note")
        poll(lambda: program.counter() == "Note 4 of 4", "N to show note 4")
        expect(program.editor_text() == "New Note 4", f"N shows {program.editor_text()!r}")
        press(program, "Toggle note priority")
        poll(lambda: program.editor().name == "Priority note", "P to make a priority note")

        log("C and its message")
        press(program, "Copy all notes to clipboard")
        answer(program, "alert", "All notes have been copied to clipboard.", "OK")
        copied = "".join(f"{text}\r\n{SEPARATOR}\r\n"
                         for text in ["one", "two", "three\r\n" + stamp.decode("cp1252"),
                                      "New Note 4"])
        expect(clipboard() == copied, f"the clipboard holds {clipboard()!r}")

        log("F: the input box read and answered; FN: not found")
        press(program, "Find text in all notes")
        box = read_message(program, "dialog", "Please specify the text to find:")
        entry = next(node for node in descendants(box) if node.getRoleName() == "text")
        expect(entry.name == "Please specify the text to find:",
               f"the input box's field is named {entry.name!r}")
        entry.queryEditableText().setTextContents("tw")
        do_action(control_in(box, "OK"), "Press")
        program.no_dialog()
        poll(lambda: program.counter() == "Note 2 of 4", "F to find note 2")
        selection = program.editor().queryText().getSelection(0)
        expect((selection[0], selection[1]) == (0, 2), f"F selects {selection}")
        press(program, "Find next in all notes")
        answer(program, "alert", 'String "tw" was not found in notes!', "OK")

        log("All: a dialog, a table whose rows read as number, priority and text")
        press(program, "Show all notes")
        listing = program.dialog("dialog", "All notes")
        table_node = next(n for n in descendants(listing) if n.getRoleName() == "table")
        table = table_node.queryTable()
        rows = [", ".join(table.getAccessibleAt(row, column).name
                          for column in range(table.nColumns))
                for row in range(table.nRows)]
        expected_rows = ["1, one", "2, priority, two", "3, three  " + stamp.decode("cp1252"),
                         "4, priority, New Note 4"]
        expect(rows == expected_rows, f"the rows read {rows}")
        poll(lambda: program.focused() is not None
             and program.focused().getRoleName() in ("table", "table cell"),
             "the focus in the list")
        do_action(table.getAccessibleAt(2, 1), "Toggle")
        poll(lambda: table.isRowSelected(2), "row 3 to be selected")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        program.no_dialog()
        poll(lambda: program.counter() == "Note 3 of 4", "the pick to show note 3")

        log("D answered No, then Yes")
        press(program, "Delete the current note")
        answer(program, "alert", "Are you sure to delete the current note?", "No")
        expect(program.counter() == "Note 3 of 4", "D answered No changed the notes")
        press(program, "Delete the current note")
        answer(program, "alert", "Are you sure to delete the current note?", "Yes")
        poll(lambda: program.counter() == "Note 1 of 3", "D answered Yes to show note 1")

        log("Q answered No, then Yes")
        press(program, "Quit application")
        answer(program, "alert", "Are you sure to quit VPagly?", "No")
        expect(program.process.poll() is None, "Q answered No ended the program")
        press(program, "Quit application")
        do_action(control_in(read_message(program, "alert", "Are you sure to quit VPagly?"),
                             "Yes"), "Press")
        status = program.wait_for_end()
        expect(status == 0, f"the program ended with status {status}")
        expect_file(notes, [b"one\x01", b"two\x02", b"New Note 4\x02"], "the spoken run")
    finally:
        program.stop()


# --- from the keyboard ---------------------------------------------------------------------------


def key(*keys: str) -> None:
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def tab_to(program: Program, name: str) -> None:
    """Tab until `name` has the focus, once round the window at most."""
    for _ in range(len(TAB_ORDER)):
        if program.focus_name() == name:
            return
        before = program.focus_name()
        key("Tab")
        poll(lambda: program.focus_name() != before, f"Tab to move on from {before!r}")
    program.expect_focus(name)


def screen_region(x: int, y: int, width: int, height: int) -> bytes:
    shot = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    return subprocess.run(["/usr/bin/convert", "xwd:-", "-crop", f"{width}x{height}+{x}+{y}",
                           "+repage", "rgb:-"], input=shot, capture_output=True,
                          check=True).stdout


def keep_screenshot(path: str) -> None:
    shot = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    subprocess.run(["/usr/bin/convert", "xwd:-", path], input=shot, check=True)
    log(f"screenshot with the focus on the date panel: {path}")


def run_from_keyboard(vpagly: str, work: str, screenshot: str) -> None:
    notes = os.path.join(work, "typed.dat")
    write_notes(notes, [b"one\x01", b"two\x01", b"three\x01"])
    program = Program(vpagly, notes, work, "typed")
    try:
        log("Tab round the window")
        program.expect_focus("Note")
        for name in TAB_ORDER:
            key("Tab")
            program.expect_focus(name)
        for name in reversed(TAB_ORDER[:-1]):
            key("shift+Tab")
            program.expect_focus(name)
        key("shift+Tab")
        program.expect_focus("Note")
        expect(program.editor_text() == "one", "Tab typed into the editor")

        log("the counter with Space, < with Return, > with Space")
        tab_to(program, "Note 1 of 3")
        key("space")
        poll(lambda: program.counter() == "Note 3 of 3", "Space on the counter")
        program.expect_focus("Note")
        tab_to(program, "Previous note")
        key("Return")
        poll(lambda: program.counter() == "Note 2 of 3", "Return on <")
        tab_to(program, "Next note")
        key("space")
        poll(lambda: program.counter() == "Note 3 of 3", "Space on >")

        log("the counter with keypad Enter")
        tab_to(program, "Previous note")
        key("Return")
        poll(lambda: program.counter() == "Note 2 of 3", "Return on <")
        tab_to(program, "Note 2 of 3")
        key("KP_Enter")
        poll(lambda: program.counter() == "Note 3 of 3", "keypad Enter on the counter")

        log("N, P")
        tab_to(program, "Create a new note")
        key("space")
        poll(lambda: program.counter() == "Note 4 of 4", "Space on N")
        tab_to(program, "Toggle note priority")
        key("space")
        poll(lambda: program.editor().name == "Priority note", "Space on P")
        expect_file(notes, [b"one\x01", b"two\x01", b"three\x01", b"New Note 4\x02"],
                    "the autosave after P")

        log("C and its message answered with Return")
        tab_to(program, "Copy all notes to clipboard")
        key("space")
        program.dialog("alert", "VPagly")
        key("Return")
        program.no_dialog()
        copied = "".join(f"{text}\r\n{SEPARATOR}\r\n"
                         for text in ["one", "two", "three", "New Note 4"])
        expect(clipboard() == copied, f"the clipboard holds {clipboard()!r}")

        log("F typed into, FN not found")
        tab_to(program, "Find text in all notes")
        key("space")
        program.dialog("dialog", "VPagly")
        subprocess.run(["xdotool", "type", "--delay", "60", "two"], check=True)
        key("Return")
        program.no_dialog()
        poll(lambda: program.counter() == "Note 2 of 4", "F to find note 2")
        tab_to(program, "Find next in all notes")
        key("Return")
        program.dialog("alert", "VPagly")
        key("Return")
        program.no_dialog()

        log("All: Escape picks nothing; Down three times and Enter picks note 3")
        tab_to(program, "Show all notes")
        key("space")
        program.dialog("dialog", "All notes")
        key("Down", "Escape")
        program.no_dialog()
        expect(program.counter() == "Note 2 of 4", "Escape in the list changed the note")
        key("space")
        program.dialog("dialog", "All notes")
        key("Down")
        program.expect_focus("1")
        key("Down", "Down")
        program.expect_focus("3")
        key("Return")
        program.no_dialog()
        poll(lambda: program.counter() == "Note 3 of 4", "Enter in the list to show note 3")

        log("D answered with Return")
        tab_to(program, "Delete the current note")
        key("space")
        program.dialog("alert", "VPagly")
        key("Return")
        program.no_dialog()
        poll(lambda: program.counter() == "Note 1 of 3", "D to delete note 3")

        log("the date panel: its focus frame, then Space")
        tab_to(program, "Quit application")
        extents = program.control(DATE_PANEL).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        place = (extents.x, extents.y, extents.width, extents.height)
        expect(place[2:] == (9, 17), f"the date panel is {place}")
        unfocused = screen_region(*place)
        key("Tab")
        program.expect_focus(DATE_PANEL)
        poll(lambda: screen_region(*place) != unfocused, "the focus frame on the date panel")
        if screenshot:
            keep_screenshot(screenshot)
        key("space")
        poll(lambda: program.editor_text() != "one", "Space on the date panel")
        stamp = expect_date_line(program.editor_text(), "one")
        program.expect_focus(DATE_PANEL)
        poll(lambda: screen_region(*place) != unfocused, "the focus frame still there")

        log("Q answered with Return")
        key("shift+Tab")
        program.expect_focus("Quit application")
        key("space")
        program.dialog("alert", "VPagly")
        key("Return")
        status = program.wait_for_end()
        expect(status == 0, f"the program ended with status {status}")
        expect_file(notes, [b"one\t\b" + stamp + b"\x01", b"two\x01", b"New Note 4\x02"],
                    "the keyboard run")
    finally:
        program.stop()


def main() -> int:
    vpagly, work = sys.argv[1], sys.argv[2]
    screenshot = sys.argv[3] if len(sys.argv) > 3 else ""
    try:
        run_through_atspi(vpagly, work)
        run_from_keyboard(vpagly, work, screenshot)
    except Failure as failure:
        log(f"FAIL: {failure}")
        return 1
    log("2 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The program's words and window in the user's language, read through AT-SPI as a screen reader
reads them, not guessed from pixels.

Run by tst_codepage.sh on a program it started in a real session of that locale, with the
accessibility bus up and DISPLAY and DBUS_SESSION_BUS_ADDRESS exported:

    tst_codepage.py russian PID   the controls' names and tooltips are Russian, and F for a word
                                  that no note holds says so in a Russian message box
    tst_codepage.py arabic PID    the window is mirrored: "<" right of ">" with the counter
                                  between them, the date panel at the left edge, and every
                                  control inside the window

The words are those of translations/vpagly_ru.ts and vpagly_ar.ts.
"""

from __future__ import annotations

import subprocess
import sys

sys.dont_write_bytecode = True  # before the import below: nothing written beside the sources

import pyatspi  # noqa: E402
from atspi_client import (Application, Failure, children, descendants, expect,  # noqa: E402
                          has_state, log, press, read_message)

# Each control's English name (for the message), then its Russian name and tooltip.
RUSSIAN_CONTROLS = [
    ("Previous note", "Предыдущая заметка", "Предыдущая заметка"),
    ("Note 1 of 2", "Заметка 1 из 2", "Щёлкните, чтобы увидеть последнюю заметку."),
    ("Toggle note priority", "Переключить важность заметки", "Переключить важность заметки"),
    ("Click here to insert the current date into the note.",
     "Щёлкните, чтобы вставить текущую дату в заметку.",
     "Щёлкните, чтобы вставить текущую дату в заметку."),
]
RUSSIAN_FIND = "Найти текст во всех заметках"
RUSSIAN_FIND_PROMPT = "Введите текст для поиска:"
MISSING_WORD = "ёлка"
RUSSIAN_NOT_FOUND = f"Строка «{MISSING_WORD}» в заметках не найдена!"

ARABIC_PREVIOUS = "الملاحظة السابقة"
ARABIC_NEXT = "الملاحظة التالية"
ARABIC_COUNTER_TOOLTIP = "انقر هنا لرؤية آخر ملاحظة."
ARABIC_DATE_PANEL = "انقر هنا لإدراج التاريخ الحالي في الملاحظة."


def key(*keys: str) -> None:
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def check_russian(program: Application) -> None:
    log("the controls' names and tooltips in Russian")
    for english, name, tooltip in RUSSIAN_CONTROLS:
        try:
            node = program.control(name)
        except Failure as failure:
            raise Failure(f"no control {english!r} named in Russian {name!r}: {failure}")
        expect(node.description == tooltip,
               f"the tooltip of {name!r} reads {node.description!r}, not {tooltip!r}")

    log("F for a word that no note holds: the message box in Russian")
    press(program, RUSSIAN_FIND)
    box = read_message(program, "dialog", RUSSIAN_FIND_PROMPT)
    entry = next((node for node in descendants(box) if node.getRoleName() == "text"), None)
    expect(entry is not None, "the input box has no text field")
    entry.queryEditableText().setTextContents(MISSING_WORD)
    key("Return")
    read_message(program, "alert", RUSSIAN_NOT_FOUND)
    key("Return")
    program.no_dialog()


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def control_by_description(program: Application, description: str):
    for node in descendants(program.window()):
        if node.description == description:
            return node
    raise Failure(f"no control whose tooltip reads {description!r}")


def check_mirrored(program: Application) -> None:
    log("the window mirrored right to left")
    window = program.window()
    left, top, width, height = extents(window)
    log(f"the window: {left},{top} {width}x{height}")
    for node in children(window):
        x, y, w, h = extents(node)
        log(f"  [{node.getRoleName()}] {node.name!r}: {x},{y} {w}x{h}")
        expect(has_state(node, pyatspi.STATE_SHOWING), f"{node.name!r} is not shown")
        # Across, whole, as mirroring moves it there; down, its top within the window: the
        # separators run a pixel past the bottom edge in either direction.
        expect(left <= x and x + w <= left + width and top <= y < top + height,
               f"[{node.getRoleName()}] {node.name!r} at {x},{y} {w}x{h} lies outside the "
               f"window at {left},{top} {width}x{height}")

    previous_x, _, previous_width, _ = extents(program.control(ARABIC_PREVIOUS))
    next_x, _, next_width, _ = extents(program.control(ARABIC_NEXT))
    counter_x, _, counter_width, _ = extents(
        control_by_description(program, ARABIC_COUNTER_TOOLTIP))
    expect(next_x + next_width <= counter_x and counter_x + counter_width <= previous_x,
           f"from the left: > at {next_x}, the counter at {counter_x}, < at {previous_x}; "
           "not > , the counter, < as right to left has them")
    expect(left + width - (previous_x + previous_width) < previous_width,
           f"< at {previous_x} (width {previous_width}) is not at the window's right edge "
           f"({left + width})")
    date_x, _, date_width, _ = extents(program.control(ARABIC_DATE_PANEL))
    expect(date_x - left < date_width,
           f"the date panel at {date_x} (width {date_width}) is not at the window's left edge "
           f"({left})")


CHECKS = {"russian": check_russian, "arabic": check_mirrored}


def main() -> int:
    check, pid = CHECKS[sys.argv[1]], int(sys.argv[2])
    try:
        check(Application(pid))
    except Failure as failure:
        log(f"FAIL: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

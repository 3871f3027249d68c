"""What the user should see in VPagly after each action, and the note file's bytes it gives.

Pure Python, no display: tst_monkey.py drives the real program and asks this model what must
follow. Texts are kept as the editor holds them (a line break is '\\n'); the note file's bytes
are made from them the way the program stores a note.
"""

from __future__ import annotations

from dataclasses import dataclass

NORMAL_MARK = b"\x01"
PRIORITY_MARK = b"\x02"
SEPARATOR = "-" * 36
LENGTH_LIMIT = 8000  # what the user may bring a note to, a line break counting as two
AUTOSAVE_DELAY = 2.0

# Tab order of the main window. The counter ("label") and the date panel ("date") take the
# focus from the keyboard only, and Enter or Space clicks them as it clicks a button.
FOCUS_CHAIN = ["memo", "<", "label", ">", "N", "D", "P", "C", "F", "FN", "All", "Q", "date"]

# In a stored line CR and TAB swap places, as do LF and BS: an editor line break (CR LF) is
# stored as TAB BS.
_SWAP = bytes.maketrans(b"\r\n\t\b", b"\t\b\r\n")


def encodable(char: str) -> bool:
    try:
        char.encode("cp1252")
    except UnicodeEncodeError:
        return False
    return True


def filter_input(text: str) -> str:
    """Typed or pasted text as the editor takes it in: what no stored line can hold is '?'."""
    accepted = []
    for char in text:
        if char in "\r\n\u2028\u2029":
            accepted.append("\n")
        elif char == "\t":
            accepted.append(" ")
        elif char == "\x02":
            continue  # the priority mark, which a stored line drops
        elif char in "\x00\b" or not encodable(char):
            accepted.append("?")
        else:
            accepted.append(char)
    return "".join(accepted)


def limit_length(text: str) -> int:
    return len(text) + text.count("\n")


def text_bytes(text: str) -> bytes:
    """A note's text as Windows-1252 bytes, line breaks as CR LF (before the swap)."""
    return text.replace("\n", "\r\n").encode("cp1252")


def stored_line(text: str, priority: bool) -> bytes:
    return text_bytes(text).translate(_SWAP) + (PRIORITY_MARK if priority else NORMAL_MARK)


@dataclass
class Note:
    text: str
    priority: bool = False

    def line(self) -> bytes:
        return stored_line(self.text, self.priority)


def file_bytes(notes: list[Note]) -> bytes:
    return b"".join(note.line() + b"\r\n" for note in notes)


def parse_file(data: bytes) -> list[Note]:
    """The notes of a file that this program or the monkey wrote (every line ends in a mark)."""
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    notes = []
    for line in lines:
        body = line[:-1].translate(_SWAP)
        notes.append(Note(body.decode("cp1252").replace("\r\n", "\n"), line[-1:] == PRIORITY_MARK))
    return notes or [Note("")]


def all_notes_text(notes: list[Note]) -> str:
    """What "C" puts on the clipboard: every note, then a separator line; no priority shown."""
    return "".join(note.text.replace("\n", "\r\n") + "\r\n" + SEPARATOR + "\r\n" for note in notes)


def ascii_upper(data: bytes) -> bytes:
    return data.upper()  # bytes.upper() folds a to z only, as the search does


@dataclass
class Dialog:
    """A modal dialog the program must be showing. kind: confirm-delete, confirm-quit,
    info (OK only: copied, not found, a conflict copy, a failed save), input-find, all."""

    kind: str
    why: str = ""
    rows: int = 0  # all: the rows listed
    selected: int | None = None  # all: the row a right or middle press selected
    after_ok: str = ""  # info: what follows its OK ("hide": a close was under way)


class NoteModel:
    """The program's state as far as a user can tell it, and the rule of every command."""

    def __init__(self, data: bytes, shown: bool = True):
        self.disk: bytes | None = data  # the note file as it must be; None: no file
        self.load(data, shown)

    # --- start, show, store, save ------------------------------------------------------------

    def load(self, data: bytes, shown: bool = True) -> None:
        self.notes = parse_file(data)
        self.current = 0
        self.search = b""
        self.search_start = 0
        self.list_changed = False
        self.dialog: Dialog | None = None
        self.running = True
        self.shown = shown
        self.show_current()

    def show_current(self) -> None:
        note = self.notes[self.current]
        self.editor = note.text
        self.priority = note.priority
        self.editor_changed = False
        self.anchor: int | None = 0
        self.caret: int | None = 0
        self.focus = "memo"

    @property
    def unsaved(self) -> bool:
        return self.list_changed or self.editor_changed

    def store(self) -> None:
        """The editor into the list, when the user changed the text or the priority."""
        if not self.editor_changed:
            return
        edited = Note(self.editor, self.priority)
        if edited.line() != self.notes[self.current].line():
            self.notes[self.current] = edited
            self.list_changed = True
        self.editor_changed = False

    def bytes_if_saved_now(self) -> bytes | None:
        """The file after a save point now; an idle program leaves the file as it is."""
        if not self.unsaved and self.disk is not None:
            return self.disk
        notes = list(self.notes)
        if self.editor_changed:
            notes[self.current] = Note(self.editor, self.priority)
        return file_bytes(notes)

    def save(self) -> bytes:
        """A save point that writes (close, quit, stop, autosave): the bytes it writes."""
        self.store()
        if self.list_changed or self.disk is None:
            self.disk = file_bytes(self.notes)
        self.list_changed = False
        return self.disk

    def failed_save(self) -> None:
        self.store()  # what was unsaved stays unsaved

    def reload(self, data: bytes) -> None:
        """Another program's version, taken in while nothing here was unsaved."""
        self.disk = data
        self.notes = parse_file(data)
        self.current = min(self.current, len(self.notes) - 1)
        self.search_start = 0
        self.list_changed = False
        if self.shown:
            self.show_current()
        else:
            self.editor_changed = False  # the next showing fills the editor afresh

    # --- the editor --------------------------------------------------------------------------

    def caret_known(self) -> bool:
        return self.caret is not None and self.anchor is not None

    def forget_caret(self) -> None:
        self.caret = self.anchor = None

    def set_caret(self, position: int, keep_anchor: bool = False) -> None:
        self.caret = max(0, min(position, len(self.editor)))
        if not keep_anchor:
            self.anchor = self.caret

    def selection(self) -> tuple[int, int]:
        return min(self.anchor, self.caret), max(self.anchor, self.caret)

    def _replace_selection(self, text: str) -> None:
        start, end = self.selection()
        self.editor = self.editor[:start] + text + self.editor[end:]
        self.set_caret(start + len(text))
        self.editor_changed = True

    def type_char(self, char: str) -> bool:
        """One key's text into the editor; whether the text changed."""
        accepted = filter_input(char)
        start, end = self.selection()
        room = LENGTH_LIMIT - limit_length(self.editor) + limit_length(self.editor[start:end])
        fits = ""
        for c in accepted:
            room -= limit_length(c)
            if room < 0:
                break
            fits += c
        if not fits:
            return False
        self._replace_selection(fits)
        return True

    def backspace(self) -> bool:
        if self.anchor != self.caret:
            self._replace_selection("")
            return True
        if self.caret == 0:
            return False
        self.anchor = self.caret - 1
        self._replace_selection("")
        return True

    def delete(self) -> bool:
        if self.anchor != self.caret:
            self._replace_selection("")
            return True
        if self.caret == len(self.editor):
            return False
        self.anchor = self.caret + 1
        self._replace_selection("")
        return True

    def move(self, key: str) -> None:
        """A caret key without Shift, or with Shift for Left and Right."""
        if key in ("ctrl+Home", "ctrl+End"):
            self.set_caret(0 if key == "ctrl+Home" else len(self.editor))
            return
        if key not in ("Left", "Right", "shift+Left", "shift+Right"):
            # Up, Down, Home, End, the page keys: where they land depends on the wrapping.
            self.forget_caret()
            return
        start, end = self.selection()
        if key == "Left":
            self.set_caret(start if start != end else self.caret - 1)
        elif key == "Right":
            self.set_caret(end if start != end else self.caret + 1)
        elif key == "shift+Left":
            self.set_caret(self.caret - 1, keep_anchor=True)
        elif key == "shift+Right":
            self.set_caret(self.caret + 1, keep_anchor=True)

    def tab(self, backwards: bool) -> None:
        position = FOCUS_CHAIN.index(self.focus) + (-1 if backwards else 1)
        self.focus = FOCUS_CHAIN[position % len(FOCUS_CHAIN)]

    def add_date_line(self, stamp: str) -> None:
        """The date panel: the stamp as a line of its own at the end, the caret after it."""
        if self.editor == "" or self.editor.endswith("\n"):
            self.editor += stamp + "\n"
        else:
            self.editor += "\n" + stamp
        self.editor_changed = True
        self.set_caret(len(self.editor))

    # --- the commands ------------------------------------------------------------------------

    def command(self, name: str) -> bool:
        """A click on a button or the counter (name "label"); whether it changed the notes."""
        if name != "label":
            self.focus = name
        if name in ("<", ">"):
            self.store()
            wanted = self.current + (1 if name == ">" else -1)
            self.current = max(0, min(wanted, len(self.notes) - 1))
            self.show_current()
        elif name == "label":
            self.store()
            self.current = len(self.notes) - 1
            self.show_current()
        elif name == "N":
            self.store()
            self.notes.append(Note(f"New Note {len(self.notes) + 1}"))
            self.list_changed = True
            self.current = len(self.notes) - 1
            self.show_current()
            return True
        elif name == "D":
            if len(self.notes) > 1:
                self.dialog = Dialog("confirm-delete")
        elif name == "P":
            self.priority = not self.priority
            self.editor_changed = True
            return True
        elif name == "C":
            self.dialog = Dialog("info", "copied")
        elif name == "F" or (name == "FN" and not self.search):
            self.search_start = 0
            self.dialog = Dialog("input-find")
        elif name == "FN":
            self.find_next()
        elif name == "All":
            self.dialog = Dialog("all", rows=len(self.notes))
        elif name == "Q":
            self.dialog = Dialog("confirm-quit")
        return False

    def find_next(self) -> None:
        self.store()  # the search sees what was just typed, and a hit elsewhere loses none
        wanted = ascii_upper(self.search)
        for index in range(self.search_start, len(self.notes)):
            stored = self.notes[index].line()[:-1]
            position = ascii_upper(stored).find(wanted)
            if position < 0:
                continue
            self.current = index
            self.search_start = index + 1
            self.show_current()
            # A line break is two bytes in the file and one character in the editor.
            start = position - stored[:position].count(b"\t\b")
            self.anchor, self.caret = start, start + len(self.search)
            return
        self.dialog = Dialog("info", "not found")

    def confirm(self, yes: bool) -> bool:
        """The answer to the open Yes/No question; whether it changed the notes."""
        kind = self.dialog.kind
        self.dialog = None
        if not yes:
            return False
        if kind == "confirm-delete":
            del self.notes[self.current]  # with its unstored edits
            self.list_changed = True
            self.current = 0
            self.show_current()
            return True
        self.store()  # confirm-quit: the driver saves and ends, or tells the failure
        return False

    def info_closed(self) -> None:
        why = self.dialog.why
        after = self.dialog.after_ok
        self.dialog = None
        if why == "not found":
            self.focus = "memo"
        if after == "hide":
            self.shown = False

    def find_answered(self, answer: str | None) -> None:
        self.dialog = None
        if answer:
            self.search = text_bytes(filter_input(answer))
            self.find_next()

    def all_closed(self, pick: int | None) -> None:
        self.dialog = None
        if pick is None:
            return
        self.store()
        self.current = pick
        self.show_current()

    def close_window(self) -> None:
        self.shown = False  # after the driver's save

    def show_window(self) -> None:
        if not self.shown:
            self.shown = True
            self.show_current()

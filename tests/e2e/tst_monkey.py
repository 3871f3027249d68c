#!/usr/bin/python3
"""A monkey for the real VPagly: long random runs of what a user and the machine do.

It drives build/vpagly on an X server of its own (Xvfb, icewm whose task bar holds an XEmbed
tray) through xdotool and xclip: every button and the counter with each mouse button, typing
(Windows-1252 and beyond), caret keys, Tab, the date panel, every dialog answered every way, the
close box and the tray icon, a second start, other programs rewriting, renaming or deleting the
note file, a note file that cannot be written, SIGTERM, SIGKILL and the X server dying.
monkey_model.NoteModel says what must follow; at every point where the program must have saved
(a close, a quit, a stop, the X server's death, the autosave: two seconds after the first change
not saved yet, typing on or not) the note file's bytes must equal the model's, and the program
must be running exactly when the model says so.

    tests/e2e/tst_monkey.py build/vpagly [--minutes M] [--seed N] [--keep-going]

Each run prints its seed; --seed N replays it. On a mismatch it prints the step, the last
actions, a diff of the bytes and where it kept a screenshot and the program's output.
"""

from __future__ import annotations

import argparse
import collections
import contextlib
import ctypes
import difflib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from typing import Callable

sys.dont_write_bytecode = True  # no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from monkey_model import (  # noqa: E402
    AUTOSAVE_DELAY,
    SEPARATOR,
    Dialog,
    Note,
    NoteModel,
    all_notes_text,
    file_bytes,
    filter_input,
)

SETTLE_MARGIN = 1.0  # past the autosave delay before the file is looked at without a wait
SAVE_DEADLINE = 8.0  # the most a save may take to reach the disk on a busy machine
RETRY_DEADLINE = 65.0  # a failed save is tried again by itself, at the latest a minute later
KILL_LOSS_WINDOW = 2.5  # no change older than this may be lost to a SIGKILL
WATCH_SETTLE = 1.5  # another program's change is taken in half a second after it; with room
UI_DEADLINE = 10.0  # a window or dialog that must appear or go

# What the monkey types: ASCII, Windows-1252 beyond ASCII, and characters that Windows-1252
# cannot hold ("→", "ж", "✓", "ł" become '?'). No capital letter outside ASCII that
# Windows-1252 holds: xdotool types one without Shift, and the X server makes it a small one.
TYPED = (
    "abcdefghijklmnopqrstuvwxyz" * 3
    + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    + " " * 12
    + ".,;:!?-_()[]{}'\"@#$%&*+=/<>~^`|\\"
    + "€éäöß£©°ñ"
    + "→жЖ✓ł"
)
FILE_TEXT = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789.,!?-éä€£"
SENTINEL = "\u2591monkey clipboard sentinel\u2591"

# Places in the main window's client area (its fixed layout).
BUTTON_AT = {
    "<": (16, 159), ">": (88, 159), "N": (120, 159), "D": (145, 159), "P": (173, 159),
    "C": (198, 159), "F": (224, 159), "FN": (248, 159), "All": (279, 159), "Q": (310, 159),
}
LABEL_AT = (52, 158)
DATE_AT = (324, 160)
# The all-notes list: rows of 17 pixels under the header, ten of them fully visible; a row ends
# at x 478 (the list's left edge and frame, then its two columns of 20 and 450 pixels).
ALL_ROW_TOP, ALL_ROW_HEIGHT, ALL_ROWS_VISIBLE = 26, 17, 10
ALL_ROW_LEFT, ALL_ROW_RIGHT = 30, 470
# The date stamp follows the locale; only its shape is checked, never its text.
STAMP_SHAPE = re.compile(r"^[\w/.,: -]*\d[\w/.,: -]*$")


class Mismatch(Exception):
    def __init__(self, message: str, expected: bytes | str | None = None,
                 actual: bytes | str | None = None):
        super().__init__(message)
        self.expected = expected
        self.actual = actual


def poll(deadline: float, probe: Callable[[], object], interval: float = 0.1):
    """probe() until it returns something true or the time is up; its last answer."""
    while True:
        answer = probe()
        if answer or time.monotonic() >= deadline:
            return answer
        time.sleep(interval)


def die_with_monkey() -> None:
    """In a child before it runs: the kernel kills it when the monkey ends, however it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def read_bytes(path: str) -> bytes | None:
    try:
        with open(path, "rb") as file:
            return file.read()
    except (FileNotFoundError, IsADirectoryError):
        return None


def owned_by_us(path: str) -> bool:
    """Whether the file at path is this user's: another user's file in /tmp is never ours to
    remove (the sticky bit refuses it anyway)."""
    try:
        return os.lstat(path).st_uid == os.geteuid()
    except FileNotFoundError:
        return False


# --- the desktop ---------------------------------------------------------------------------------


def keysym_of(char: str) -> str:
    """The X keysym of a character: Unicode keysyms need no name table."""
    return f"U{ord(char):04X}"


class Desktop:
    """An X server with icewm, the program on it, and the tools that drive them."""

    def __init__(self, work: str, vpagly: str):
        self.work = work
        self.vpagly = vpagly
        self.xvfb: subprocess.Popen | None = None
        self.icewm: subprocess.Popen | None = None
        self.app: subprocess.Popen | None = None
        self.app_log = ""
        self.starts = 0
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "WAYLAND_DISPLAY")}
        for folder in ("home", "runtime", "state", "icewm"):
            os.makedirs(os.path.join(work, folder), mode=0o700, exist_ok=True)
        self.env.update(HOME=os.path.join(work, "home"),
                        XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                        XDG_STATE_HOME=os.path.join(work, "state"),
                        ICEWM_PRIVCFG=os.path.join(work, "icewm"),
                        QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8")

    # The X server and the window manager.

    def start_x(self) -> None:
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_monkey)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        # No key repeats: on a busy machine a key's release may come later than the repeat
        # delay after its press, and the key would arrive twice.
        subprocess.run(["xset", "r", "off"], env=self.env, check=True)
        self.bind_typed_characters()
        self.icewm = subprocess.Popen(["icewm"], env=self.env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, preexec_fn=die_with_monkey)
        # The program looks for a tray when it hides: the task bar's must be there first.
        if not poll(time.monotonic() + 30, self.tray_ready, 0.2):
            raise RuntimeError("icewm's task bar with its tray did not come up")

    def bind_typed_characters(self) -> None:
        """Puts every character the monkey types on a key of its own. Otherwise xdotool maps a
        spare key to it just before pressing it, and the program may see the press before it
        has read the new key map: the character is lost, a fault of the test, not the program."""
        table = self.run(["xmodmap", "-pke"])
        free = [int(line.split()[1]) for line in table.splitlines()
                if line.startswith("keycode") and line.rstrip().endswith("=")]
        needed = sorted({c for c in TYPED if ord(c) > 0x7E and c.lower() == c})
        if len(free) < len(needed):
            raise RuntimeError("the X server's key map has too few free keys")
        expressions = []
        for keycode, char in zip(free, needed):
            upper = char.upper() if char.upper() != char and char.upper() in TYPED else char
            expressions += ["-e", f"keycode {keycode} = {keysym_of(char)} {keysym_of(upper)}"]
        subprocess.run(["xmodmap", *expressions], env=self.env, check=True)

    def tray_ready(self) -> bool:
        tree = self.run(["xwininfo", "-root", "-tree"])
        return '"SystemTray"' in tree

    def kill_x(self) -> None:
        for process in (self.xvfb, self.icewm):
            if process and process.poll() is None:
                process.kill()
            if process:
                process.wait()
        if self.xvfb:
            self.remove_stale_x_files()

    def remove_stale_x_files(self) -> None:
        """A server killed with SIGKILL (the display's death is one of the actions) leaves its
        socket and lock in /tmp: removed once it is gone, unless another server has the display
        now."""
        number = self.env["DISPLAY"].lstrip(":")
        lock = f"/tmp/.X{number}-lock"
        if owned_by_us(lock) and (read_bytes(lock) or b"").strip() == str(self.xvfb.pid).encode():
            with contextlib.suppress(FileNotFoundError):
                os.unlink(lock)
        socket_path = f"/tmp/.X11-unix/X{number}"
        with open("/proc/net/unix", encoding="utf-8", errors="replace") as table:
            bound = any(line.split()[-1] == socket_path for line in table if len(line.split()) > 7)
        # Only our own: the display may be another user's server now, or that server's leftover.
        if not bound and owned_by_us(socket_path):
            with contextlib.suppress(FileNotFoundError):
                os.unlink(socket_path)

    # The program.

    def start_app(self, notes: str, hidden: bool) -> None:
        self.starts += 1
        self.app_log = os.path.join(self.work, f"app-{self.starts}.log")
        with open(self.app_log, "wb") as log:
            self.app = subprocess.Popen([self.vpagly] + (["--hidden"] if hidden else []) + [notes],
                                        env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                        preexec_fn=die_with_monkey)

    def app_output(self) -> str:
        return (read_bytes(self.app_log) or b"").decode(errors="replace")

    def wait_app_exit(self, seconds: float) -> int | None:
        try:
            return self.app.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill_app(self) -> None:
        if self.app and self.app.poll() is None:
            self.app.kill()
            self.app.wait()

    # xdotool, xclip and friends.

    def run(self, command: list[str], input_text: str | None = None, timeout: float = 10) -> str:
        try:
            result = subprocess.run(command, env=self.env, input=input_text, text=True,
                                    capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return ""
        return result.stdout

    def xdo(self, *args: str) -> str:
        return self.run(["xdotool", *args])

    def visible(self, title_pattern: str) -> list[str]:
        return self.xdo("search", "--onlyvisible", "--name", title_pattern).split()

    def main_window(self) -> str | None:
        found = self.visible("^VPagly - ")
        return found[0] if found else None

    def dialogs(self) -> list[str]:
        """Titles of the program's dialogs on screen: its message and input boxes are "VPagly"."""
        return ["VPagly"] * len(self.visible("^VPagly$")) + ["All notes"] * len(
            self.visible("^All notes$"))

    def tray_icon(self) -> str | None:
        # The small viewable window of the program's class: the X server may give a new copy's
        # icon the number an earlier copy's window had, so only the size tells them apart.
        for window in self.xdo("search", "--class", "vpagly").split():
            info = self.run(["xwininfo", "-id", window])
            width = re.search(r"Width: (\d+)", info)
            if "IsViewable" in info and width and int(width.group(1)) <= 64:
                return window
        return None

    def activate(self, window: str) -> None:
        if self.xdo("getactivewindow").strip() != window:
            self.xdo("windowactivate", "--sync", window)

    def click(self, window: str, x: int, y: int, button: int = 1, repeat: int = 1) -> None:
        self.xdo("mousemove", "--window", window, str(x), str(y),
                 "click", "--repeat", str(repeat), "--delay", "80", str(button))

    def key(self, *keys: str) -> None:
        self.xdo("key", "--clearmodifiers", "--delay", "30", *keys)

    def type(self, text: str) -> None:
        self.xdo("type", "--clearmodifiers", "--delay", "30", "--", text)  # text may begin "-"

    def clipboard(self, selection: str = "clipboard") -> str | None:
        try:
            result = subprocess.run(["xclip", "-o", "-selection", selection], env=self.env,
                                    capture_output=True, timeout=3)
        except subprocess.TimeoutExpired:
            return None
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None

    def set_selection(self, text: str, selection: str = "clipboard") -> None:
        # xclip stays in the background as the selection's owner until someone takes it over.
        subprocess.run(["xclip", "-i", "-selection", selection], env=self.env,
                       input=text.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=5)

    def screenshot(self, path: str) -> str:
        if shutil.which("import"):
            self.run(["import", "-window", "root", path + ".png"])
            return path + ".png"
        if shutil.which("xwd"):
            self.run(["xwd", "-root", "-silent", "-out", path + ".xwd"])
            return path + ".xwd"
        return "(no screenshot: neither xwd (x11-apps) nor import (imagemagick) is installed)"


# --- the monkey ----------------------------------------------------------------------------------


@dataclass
class Action:
    name: str
    weight: float
    when: Callable[[], bool]
    run: Callable[[], None]


class Monkey:
    def __init__(self, vpagly: str, seed: int, minutes: float, keep_going: bool,
                 verbose: bool = False):
        self.seed = seed
        self.vpagly = vpagly
        self.rng = random.Random(seed)
        self.minutes = minutes
        self.keep_going = keep_going
        self.verbose = verbose
        self.work = tempfile.mkdtemp(prefix="vpagly-monkey-")
        self.notes_path = os.path.join(self.work, "notes.dat")
        self.desk = Desktop(self.work, copy_of_program(vpagly, self.work))
        self.step = 0
        self.started = time.monotonic()
        self.log: collections.deque[str] = collections.deque(maxlen=30)
        self.faults: list[str] = []
        self.model: NoteModel | None = None
        self.win: str | None = None
        self.last_change = (0.0, 0.0)  # when the last change was sent, and when that was done
        self.history: list[tuple[float, int, bytes | None]] = []  # for a SIGKILL's loss
        self.obstructed = False  # the note file's place is taken by a folder: saves fail
        self.failure_told = False  # "Failed to save" was said since the last save that worked
        self.retrying = False  # a save failed: the program tries again by itself
        self.outside_version: bytes | None = None  # written by us while the program had changes
        self.moved_away: dict[str, bytes] = {}  # note files we renamed: nobody may touch them
        self.kept = 0
        self.actions = self.action_table()

    # --- reporting -----------------------------------------------------------------------------

    def now(self) -> float:
        return time.monotonic() - self.started

    def note(self, text: str) -> None:
        self.log.append(f"{self.step:6d} {self.now():8.2f}s  {text}")
        if self.verbose:
            print(self.log[-1], flush=True)

    def fail(self, message: str, expected=None, actual=None):
        raise Mismatch(message, expected, actual)

    def report(self, mismatch: Mismatch) -> None:
        kept = os.path.join(tempfile.gettempdir(), f"vpagly-monkey-{self.seed}-step{self.step}")
        os.makedirs(kept, exist_ok=True)
        picture = self.desk.screenshot(os.path.join(kept, "screen"))
        for name in os.listdir(self.work):
            source = os.path.join(self.work, name)
            if os.path.isfile(source) and name != "vpagly":
                shutil.copy(source, kept)
        lines = [f"FAULT at step {self.step} (seed {self.seed}): {mismatch}",
                 f"replay: {sys.argv[0]} {self.vpagly} --seed {self.seed}",
                 "the last steps:"] + ["  " + entry for entry in self.log]
        if mismatch.expected is not None or mismatch.actual is not None:
            lines += ["expected (-) against actual (+):"] + short_diff(mismatch.expected,
                                                                       mismatch.actual)
        output = self.desk.app_output().strip().splitlines()[-15:]
        lines += ["the program said:"] + ["  " + line for line in output]
        lines += [f"screenshot: {picture}", f"kept: {kept}"]
        print("\n".join(lines), file=sys.stderr, flush=True)
        self.faults.append(f"step {self.step}: {mismatch}")

    # --- the world -----------------------------------------------------------------------------

    def random_notes(self) -> bytes:
        notes = []
        for _ in range(self.rng.randint(1, 12)):
            words = "".join(self.rng.choice(FILE_TEXT) for _ in range(self.rng.randint(0, 30)))
            if self.rng.random() < 0.25:
                words += "\n" + "".join(self.rng.choice(FILE_TEXT) for _ in range(5))
            notes.append(Note(words, self.rng.random() < 0.2))
        return file_bytes(notes)

    def start_program(self) -> None:
        """Starts the program on the note file, which must then be one the program can read."""
        if self.obstructed:
            os.rmdir(self.notes_path)
            self.obstructed = False
        data = read_bytes(self.notes_path)
        if data is None:
            data = self.random_notes()  # a user puts a note file back, as the program needs one
            with open(self.notes_path, "wb") as file:
                file.write(data)
            self.note("wrote a new note file for the start")
        hidden = self.rng.random() < 0.15
        self.note("start the program" + (" --hidden" if hidden else ""))
        self.model = NoteModel(data, shown=not hidden)
        self.outside_version = None
        self.failure_told = self.retrying = False
        self.desk.start_app(self.notes_path, hidden)
        if hidden:
            if not poll(time.monotonic() + 20, self.desk.tray_icon):
                self.fail("--hidden showed no tray icon")
        else:
            self.wait_shown(20)
        self.history = [(time.monotonic(), self.step, data)]

    def wait_shown(self, seconds: float = UI_DEADLINE) -> None:
        self.win = poll(time.monotonic() + seconds, self.desk.main_window)
        if not self.win:
            self.fail("the main window did not appear")
        if self.model.dialog is None:  # a modal dialog keeps the activation to itself
            self.desk.activate(self.win)

    def recover(self) -> None:
        """After a fault: a fresh desktop and program on what the note file holds."""
        self.desk.kill_app()
        self.desk.kill_x()
        if self.obstructed:
            os.rmdir(self.notes_path)
            self.obstructed = False
        self.desk.start_x()
        self.start_program()

    # --- checks --------------------------------------------------------------------------------

    def expect_file(self, expected: bytes | None, why: str, seconds: float = SAVE_DEADLINE) -> None:
        if poll(time.monotonic() + seconds, lambda: read_bytes(self.notes_path) == expected):
            return
        self.fail(f"the note file is not what {why} must leave", expected,
                  read_bytes(self.notes_path))

    def expect_alive(self) -> None:
        status = self.desk.app.poll()
        if self.model.running and status is not None:
            self.fail(f"the program ended (status {status}) where it must run on")

    def expect_exit(self, status: int | None, why: str) -> None:
        actual = self.desk.wait_app_exit(15)
        if actual is None:
            self.fail(f"the program still runs after {why}")
        if status is not None and actual != status:
            self.fail(f"the program ended with status {actual} after {why}, not {status}")
        self.model.running = False

    def expect_screen(self) -> None:
        """The main window is shown exactly when it must be, and only the dialog it must have."""
        if self.model.shown != bool(self.desk.main_window()):
            time.sleep(0.5)  # the window manager may still be mapping it
            if self.model.shown != bool(self.desk.main_window()):
                self.fail("the main window is " + ("hidden" if self.model.shown else "shown")
                          + " where it must be " + ("shown" if self.model.shown else "hidden"))
        expected = [] if not self.model.dialog else [dialog_title(self.model.dialog)]
        actual = self.desk.dialogs()
        if actual != expected:
            time.sleep(0.5)
            actual = self.desk.dialogs()
            if actual != expected:
                self.fail(f"dialogs on screen: {actual or 'none'}; expected: {expected or 'none'}")

    def settle(self, wait: bool) -> None:
        """The autosave: it comes two seconds after the first change not saved yet, so by two
        seconds after the last change the file must hold the notes."""
        if not (self.model.running and self.model.unsaved) or self.obstructed:
            return
        due = self.last_change[1] + AUTOSAVE_DELAY + SETTLE_MARGIN
        if time.monotonic() < due:
            if not wait:
                return
            time.sleep(due - time.monotonic())
        expected = self.model.bytes_if_saved_now()
        self.expect_file(expected, "the autosave", due + SAVE_DEADLINE - time.monotonic())
        self.model.save()
        self.note("autosaved as expected")
        self.expect_conflict_copy("the autosave")

    def expect_conflict_copy(self, why: str) -> None:
        """A save after another program's change keeps that version beside the note file; any
        other save keeps none."""
        prefix = os.path.basename(self.notes_path) + ".conflict-"
        copies = [name for name in os.listdir(self.work) if name.startswith(prefix)]
        wanted = self.outside_version
        self.outside_version = None
        if wanted is None:
            if copies:
                self.fail(f"{why} kept a conflict copy, {copies[0]}, though no other program "
                          "had changed the note file")
            return
        for name in copies:
            path = os.path.join(self.work, name)
            if read_bytes(path) == wanted:
                os.rename(path, path.replace(".conflict-", ".seen-conflict-"))
                return
        self.fail(f"{why} kept no conflict copy of the other program's version", wanted,
                  read_bytes(os.path.join(self.work, copies[0])) if copies else None)

    def expect_emergency_copy(self, expected: bytes, before: set[str], why: str) -> None:
        folder = os.path.join(self.work, "state", "vpagly")
        poll(time.monotonic() + 3, lambda: set(os.listdir(folder)) - before
             if os.path.isdir(folder) else None)
        new = sorted(set(os.listdir(folder)) - before) if os.path.isdir(folder) else []
        if not new:
            self.fail(f"{why} failed to save, and no emergency copy appeared in {folder}")
        copies = {name: read_bytes(os.path.join(folder, name)) for name in new}
        match = [name for name, data in copies.items() if data == expected]
        if not match:
            self.fail(f"the emergency copy after {why} does not hold the notes", expected,
                      next(iter(copies.values())))
        if match[0] not in self.desk.app_output():
            self.fail(f"the program did not say where the emergency copy {match[0]} is")

    def expect_moved_files_untouched(self) -> None:
        for path, data in self.moved_away.items():
            if read_bytes(path) != data:
                self.fail(f"the program changed {os.path.basename(path)}, a note file renamed "
                          "away from it", data, read_bytes(path))

    def record_history(self) -> None:
        value = self.model.disk if not self.model.unsaved else self.model.bytes_if_saved_now()
        if not self.history or self.history[-1][2] != value:
            self.history.append((time.monotonic(), self.step, value))

    def changed(self, started: float) -> None:
        self.last_change = (started, time.monotonic())

    # --- helpers for the actions ---------------------------------------------------------------

    def main_ready(self) -> bool:
        m = self.model
        return m.running and m.shown and m.dialog is None

    def memo_ready(self) -> bool:
        return self.main_ready() and self.model.focus == "memo"

    def focus_main(self) -> None:
        self.desk.activate(self.win)

    def caret_known(self) -> None:
        """Keys that act at the caret need it where the model has it: after a click or a
        vertical move it is put at the end."""
        if not self.model.caret_known():
            self.desk.key("ctrl+End")
            self.model.move("ctrl+End")
            self.note("  ctrl+End: the caret where the model knows it")

    def read_editor(self) -> str:
        """The editor's whole text, through Ctrl+A Ctrl+C and the clipboard; then Ctrl+End."""
        self.desk.set_selection(SENTINEL)
        self.desk.key("ctrl+a", "ctrl+c")

        def copied() -> str | None:
            text = self.desk.clipboard()
            return text if text is not None and text != SENTINEL else None

        # An empty selection is not copied: the sentinel stays, so an empty editor waits less.
        text = poll(time.monotonic() + (0.5 if self.model.editor == "" else 3), copied)
        self.desk.key("ctrl+End")
        return text or ""

    def wait_dialog(self, why: str) -> str:
        title = dialog_title(self.model.dialog)
        pattern = "^VPagly$" if title == "VPagly" else "^All notes$"
        found = poll(time.monotonic() + UI_DEADLINE, lambda: self.desk.visible(pattern))
        if not found:
            self.fail(f"no dialog '{title}' appeared after {why}")
        self.wait_standing_still(found[0])
        return found[0]

    def wait_standing_still(self, window: str) -> None:
        """A window just mapped may still be being placed by the window manager: a click sent
        then lands beside it, a fault of the test. Waits until its place stays the same."""
        last: list[list[str]] = [[]]

        def still() -> bool:
            info = self.desk.run(["xwininfo", "-id", window])
            place = re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", info)
            same = bool(place) and place == last[0]
            last[0] = place
            return same

        poll(time.monotonic() + UI_DEADLINE, still, 0.1)

    def dialog_gone(self, window: str, why: str) -> None:
        """The dialog window closes (another dialog may follow it at once)."""
        gone = lambda: window not in self.desk.visible("^VPagly$|^All notes$")  # noqa: E731
        if not poll(time.monotonic() + UI_DEADLINE, gone):
            self.fail(f"the dialog stayed open after {why}")

    def active_dialog(self) -> str:
        return self.wait_dialog("the last step")

    def random_text(self, low: int, high: int) -> str:
        return "".join(self.rng.choice(TYPED) for _ in range(self.rng.randint(low, high)))

    def write_outside(self, data: bytes, how: str) -> None:
        if how == "in place":
            with open(self.notes_path, "r+b" if os.path.exists(self.notes_path) else "wb") as file:
                file.truncate(0)
                file.write(data)
        else:
            temporary = self.notes_path + ".other-program"
            with open(temporary, "wb") as file:
                file.write(data)
            os.replace(temporary, self.notes_path)

    # --- the actions: the main window ----------------------------------------------------------

    def act_type(self) -> None:
        self.focus_main()
        self.caret_known()
        text = self.random_text(1, 8)
        self.note(f"type {text!r}")
        started = time.monotonic()
        self.desk.type(text)
        changed = []
        for char in text:
            changed.append(self.model.type_char(char))
            # The autosave may catch the typing half way: every step is a state it may save.
            self.record_history()
        if any(changed):
            self.changed(started)

    def act_edit_key(self) -> None:
        self.focus_main()
        self.caret_known()
        key = self.rng.choice(["Return", "KP_Enter", "BackSpace", "BackSpace", "Delete"])
        self.note(f"key {key}")
        started = time.monotonic()
        self.desk.key(key)
        if key in ("Return", "KP_Enter"):
            changed = self.model.type_char("\n")
        elif key == "BackSpace":
            changed = self.model.backspace()
        else:
            changed = self.model.delete()
        if changed:
            self.changed(started)

    def act_caret_key(self) -> None:
        self.focus_main()
        self.caret_known()
        key = self.rng.choice(["Left", "Right", "shift+Left", "shift+Right", "ctrl+Home",
                               "ctrl+End", "Up", "Down", "Home", "End", "Prior", "Next"])
        self.note(f"key {key}")
        self.desk.key(key)
        self.model.move(key)

    def act_tab(self) -> None:
        self.focus_main()
        backwards = self.rng.random() < 0.4
        self.note("key " + ("shift+Tab" if backwards else "Tab"))
        self.desk.key("shift+Tab" if backwards else "Tab")
        self.model.tab(backwards)

    def act_key_on_button(self) -> None:
        self.focus_main()
        key = self.rng.choice(["Return", "KP_Enter", "space", "x", "Q", "7"])
        name = self.model.focus
        self.note(f"key {key} on the focused button {name}")
        started = time.monotonic()
        self.desk.key(key)
        if key not in ("Return", "KP_Enter", "space"):
            return
        if name == "date":
            self.date_line_added(started)
        elif name == "label":
            self.model.command("label")
        else:
            self.after_command(name, started)

    def act_click_button(self) -> None:
        self.focus_main()
        name = self.rng.choice(["<", ">", "N", "D", "P", "C", "F", "FN", "All", "Q"] * 3 + ["Q"])
        button = self.rng.choice([1] * 8 + [2, 3])
        self.note(f"click {name} with button {button}")
        started = time.monotonic()
        self.desk.click(self.win, *BUTTON_AT[name], button)
        if button == 1:
            self.after_command(name, started)
        else:
            self.model.focus = name  # any press gives a button the focus; only the left clicks

    def act_double_click_button(self) -> None:
        self.focus_main()
        name = self.rng.choice(["<", ">", "N", "P"])
        self.note(f"double-click {name}")
        started = time.monotonic()
        self.desk.click(self.win, *BUTTON_AT[name], 1, repeat=2)
        changed = [self.model.command(name)]
        # The autosave may come between the two clicks: the state after one is one it may save.
        self.record_history()
        changed.append(self.model.command(name))
        if any(changed):
            self.changed(started)

    def after_command(self, name: str, started: float) -> None:
        """What a click on button name (just sent) must do."""
        copied = all_notes_text(self.model.notes)
        stored = self.clipboard_if_stored()
        if self.model.command(name):
            self.changed(started)
        if self.model.dialog:
            self.wait_dialog(f"a click on {name}")
        if name == "C":
            if self.model.editor_changed:
                self.expect_clipboard_but_current(copied)
            else:
                self.expect_clipboard({copied, stored})

    def clipboard_if_stored(self) -> str:
        """Copy-all takes the notes as last stored. The autosave stores the editor too, so
        around its time either text is right: the clipboard cannot be predicted exactly there."""
        notes = list(self.model.notes)
        autosave_may_have_run = time.monotonic() > self.last_change[0] + AUTOSAVE_DELAY - 0.3
        if self.model.editor_changed and autosave_may_have_run:
            notes[self.model.current] = Note(self.model.editor, self.model.priority)
        return all_notes_text(notes)

    def expect_clipboard_but_current(self, copied: str) -> None:
        """An autosave since the last store may have stored the shown note as it was at any
        moment of the typing: every other note must be exact."""
        separator = "\r\n" + SEPARATOR + "\r\n"
        wanted = copied.split(separator)
        current = self.model.current

        def matches() -> bool:
            got = (self.desk.clipboard() or "").split(separator)
            return len(got) == len(wanted) and all(
                g == w for i, (g, w) in enumerate(zip(got, wanted)) if i != current)

        if not poll(time.monotonic() + 3, matches):
            self.fail("C put something else on the clipboard", copied, self.desk.clipboard())

    def expect_clipboard(self, candidates: set[str]) -> None:
        got = poll(time.monotonic() + 3, lambda: self.desk.clipboard() in candidates)
        if not got:
            self.fail("C put something else on the clipboard", sorted(candidates)[0],
                      self.desk.clipboard())

    def act_click_label(self) -> None:
        self.focus_main()
        button = self.rng.choice([1, 1, 1, 2, 3])
        self.note(f"click the counter with button {button}")
        self.desk.click(self.win, *LABEL_AT, button)
        if button == 1:
            self.model.command("label")

    def act_click_date(self) -> None:
        self.focus_main()
        button = self.rng.choice([1, 1, 1, 2, 3])
        self.note(f"click the date panel with button {button}")
        started = time.monotonic()
        self.desk.click(self.win, *DATE_AT, button)
        if button == 1:
            self.date_line_added(started)

    def date_line_added(self, started: float) -> None:
        """The date panel was clicked: a line with the stamp must end the editor's text."""
        before = self.model.editor
        self.changed(started)
        # The stamp's text is learnt from the editor: Tab back to it (the caret stays), read.
        while self.model.focus != "memo":
            self.desk.key("Tab")
            self.model.tab(False)
        text = self.read_editor()
        addition = text[len(before):]
        if before == "" or before.endswith("\n"):
            stamp, shape_ok = addition[:-1], addition.endswith("\n")
        else:
            stamp, shape_ok = addition[1:], addition.startswith("\n")
        if not text.startswith(before) or not shape_ok or not STAMP_SHAPE.match(stamp):
            self.fail("the date panel did not add a date line at the end", before + "\n<stamp>",
                      text)
        self.model.add_date_line(stamp)
        self.model.move("ctrl+End")
        self.note(f"  the stamp reads {stamp!r}")

    def act_click_memo(self) -> None:
        self.focus_main()
        button = self.rng.choice([1, 1, 1, 2, 3])
        x, y = self.rng.randint(4, 310), self.rng.randint(4, 140)
        if button == 2:
            self.paste_primary(x, y)
            return
        self.note(f"click the editor at {x},{y} with button {button}")
        self.desk.click(self.win, x, y, button)
        self.model.focus = "memo"
        if button == 1:
            self.model.forget_caret()
        else:
            self.close_context_menu()

    def close_context_menu(self) -> None:
        """Escape once the editor's context menu is up, and on only once it is gone: keys
        typed while it is open would choose its items."""
        windows = lambda: len(self.desk.xdo("search", "--onlyvisible", "--class",  # noqa: E731
                                            "vpagly").split())
        shown = windows()
        if not poll(time.monotonic() + 3, lambda: windows() > 1):
            self.note("  no context menu came")
            return
        self.desk.key("Escape")
        if not poll(time.monotonic() + UI_DEADLINE, lambda: windows() < shown or windows() == 1):
            self.fail("Escape did not close the editor's context menu")
        self.note("  Escape closed the context menu")

    def paste_primary(self, x: int, y: int) -> None:
        """The middle button pastes the selection at the pointer: where that lands depends on
        the layout, so the editor is read back and must be the old text with the paste in it."""
        pasted = self.random_text(1, 6) + self.rng.choice(["", "\n", "\t"]) + self.random_text(0, 3)
        self.note(f"middle-click the editor at {x},{y} pasting {pasted!r}")
        self.desk.set_selection(pasted, "primary")
        before = self.model.editor
        started = time.monotonic()
        self.desk.click(self.win, x, y, 2)
        self.model.focus = "memo"
        accepted = filter_input(pasted)
        text = self.read_editor()
        if not any(text == before[:i] + accepted + before[i:] for i in range(len(before) + 1)):
            self.fail("a middle-click paste did not insert the filtered selection",
                      f"{before!r} with {accepted!r} inserted", text)
        self.model.editor = text
        self.model.editor_changed = True
        self.model.move("ctrl+End")
        self.changed(started)

    def act_probe(self) -> None:
        self.focus_main()
        self.note("read the editor (Ctrl+A Ctrl+C)")
        text = self.read_editor()
        if text != self.model.editor:
            self.fail("the editor does not show the expected text", self.model.editor, text)
        self.model.move("ctrl+End")

    def act_close(self) -> None:
        self.focus_main()
        self.note("close the window (Alt+F4)")
        self.desk.key("alt+F4")
        if self.obstructed:
            self.save_failed()
            self.model.dialog = Dialog("info", "failed save", after_ok="hide")
            self.wait_dialog("a close that cannot save")
            return
        expected = self.model.save()
        if self.outside_version is not None:
            self.model.dialog = Dialog("info", "conflict copy", after_ok="hide")
            self.wait_dialog("a close after another program's change")
        else:
            self.expect_hidden()
        self.expect_file(expected, "a close")
        self.expect_conflict_copy("a close")

    def expect_hidden(self) -> None:
        self.model.close_window()
        if not poll(time.monotonic() + UI_DEADLINE, lambda: not self.desk.main_window()):
            self.fail("the window did not hide on a close")
        if not poll(time.monotonic() + UI_DEADLINE, self.desk.tray_icon):
            self.fail("no tray icon while the window is hidden")

    def act_pause(self) -> None:
        until = self.last_change[1] + AUTOSAVE_DELAY + SETTLE_MARGIN if self.model.unsaved else 0
        length = max(until - time.monotonic(), self.rng.uniform(0.2, 1.0))
        self.note(f"pause {length:.1f} s")
        time.sleep(length)

    # --- the actions: dialogs ------------------------------------------------------------------

    def act_answer_confirm(self) -> None:
        dialog = self.active_dialog()
        yes = self.rng.random() < 0.5
        keys = self.rng.choice([["Return"], ["space"], ["alt+y"]] if yes else
                               [["Escape"], ["alt+n"], ["Tab", "Return"], ["alt+F4"]])
        kind = self.model.dialog.kind
        self.note(f"answer {kind} with {'+'.join(keys)} ({'Yes' if yes else 'No'})")
        self.desk.activate(dialog)
        started = time.monotonic()
        self.desk.key(*keys)
        self.dialog_gone(dialog, f"answering {kind}")
        if self.model.confirm(yes):
            self.changed(started)
        if kind == "confirm-quit" and yes:
            self.quit_confirmed()

    def quit_confirmed(self) -> None:
        if self.obstructed:
            # A quit whose save fails says so and stays open: nothing typed is thrown away.
            self.save_failed()
            self.model.dialog = Dialog("info", "failed save")
            self.wait_dialog("a quit that cannot save")
            return
        expected = self.model.save()
        self.expect_exit(0, "Q answered Yes")
        self.expect_file(expected, "a quit")
        self.expect_conflict_copy("a quit")
        self.start_program()

    def act_answer_info(self) -> None:
        dialog = self.active_dialog()
        keys = self.rng.choice([["Return"], ["space"], ["Escape"], ["alt+F4"]])
        self.note(f"answer the message ({self.model.dialog.why}) with {'+'.join(keys)}")
        self.desk.activate(dialog)
        self.desk.key(*keys)
        self.dialog_gone(dialog, "answering a message")
        hiding = self.model.dialog.after_ok == "hide"
        self.model.info_closed()
        if hiding:
            self.model.shown = True
            self.expect_hidden()

    def act_answer_find(self) -> None:
        dialog = self.active_dialog()
        text = self.find_text()
        ok = self.rng.random() < 0.75
        keys = self.rng.choice([["Return"], ["KP_Enter"]] if ok else [["Escape"], ["alt+F4"]])
        self.note(f"find {text!r}, then {'+'.join(keys)} ({'OK' if ok else 'Cancel'})")
        self.desk.activate(dialog)
        if text:
            self.desk.type(text)
        self.desk.key(*keys)
        self.dialog_gone(dialog, "answering the find box")
        self.model.find_answered(text if ok else None)
        if self.model.dialog:
            self.wait_dialog("a find without a hit")

    def find_text(self) -> str:
        choice = self.rng.random()
        if choice < 0.15:
            return ""
        if choice < 0.7:
            note = self.rng.choice(self.model.notes).text.replace("\n", " ")
            start = self.rng.randint(0, max(0, len(note) - 1))
            piece = note[start:start + self.rng.randint(1, 4)].strip() or "e"
            return "".join(c.swapcase() if c.isascii() and self.rng.random() < 0.3 else c
                           for c in piece)
        return self.random_text(1, 5).strip() or "zq"

    def act_answer_all(self) -> None:
        dialog = self.active_dialog()
        rows = min(self.model.dialog.rows, ALL_ROWS_VISIBLE)
        choices = ["pick", "pick", "pick", "Escape", "alt+F4", "other button"]
        if rows < ALL_ROWS_VISIBLE - 1 and self.model.dialog.selected is None:
            choices.append("empty")
        how = self.rng.choice(choices)
        row = self.rng.randrange(rows)
        x, y = self.rng.randint(ALL_ROW_LEFT, ALL_ROW_RIGHT), ALL_ROW_TOP + ALL_ROW_HEIGHT * row + 8
        self.desk.activate(dialog)
        if how in ("Escape", "alt+F4"):
            self.note(f"close the list with {how}")
            self.desk.key(how)
            self.dialog_gone(dialog, f"{how} in the list")
            self.model.all_closed(None)
        elif how == "pick":
            self.note(f"double-click row {row + 1} of the list at {x},{y}")
            self.desk.click(dialog, x, y, 1, repeat=2)
            self.dialog_gone(dialog, "a double-click on a row")
            self.model.all_closed(row)
        elif how == "empty":
            y = ALL_ROW_TOP + ALL_ROW_HEIGHT * rows + 8
            self.note(f"double-click the list below its last row, at y {y}")
            self.desk.click(dialog, x, y, 1, repeat=2)
        else:
            button = self.rng.choice([2, 3])
            self.note(f"double-click row {row + 1} of the list at {x},{y} with button {button}")
            self.desk.click(dialog, x, y, button, repeat=2)
            if button == 3:
                time.sleep(0.2)
            self.model.dialog.selected = row  # a press of any button selects; only the left picks

    # --- the actions: the tray, a second start ------------------------------------------------

    def act_tray(self) -> None:
        icon = poll(time.monotonic() + UI_DEADLINE, self.desk.tray_icon)
        if not icon:
            self.fail("no tray icon while the window is hidden")
        button, repeat = self.rng.choice([(1, 1), (1, 1), (3, 1), (2, 1), (1, 2), (3, 2)])
        self.note(f"click the tray icon with button {button}" + (" twice" if repeat == 2 else ""))
        self.desk.click(icon, 4, 4, button, repeat)
        if button == 2:
            time.sleep(0.5)  # the middle button does nothing: the window stays hidden
            return
        if (button, repeat) == (3, 2):
            # The second press lands on the task bar where the icon was, whose menu it opens.
            time.sleep(0.3)
            self.desk.key("Escape")
        self.model.show_window()
        self.wait_shown()

    def act_second_start(self) -> None:
        self.note("start the program a second time on the same file")
        try:
            status = subprocess.run([self.desk.vpagly, self.notes_path], env=self.desk.env,
                                    capture_output=True, timeout=20).returncode
        except subprocess.TimeoutExpired:
            self.fail("a second start did not end within 20 s")
        if status != 0:
            self.fail(f"a second start ended with status {status}")
        self.model.show_window()
        self.wait_shown()

    # --- the actions: stops ---------------------------------------------------------------------

    def act_sigterm(self) -> None:
        self.note("SIGTERM")
        before = self.emergency_files()
        expected = self.model.bytes_if_saved_now()
        self.desk.app.send_signal(signal.SIGTERM)
        if self.obstructed:
            self.failed_last_save(expected, before, "SIGTERM")
        else:
            self.model.save()
            self.expect_exit(0, "SIGTERM")
            self.expect_file(expected, "SIGTERM")
            self.expect_conflict_copy("SIGTERM")
        self.start_program()

    def failed_last_save(self, expected: bytes, before: set[str], why: str) -> None:
        # Where a person may be there to read it, the program may say the save failed.
        deadline = time.monotonic() + 15
        while self.desk.app.poll() is None and time.monotonic() < deadline:
            if self.desk.visible("^VPagly$"):
                self.note("  the failure message came; answered with Return")
                self.desk.activate(self.desk.visible("^VPagly$")[0])
                self.desk.key("Return")
            time.sleep(0.2)
        self.expect_exit(1, f"{why} with a failing save")
        self.expect_emergency_copy(expected, before, why)

    def emergency_files(self) -> set[str]:
        folder = os.path.join(self.work, "state", "vpagly")
        return set(os.listdir(folder)) if os.path.isdir(folder) else set()

    def act_sigkill(self) -> None:
        self.note("SIGKILL")
        killed = time.monotonic()
        self.desk.app.kill()
        self.desk.app.wait()
        self.model.running = False
        if not self.obstructed:
            self.expect_little_lost(killed)
        self.start_program()

    def expect_little_lost(self, killed: float) -> None:
        """The file holds every change made more than KILL_LOSS_WINDOW before the kill."""
        actual = read_bytes(self.notes_path)
        required = max((i for i, (t, _, _) in enumerate(self.history)
                        if t <= killed - KILL_LOSS_WINDOW), default=0)
        if any(data == actual for _, _, data in self.history[required:]):
            return
        older = [(t, step) for t, step, data in self.history[:required] if data == actual]
        what = (f"the state after step {older[-1][1]}, "
                f"{killed - older[-1][0]:.1f} s before the kill"
                if older else "no state the model went through")
        self.fail(f"SIGKILL lost changes older than {KILL_LOSS_WINDOW} s: the file holds {what}; "
                  f"the changes of step {self.history[required][1]} on are missing",
                  self.history[required][2], actual)

    def act_x_dies(self) -> None:
        self.note("the X server dies")
        before = self.emergency_files()
        expected = self.model.bytes_if_saved_now()
        self.desk.xvfb.kill()
        self.expect_exit(1 if self.obstructed else 0, "the X server's death")
        if self.obstructed:
            self.expect_emergency_copy(expected, before, "the X server's death")
        else:
            self.model.save()
            self.expect_file(expected, "the X server's death")
            self.expect_conflict_copy("the X server's death")
        self.desk.kill_x()
        self.desk.start_x()
        self.start_program()

    # --- the actions: other programs and the file system ---------------------------------------

    def act_outside_clean(self) -> None:
        """Another program rewrites the file while nothing is unsaved: the program takes it in."""
        self.settle(wait=True)
        data = self.random_notes()
        how = self.rng.choice(["in place", "by rename"])
        self.note(f"another program rewrites the note file {how}, nothing unsaved")
        self.write_outside(data, how)
        self.model.reload(data)
        if not self.model.shown:
            time.sleep(WATCH_SETTLE)  # a hidden window shows nothing that tells of the reload
            return
        seen = poll(time.monotonic() + UI_DEADLINE,
                    lambda: self.read_editor() == self.model.editor, 0.3)
        if not seen:
            self.fail("another program's version was not taken in", self.model.editor,
                      self.read_editor())
        self.model.move("ctrl+End")

    def act_outside_dirty(self) -> None:
        """Another program rewrites the file while something is unsaved: the next save keeps
        that version as a conflict copy and tells so (a close or the autosave) or logs it."""
        self.settle(wait=True)
        self.act_type()
        data = self.random_notes()
        how = self.rng.choice(["in place", "by rename"])
        self.note(f"another program rewrites the note file {how} while unsaved")
        self.write_outside(data, how)
        self.outside_version = data
        self.record_history()
        then = self.rng.choice(["autosave", "autosave", "close", "SIGTERM", "X dies"])
        if then == "close":
            self.act_close()
        elif then == "SIGTERM":
            self.act_sigterm()
        elif then == "X dies":
            self.act_x_dies()
        else:
            self.note("  wait for the autosave and its message")
            expected = self.model.bytes_if_saved_now()
            self.model.dialog = Dialog("info", "conflict copy")
            deadline = self.last_change[1] + AUTOSAVE_DELAY + SAVE_DEADLINE
            if not poll(deadline, lambda: self.desk.visible("^VPagly$")):
                self.fail("the autosave after another program's change told of no conflict copy")
            self.model.save()
            self.expect_file(expected, "the autosave after another program's change")
            self.expect_conflict_copy("the autosave")

    def act_delete_file(self) -> None:
        self.settle(wait=True)
        if self.rng.random() < 0.5:
            self.note("another program deletes the note file")
            if os.path.exists(self.notes_path):
                os.remove(self.notes_path)
        else:
            self.kept += 1
            away = os.path.join(self.work, f"renamed-{self.kept}.dat")
            self.note(f"another program renames the note file to {os.path.basename(away)}")
            if os.path.exists(self.notes_path):
                os.rename(self.notes_path, away)
                self.moved_away[away] = read_bytes(away)
        self.model.disk = None
        time.sleep(WATCH_SETTLE)  # the program looks, and keeps its notes: nothing to see

    def act_obstruct(self) -> None:
        """A folder takes the note file's place: no save can work, not even as root."""
        self.settle(wait=True)
        self.note("a folder takes the note file's place: saves fail")
        if os.path.exists(self.notes_path):
            self.kept += 1
            os.rename(self.notes_path, os.path.join(self.work, f"before-folder-{self.kept}.dat"))
        os.mkdir(self.notes_path)
        self.obstructed = True
        self.model.disk = None

    def act_unblock(self) -> None:
        self.note("the folder in the note file's place goes")
        os.rmdir(self.notes_path)
        self.obstructed = False
        if not self.retrying:
            return
        # A failed save is tried again by itself, without another change; it writes the notes
        # even with nothing unsaved, since the note file is missing.
        expected = self.model.bytes_if_saved_now()
        self.expect_file(expected, "the retried save", RETRY_DEADLINE)
        self.model.save()
        self.retrying = self.failure_told = False
        self.note("  the retried save wrote the notes")

    def failure_message_due(self) -> None:
        """With saves failing, the first autosave after a change says so, once."""
        if not (self.obstructed and self.model.running and self.model.unsaved
                and not self.failure_told and self.model.dialog is None):
            return
        deadline = self.last_change[1] + AUTOSAVE_DELAY + SAVE_DEADLINE
        if not poll(deadline, lambda: self.desk.visible("^VPagly$")):
            self.fail("a failing autosave did not say so")
        self.note("  the failing autosave says so")
        self.save_failed()
        self.model.dialog = Dialog("info", "failed save")

    def save_failed(self) -> None:
        self.model.failed_save()
        self.failure_told = True
        self.retrying = True

    # --- the table -------------------------------------------------------------------------------

    def action_table(self) -> list[Action]:
        m = lambda: self.model  # noqa: E731
        running = lambda: m().running  # noqa: E731
        main = self.main_ready
        memo = self.memo_ready
        on_button = lambda: main() and m().focus != "memo"  # noqa: E731
        dialog = lambda kind: lambda: running() and m().dialog is not None and (  # noqa: E731
            m().dialog.kind == kind)
        hidden = lambda: running() and not m().shown  # noqa: E731
        quiet = lambda: running() and m().dialog is None and not self.obstructed  # noqa: E731
        return [
            Action("type", 16, memo, self.act_type),
            Action("edit key", 7, memo, self.act_edit_key),
            Action("caret key", 6, memo, self.act_caret_key),
            Action("tab", 3, main, self.act_tab),
            Action("key on button", 4, on_button, self.act_key_on_button),
            Action("click button", 18, main, self.act_click_button),
            Action("double-click button", 2, main, self.act_double_click_button),
            Action("click counter", 3, main, self.act_click_label),
            Action("click date", 3, main, self.act_click_date),
            Action("click editor", 4, main, self.act_click_memo),
            Action("read editor", 3, memo, self.act_probe),
            Action("close", 3, main, self.act_close),
            Action("pause", 2, running, self.act_pause),
            Action("answer confirm", 10, lambda: dialog("confirm-delete")() or dialog(
                "confirm-quit")(), self.act_answer_confirm),
            Action("answer info", 10, dialog("info"), self.act_answer_info),
            Action("answer find", 10, dialog("input-find"), self.act_answer_find),
            Action("answer all", 10, dialog("all"), self.act_answer_all),
            Action("tray", 10, hidden, self.act_tray),
            Action("second start", 0.8, running, self.act_second_start),
            Action("SIGTERM", 0.6, running, self.act_sigterm),
            Action("SIGKILL", 0.6, running, self.act_sigkill),
            Action("X dies", 0.4, running, self.act_x_dies),
            Action("outside clean", 0.8, quiet, self.act_outside_clean),
            Action("outside dirty", 0.8, lambda: quiet() and memo(), self.act_outside_dirty),
            Action("delete file", 0.5, quiet, self.act_delete_file),
            Action("obstruct", 0.3, lambda: quiet() and main(), self.act_obstruct),
            Action("unblock", 2.5, lambda: self.obstructed and m().dialog is None,
                   self.act_unblock),
        ]

    # --- the run ---------------------------------------------------------------------------------

    def run(self) -> int:
        print(f"tst_monkey: seed {self.seed}, {self.minutes} minutes, work in {self.work}",
              flush=True)
        self.desk.start_x()
        self.start_program()
        end = time.monotonic() + self.minutes * 60
        while time.monotonic() < end:
            self.step += 1
            try:
                self.one_step()
            except Mismatch as mismatch:
                self.report(mismatch)
                if not self.keep_going:
                    break
                self.recover()
        try:
            self.expect_moved_files_untouched()
        except Mismatch as mismatch:
            self.report(mismatch)
        self.desk.kill_app()
        self.desk.kill_x()
        print(f"tst_monkey: {self.step} steps, {len(self.faults)} fault(s), seed {self.seed}",
              flush=True)
        if self.faults:
            for fault in self.faults:
                print("  " + fault, flush=True)
            return 1
        shutil.rmtree(self.work, ignore_errors=True)
        return 0

    def one_step(self) -> None:
        self.expect_alive()
        self.settle(wait=False)
        self.expect_screen()
        candidates = [action for action in self.actions if action.when()]
        action = self.rng.choices(candidates, [a.weight for a in candidates])[0]
        action.run()
        self.expect_alive()
        self.failure_message_due()
        self.record_history()


def copy_of_program(vpagly: str, work: str) -> str:
    """The run drives one build from start to end: its own copy, which a rebuild during the run
    leaves alone."""
    copy = os.path.join(work, "vpagly")
    shutil.copy2(vpagly, copy)
    return copy


def dialog_title(dialog: Dialog) -> str:
    return "All notes" if dialog.kind == "all" else "VPagly"


def short_diff(expected, actual) -> list[str]:
    def lines(value) -> list[str]:
        if value is None:
            return ["(no file)"]
        if isinstance(value, bytes):
            return [repr(line) for line in value.split(b"\r\n")]
        return [repr(line) for line in str(value).split("\n")]

    diff = list(difflib.unified_diff(lines(expected), lines(actual), lineterm="", n=1))[2:]
    return ["  " + line for line in diff[:24]] + (["  ..."] if len(diff) > 24 else [])


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("vpagly", help="the program to drive, e.g. build/vpagly")
    parser.add_argument("--minutes", type=float, default=3.0, help="how long to run")
    parser.add_argument("--seed", type=int, default=None, help="replay the run of this seed")
    parser.add_argument("--keep-going", action="store_true",
                        help="after a fault start afresh and go on, to find more in one run")
    parser.add_argument("--verbose", action="store_true", help="print every action as it runs")
    args = parser.parse_args()
    # A stop from outside (CTest's time-out among them) still ends what the monkey started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 10**9)
    monkey = Monkey(os.path.abspath(args.vpagly), seed, args.minutes, args.keep_going,
                    args.verbose)
    try:
        return monkey.run()
    finally:
        monkey.desk.kill_app()
        monkey.desk.kill_x()


if __name__ == "__main__":
    sys.exit(main())

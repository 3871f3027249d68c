"""The real program as a screen reader meets it, through AT-SPI with pyatspi, as Orca does.

Shared by the end-to-end tests that read the program's accessible tree. The test's shell script
starts the X server, the window manager, a session bus and the accessibility bus (lib.sh:
start_accessibility_bus), and exports DISPLAY and DBUS_SESSION_BUS_ADDRESS.
"""

from __future__ import annotations

import os
import subprocess
import sys
import time
from typing import Callable, Iterator

import pyatspi

DEADLINE = 10.0  # for a window, a dialog or a change to appear


class Failure(Exception):
    pass


def log(message: str) -> None:
    print(message, file=sys.stderr, flush=True)


def poll(probe: Callable[[], object], what: str, timeout: float = DEADLINE):
    """probe() until it answers something true; fails with `what` when the time is up."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            answer = probe()
        except (RuntimeError, Failure, NotImplementedError):
            answer = None  # an object that went away while it was read
        if answer:
            return answer
        if time.monotonic() >= deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def expect(condition: bool, message: str) -> None:
    if not condition:
        raise Failure(message)


# --- the accessible tree -------------------------------------------------------------------------


def children(node) -> Iterator:
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(node) -> Iterator:
    for child in children(node):
        yield child
        yield from descendants(child)


def action_names(node) -> list[str]:
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def do_action(node, name: str) -> None:
    names = action_names(node)
    expect(name in names, f"{node.getRoleName()} {node.name!r} offers {names}, not {name}")
    expect(node.queryAction().doAction(names.index(name)), f"{name} on {node.name!r} failed")


def describe(node, depth: int = 0) -> Iterator[str]:
    yield "  " * depth + f"[{node.getRoleName()}] {node.name!r} {action_names(node)}"
    for child in children(node):
        yield from describe(child, depth + 1)


def has_state(node, state) -> bool:
    return node.getState().contains(state)


# --- the program ---------------------------------------------------------------------------------


class Application:
    """A running program, found on the accessibility bus by its process id, its main window
    active."""

    def __init__(self, pid: int):
        self.pid = pid
        self.app = poll(self._find_app, "the program on the accessibility bus")
        self.window_id = poll(self._window_id, "the main window on the X server")
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window_id],
                       check=False, capture_output=True)
        poll(lambda: has_state(self.window(), pyatspi.STATE_ACTIVE), "the main window active")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.get_process_id() == self.pid and app.childCount > 0:
                return app
        return None

    def _window_id(self) -> str:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^VPagly - "],
                               capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else ""

    def windows(self) -> list:
        # Each look starts afresh: names and children change under the commands.
        self.app.clear_cache()
        return list(children(self.app))

    def window(self):
        """The main window: whatever is not a dialog."""
        mains = [w for w in self.windows() if w.getRoleName() not in ("dialog", "alert")]
        expect(len(mains) == 1, f"{len(mains)} main windows in the program")
        return mains[0]

    def control(self, name: str, role: str = "push button"):
        for node in descendants(self.window()):
            if node.getRoleName() == role and node.name == name:
                return node
        raise Failure(f"no {role} named {name!r} in the main window; the window holds\n"
                      + "\n".join(describe(self.window())))

    def editor(self):
        return self.window().getChildAtIndex(0)

    def editor_text(self) -> str:
        return self.editor().queryText().getText(0, -1)

    def counter(self) -> str:
        return self.window().getChildAtIndex(2).name

    def focused(self):
        """The innermost focused object, as a screen reader speaks it: in a list the row's cell
        rather than the list, in the editor the editor rather than its inner viewport."""
        focused = None
        for window in self.windows():
            for node in descendants(window):
                if has_state(node, pyatspi.STATE_FOCUSED) and node.getRoleName() != "filler":
                    focused = node
        return focused

    def focus_name(self) -> str:
        node = self.focused()
        return node.name if node is not None else "<nothing>"

    def expect_focus(self, name: str) -> None:
        try:
            poll(lambda: self.focus_name() == name, f"the focus on {name!r}")
        except Failure:
            raise Failure(f"the focus is on {self.focus_name()!r}, not {name!r}")

    def dialog(self, role: str, name: str):
        """The open dialog of that role and caption, waited for until it takes the keys."""

        def find():
            for window in self.windows():
                if (window.getRoleName() == role and window.name == name
                        and has_state(window, pyatspi.STATE_ACTIVE)):
                    return window
            return None

        return poll(find, f"an active {role} named {name!r}")

    def no_dialog(self) -> None:
        poll(lambda: not any(window.getRoleName() in ("dialog", "alert")
                             for window in self.windows()), "the dialog to close")


class Program(Application):
    """One run of the program on a note file, started here with accessibility on."""

    def __init__(self, vpagly: str, notes: str, work: str, name: str):
        self.notes = notes
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.output = open(os.path.join(work, f"{name}.log"), "wb")
        self.process = subprocess.Popen([vpagly, notes], env=environment, stdout=self.output,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        try:
            super().__init__(self.process.pid)
        except Failure:
            self.stop()
            raise

    def wait_for_end(self) -> int:
        try:
            return self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def stop(self) -> None:
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()


# --- the message boxes ---------------------------------------------------------------------------


def control_in(box, name: str):
    for node in descendants(box):
        if node.getRoleName() == "push button" and node.name == name:
            return node
    raise Failure(f"no button {name!r} in {box.name!r}")


def read_message(program: Application, role: str, text: str):
    """The open message box of the program, which must read `text`."""
    box = program.dialog(role, "VPagly")
    labels = [node.name for node in descendants(box) if node.getRoleName() == "label"]
    expect(text in labels, f"the message box reads {labels}, not {text!r}")
    return box


def answer(program: Application, role: str, text: str, button: str) -> None:
    """Reads a message box's text and presses one of its buttons through AT-SPI."""
    do_action(control_in(read_message(program, role, text), button), "Press")
    program.no_dialog()


def press(program: Application, name: str) -> None:
    do_action(program.control(name), "Press")

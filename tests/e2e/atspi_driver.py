# Drives the real program through its accessibility tree, as a person would: find a control by its
# role and visible name, press it, type into it, and wait for windows to come and go.
import os
import subprocess
import sys
import time

import pyatspi

DEFAULT_TIMEOUT = 30


def clean(name):
    return (name or "").replace("&", "").strip()


def _walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from _walk(child, depth + 1)


class Program:
    """The program under test, started in a fresh environment."""

    def __init__(self, argv, env):
        self.env = dict(os.environ)
        self.env.update(env)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        self.env.pop("QT_QPA_PLATFORM", None)   # a real window under the X server
        self.proc = subprocess.Popen(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.name = os.path.basename(argv[0])

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == self.name:
                return a
        return None

    def find(self, role, name=None, contains=None, timeout=DEFAULT_TIMEOUT, within=None):
        """The first showing node of `role` whose cleaned name is `name` (or contains `contains`)."""
        end = time.time() + timeout
        while time.time() < end:
            if self.proc.poll() is not None:
                raise AssertionError("the program ended (exit %s) while waiting for %s %r" % (self.proc.returncode, role, name or contains))
            root = within or self.app()
            if root is not None:
                for n in _walk(root):
                    try:
                        if n.getRoleName() != role:
                            continue
                        label = clean(n.name)
                        if name is not None and label != name:
                            continue
                        if contains is not None and contains not in label:
                            continue
                        state = n.getState()
                        if not state.contains(pyatspi.STATE_SHOWING):
                            continue
                        # Panels out of view stay "showing" but are disabled: take only what a
                        # person could use.
                        if role == "push button" and not state.contains(pyatspi.STATE_SENSITIVE):
                            continue
                        return n
                    except Exception:
                        continue
            time.sleep(0.2)
        raise AssertionError("no %s named %r (contains %r) appeared; the tree is:\n%s" % (role, name, contains, self.dump()))

    def find_text(self, text, timeout=DEFAULT_TIMEOUT):
        """A label or other node whose name or text holds `text` (a message box's text)."""
        end = time.time() + timeout
        while time.time() < end:
            root = self.app()
            if root is not None:
                for n in _walk(root):
                    try:
                        if text in clean(n.name):
                            return n
                        if n.getRoleName() == "label":
                            t = n.queryText().getText(0, -1)
                            if text in t:
                                return n
                    except Exception:
                        continue
            time.sleep(0.2)
        raise AssertionError("no text %r appeared; the tree is:\n%s" % (text, self.dump()))

    def press(self, name, within=None, timeout=DEFAULT_TIMEOUT):
        # A node found a moment ago can be gone when the window rebuilt it: find it again.
        for attempt in range(5):
            button = self.find("push button", name, within=within, timeout=timeout)
            try:
                button.queryAction().doAction(0)
                time.sleep(0.3)
                return
            except Exception:
                time.sleep(0.3)
        raise AssertionError("the button %r could not be pressed" % name)

    def press_any(self, names, within=None, timeout=DEFAULT_TIMEOUT):
        """Presses the first showing button named by any of `names`."""
        end = time.time() + timeout
        while time.time() < end:
            for name in names:
                try:
                    self.press(name, within=within, timeout=0.5)
                    return
                except AssertionError:
                    continue
        raise AssertionError("no button named any of %r; the tree is:\n%s" % (names, self.dump()))

    def choose_menu(self, window, menu, item):
        """Opens a menu of the menu bar and chooses one of its items."""
        m = self.find("menu item", menu, within=window)
        m.queryAction().doAction(0)
        time.sleep(0.5)
        entry = self.find("menu item", item)
        try:
            entry.queryAction().doAction(0)
        except Exception:
            # An item that opens a modal dialog answers only when the dialog closes; the call
            # times out meanwhile, but the item has run.
            pass
        time.sleep(0.3)

    def type_into(self, node, text):
        editable = node.queryEditableText()
        editable.setTextContents(text)
        time.sleep(0.1)

    def field(self, label, within=None):
        """The text box whose accessible name (its label) is `label`."""
        for role in ("text", "password text"):
            try:
                return self.find(role, label, within=within, timeout=3)
            except AssertionError:
                continue
        return self.find("text", label, within=within, timeout=DEFAULT_TIMEOUT)

    def dump(self):
        lines = []
        root = self.app()
        if root is None:
            return "(no application)"
        for n in _walk(root):
            try:
                lines.append("%s %r" % (n.getRoleName(), n.name))
            except Exception:
                pass
        return "\n".join(lines[:300])

    def wait_end(self, timeout=DEFAULT_TIMEOUT):
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise AssertionError("the program did not end")
        return self.proc.returncode

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        out = self.proc.stdout.read().decode(errors="replace") if self.proc.stdout else ""
        return out


def screenshot(path):
    """A picture of the whole X screen, for a person to look at."""
    display = os.environ.get("DISPLAY")
    if not display:
        return
    subprocess.run(["import", "-window", "root", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main_guard(fn):
    try:
        fn()
    except AssertionError as e:
        print("FAILED:", e)
        sys.exit(1)
    print("1 passed, 0 failed")

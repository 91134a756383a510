# Drives the real program through its accessibility tree, as a person would: find a control by its
# role and visible name, press it, type into it, and wait for windows to come and go.
import contextlib
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEFAULT_TIMEOUT = 30
POLL_INTERVAL = 0.05

# Calls into the program wait this long for its answer (ms); the second figure holds while the
# program has only just started.
CALL_TIMEOUT, STARTUP_CALL_TIMEOUT = 10000, 15000
# A menu item that opens a modal window answers only when the window closes: its call is given
# up after this long, the item having run.
MODAL_ITEM_TIMEOUT = 1000
pyatspi.setTimeout(CALL_TIMEOUT, STARTUP_CALL_TIMEOUT)


def clean(name):
    return (name or "").replace("&", "").strip()


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT):
    """Polls `condition` until it gives something true and returns that; fails after `timeout`
    seconds with the text `what()` gives."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError(what())
        time.sleep(POLL_INTERVAL)


def read(node, getter, default=None):
    """`getter(node)`, or `default` when the node went away while it was read: windows rebuild and
    close their controls between two calls, and a walk meets them half gone."""
    try:
        return getter(node)
    except GLib.GError:
        return default


def _walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(read(node, lambda n: n.childCount, 0)):
        child = read(node, lambda n: n.getChildAtIndex(i))
        yield from _walk(child, depth + 1)


def has_state(node, state):
    return read(node, lambda n: n.getState().contains(state), False)


def node_text(node):
    """The text a node shows: its name, or for a label implementing the text interface, its text."""
    name = clean(read(node, lambda n: n.name, ""))
    if name or "Text" not in read(node, lambda n: n.get_interfaces(), []):
        return name
    return read(node, lambda n: n.queryText().getText(0, -1), "")


def matches(node, role, name=None, contains=None, names=None, states=()):
    """Whether a showing node has the role and visible name (whole, contained, or one of `names`), and
    the states; a push button only while enabled: panels out of view stay "showing" but are
    disabled, and a person could not use them."""
    if read(node, lambda n: n.getRoleName()) != role:
        return False
    label = clean(read(node, lambda n: n.name, ""))
    if name is not None and label != name:
        return False
    if contains is not None and contains not in label:
        return False
    if names is not None and label not in names:
        return False
    required = (pyatspi.STATE_SHOWING,) + tuple(states)
    if role == "push button":
        required += (pyatspi.STATE_SENSITIVE,)
    state = read(node, lambda n: n.getState())
    return state is not None and all(state.contains(s) for s in required)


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
        """The program's application node; with two programs of one name running, this one's by its
        process."""
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(read(desktop, lambda d: d.childCount, 0)):
            a = read(desktop, lambda d: d.getChildAtIndex(i))
            if a is None or read(a, lambda n: n.name) != self.name:
                continue
            if read(a, lambda n: n.get_process_id(), self.proc.pid) == self.proc.pid:
                return a
        return None

    def running(self):
        if self.proc.poll() is not None:
            raise AssertionError("the program ended (exit %s)" % self.proc.returncode)
        return True

    def first(self, match, within=None):
        """The first node of the program (or of `within`) that `match` accepts, now; None if none."""
        self.running()
        root = within or self.app()
        return next((n for n in _walk(root) if match(n)), None) if root is not None else None

    def wait(self, match, what, within=None, timeout=DEFAULT_TIMEOUT):
        """Waits for a node that `match` accepts; fails with `what` and the tree."""
        return wait_for(lambda: self.first(match, within), lambda: "%s; the tree is:\n%s" % (what, self.dump()), timeout)

    def find(self, role, name=None, contains=None, timeout=DEFAULT_TIMEOUT, within=None, names=None, states=()):
        """The first showing node of `role` whose cleaned name is `name` (or contains `contains`, or
        is one of `names`) and that has `states`."""
        return self.wait(lambda n: matches(n, role, name, contains, names, states),
                         "no %s named %r (contains %r, one of %r) appeared" % (role, name, contains, names),
                         within, timeout)

    def find_text(self, text, timeout=DEFAULT_TIMEOUT):
        """A label or other node whose name or text holds `text` (a message box's text)."""
        return self.wait(lambda n: text in node_text(n), "no text %r appeared" % text, timeout=timeout)

    def shows_text(self, text):
        """Whether some node of the program shows `text` now."""
        return self.first(lambda n: text in node_text(n)) is not None

    def round_trip(self):
        """Returns once the program's window thread has answered a question asked now, which it
        answers after all it was sent before: where its first window is (never a cached answer)."""
        def answered():
            self.running()
            app = self.app()
            window = read(app, lambda a: a.getChildAtIndex(0)) if app is not None else None
            return window is not None and read(window, lambda w: w.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)) is not None
        wait_for(answered, lambda: "the program answers no question about its windows")

    def press(self, name, within=None, timeout=DEFAULT_TIMEOUT, names=None):
        """Presses the showing, enabled button named `name` (or any of `names`)."""
        # A button found a moment ago can be gone when its window rebuilt it: it is found again.
        for attempt in range(5):
            button = self.find("push button", name, within=within, timeout=timeout, names=names)
            try:
                button.queryAction().doAction(0)
                return
            except GLib.GError:
                if not has_state(button, pyatspi.STATE_DEFUNCT):
                    raise
        raise AssertionError("the button %r kept going away before it could be pressed" % (name or names,))

    def press_any(self, names, within=None, timeout=DEFAULT_TIMEOUT):
        """Presses the first showing button named by any of `names`."""
        self.press(None, within=within, timeout=timeout, names=tuple(names))

    def act_opening_modal(self, node):
        """Runs the node's first action when it opens a modal window, which holds the call's answer
        until the window closes: the call is given up unanswered after a moment, the action having run."""
        pyatspi.setTimeout(MODAL_ITEM_TIMEOUT, MODAL_ITEM_TIMEOUT)
        try:
            node.queryAction().doAction(0)
        except GLib.GError as e:
            if "Did not receive a reply" not in e.message:
                raise
        finally:
            pyatspi.setTimeout(CALL_TIMEOUT, STARTUP_CALL_TIMEOUT)

    def choose_menu(self, window, menu, item):
        """Opens a menu of the menu bar and chooses one of its items; the caller waits for what the
        item brings. An item that opens a modal window answers only when the window closes, so
        its call is given up unanswered after a moment, the item having run."""
        self.find("menu item", menu, within=window).queryAction().doAction(0)
        self.act_opening_modal(self.find("menu item", item))

    def type_into(self, node, text):
        assert node.queryEditableText().setTextContents(text), "the text box took no text"

    def field(self, label, within=None):
        """The text box (plain or password) whose accessible name (its label) is `label`."""
        return self.wait(lambda n: matches(n, "text", label) or matches(n, "password text", label),
                         "no text box named %r appeared" % label, within)

    def dump(self):
        root = self.app()
        if root is None:
            return "(no application)"
        lines = ["%s %r" % (read(n, lambda x: x.getRoleName(), "(gone)"), read(n, lambda x: x.name, "")) for n in _walk(root)]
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


@contextlib.contextmanager
def started(argv, env, output):
    """The program running for a stretch of a script: when the stretch fails, a picture of the
    screen in `output`; at its end, the program stopped and what it printed shown."""
    p = Program(argv, env)
    try:
        yield p
    except AssertionError:
        screenshot(os.path.join(output, "failure.png"))
        raise
    finally:
        out = p.stop()
        if out.strip():
            print(out)


def screenshot(path):
    """A picture of the whole X screen, for a person to look at."""
    display = os.environ.get("DISPLAY")
    if not display:
        return
    subprocess.run(["import", "-window", "root", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def extents(node):
    """(x, y, width, height) of the node on the screen."""
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def screen_pixels(x, y, width, height):
    """The screen's pixels in the rectangle, as rows of (r, g, b)."""
    shot = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                           "-depth", "8", "ppm:-"], capture_output=True)
    assert shot.returncode == 0, "no picture of the screen: %s" % shot.stderr.decode(errors="replace")
    return netpbm_rows(shot.stdout)


def netpbm_rows(data):
    """The pixels of an 8-bit binary PPM (P6) or PGM (P5) picture, as rows of (r, g, b) tuples or of
    grey levels."""
    fields, at = [], 0
    while len(fields) < 4:   # magic, width, height, maximum; blanks and comments between them
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    w, h = int(fields[1]), int(fields[2])
    assert fields[0] in (b"P6", b"P5") and int(fields[3]) == 255, "not an 8-bit picture"
    if fields[0] == b"P5":
        return [list(data[at + row * w:at + (row + 1) * w]) for row in range(h)]
    return [[tuple(data[at + 3 * (row * w + col):at + 3 * (row * w + col) + 3]) for col in range(w)] for row in range(h)]


def drag(start, end, steps=10):
    """A drag with the first mouse button from one screen point to another, through the
    accessibility registry's generated mouse events, as a hand on the mouse makes it."""
    gen = pyatspi.Registry.generateMouseEvent
    gen(start[0], start[1], pyatspi.MOUSE_ABS)
    time.sleep(0.2)
    gen(start[0], start[1], pyatspi.MOUSE_B1P)
    for i in range(1, steps + 1):
        time.sleep(0.03)
        gen(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps, pyatspi.MOUSE_ABS)
    time.sleep(0.1)
    gen(end[0], end[1], pyatspi.MOUSE_B1R)


def select_item(item):
    """Selects a list item the way a click would, and waits until it is selected."""
    parent = item.parent
    if "Selection" in parent.get_interfaces():
        parent.querySelection().selectChild(item.getIndexInParent())
    else:
        item.queryAction().doAction(0)
    wait_for(lambda: has_state(item, pyatspi.STATE_SELECTED), lambda: "the item %r was not selected" % item.name)


KEY_HOME, KEY_DOWN, KEY_ESCAPE = 0xff50, 0xff54, 0xff1b


def choose_combo(combo, text):
    """Makes `text` the combo box's current entry as the keyboard does (Home, then Down until it
    shows): a click gives it the focus, Esc closes the popup the click opened (the popup takes no
    choice through the accessibility tree)."""
    gen = pyatspi.Registry.generateKeyboardEvent
    x, y, w, h = extents(combo)
    click = pyatspi.Registry.generateMouseEvent
    click(x + w // 2, y + h // 2, pyatspi.MOUSE_ABS)
    time.sleep(0.1)
    click(x + w // 2, y + h // 2, pyatspi.MOUSE_B1C)
    time.sleep(0.3)
    gen(KEY_ESCAPE, None, pyatspi.KEY_SYM)
    wait_for(lambda: has_state(combo, pyatspi.STATE_FOCUSED), lambda: "the combo box %r took no focus" % combo.name)
    # The entry shown is read only once Home has taken it to the first one: read sooner, the entry
    # shown before Home could pass for the one sought, and Home then change it.
    first = next(iter(combo_entries(combo)), None)
    gen(KEY_HOME, None, pyatspi.KEY_SYM)
    if first is None:
        time.sleep(0.5)
    else:
        wait_for(lambda: clean(read(combo, lambda c: c.name, "")) == first,
                 lambda: "the combo box %r did not go to its first entry %r" % (combo.name, first))
    for _ in range(40):
        if wait_ok(lambda: clean(read(combo, lambda c: c.name, "")) == text, 0.3):
            return
        gen(KEY_DOWN, None, pyatspi.KEY_SYM)
    raise AssertionError("the combo box %r never showed %r" % (combo.name, text))


def combo_entries(combo):
    """The names of a combo box's entries, from the list its popup shows; [] when none is found."""
    for child in _walk(combo):
        if read(child, lambda c: c.getRoleName()) == "list":
            return [clean(read(item, lambda i: i.name, "")) for item in _walk(child)
                    if read(item, lambda i: i.getRoleName()) == "list item"]
    return []


def choose_option(option):
    """Selects an option button as a click does, and waits until it is checked."""
    option.queryAction().doAction(0)
    wait_for(lambda: has_state(option, pyatspi.STATE_CHECKED), lambda: "the option %r was not selected" % option.name)


def wait_ok(condition, timeout):
    """Whether `condition` came true within `timeout` seconds."""
    try:
        wait_for(condition, lambda: "", timeout)
        return True
    except AssertionError:
        return False


def main_guard(fn):
    try:
        fn()
    except AssertionError as e:
        print("FAILED:", e)
        sys.exit(1)
    print("1 passed, 0 failed")

# The automation service as another program meets it: the real program started in its automation
# mode on a prepared workstation, called over the session bus, its error boxes seen and answered on
# its screen, a project searched and its results shown, a document displayed; then the service
# file letting the bus start the program on demand.
# Usage: automation_e2e.py PROGRAM OUTPUT_FOLDER
import os
import re
import shutil
import subprocess
import sys
import tempfile

import pyatspi
from gi.repository import Gio, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import clean, main_guard, read, screenshot, started, wait_for  # noqa: E402
from workstation import add_documents, add_project, qffixture, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
SERVICE_TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dist",
                                "Quillfile.QFSession.service.in")
PASSWORD = "OPEN SESAME 7"
NAME = "Quillfile.QFSession"
PATH = "/QFSession"


def text_arg(value):
    """A string argument in gdbus's own notation, whatever it holds."""
    return "'" + value.replace("\\", "\\\\").replace("'", "\\'") + "'"


class Caller:
    """A program calling the service over one connection of the session bus. The bus keeps the
    order of what one connection sends to another, so what the service answers comes back in the
    order it answered."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(self, method, *args):
        """Starts one call with string and integer arguments; its answer is read with Call.answer()."""
        return Call(self.bus, method, args)

    def wait_for_service(self, timeout=30):
        r = subprocess.run(["gdbus", "wait", "--session", "--timeout", str(timeout), NAME])
        assert r.returncode == 0, "the program never took the bus name " + NAME

    def settle(self, p):
        """Returns once the program has handled all it was sent before, and its answers to that are
        in. Its bus connection answers a Ping after the calls sent before it, having handed them to
        the window thread; the window thread answers the accessibility question after handling
        them; and any answer it sent meanwhile arrives before the second Ping's."""
        self.ping()
        p.round_trip()
        self.ping()
        Call.deliver()

    def ping(self):
        self.bus.call_sync(NAME, PATH, "org.freedesktop.DBus.Peer", "Ping", None, None,
                           Gio.DBusCallFlags.NONE, 30000, None)


class Call:
    def __init__(self, bus, method, values):
        self.method, self.done, self.reply, self.error = method, False, None, None
        signature = "".join("i" if isinstance(v, int) else "s" for v in values)
        args = GLib.Variant("(%s)" % signature, values) if values else None
        bus.call(NAME, PATH, NAME, method, args, None, Gio.DBusCallFlags.NONE, 120000, None, self._finished)

    def _finished(self, bus, result):
        try:
            self.reply = bus.call_finish(result).unpack()
        except GLib.Error as e:
            self.error = e
        self.done = True

    @staticmethod
    def deliver():
        """Runs the completions of the answers that have arrived."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def answered(self):
        Call.deliver()
        return self.done

    def answer(self, timeout=30):
        wait_for(self.answered, lambda: "the call %s got no answer" % self.method, timeout)
        assert self.error is None, "the call %s failed: %s" % (self.method, self.error.message)
        return self.reply


def menu_shown(p, name):
    """Whether the menu bar shows a menu of that caption now (the window may be minimised)."""
    return p.first(lambda n: clean(read(n, lambda x: x.name, "")) == name
                   and read(n, lambda x: x.getRoleName()) in ("menu", "menu item")
                   and read(n, lambda x: x.getState().contains(pyatspi.STATE_VISIBLE), False)) is not None


def served_through_the_screen(home):
    service = Caller()
    with started([PROGRAM, "--automation"], {"QUILLFILE_HOME": home}, OUTPUT) as p:
        service.wait_for_service()

        # A wrong password: the box on the program's screen, and the caller waits for it.
        login = service.call("Login", "admin", "wrong")
        p.find_text("Error: 13004 - Invalid Password.")
        screenshot(os.path.join(OUTPUT, "login-wrong-password.png"))
        service.settle(p)
        assert not login.answered(), "Login answered before its box was closed"
        p.press("OK")
        assert login.answer() == (-3,), "a failed Login returns -3"

        assert service.call("Login", "admin", PASSWORD.lower()).answer() == (0,), "ADMIN logs in"
        wait_for(lambda: menu_shown(p, "Administration"), lambda: "no Administration menu for ADMIN:\n" + p.dump())

        # No project has been searched yet; while that box is open a second call arrives.
        results = service.call("DisplayResults")
        p.find_text("Error: 13007 - No Project has been searched.")
        screenshot(os.path.join(OUTPUT, "display-results-no-project.png"))
        second = service.call("Login", "nobody", "x")
        service.settle(p)
        assert not second.answered(), "the second call was answered while the first one's box was open"
        assert not p.shows_text("could not be located"), "the second call ran inside the first one's box"
        p.press("OK")
        assert results.answer() == ()

        # Its turn comes once the box has closed; the box shows after the menus have followed the
        # failed login.
        p.find_text("Error: 13003 - User nobody could not be located.")
        screenshot(os.path.join(OUTPUT, "held-call-served.png"))
        service.settle(p)
        assert not second.answered(), "the second call was answered before its box was closed"
        assert not menu_shown(p, "Administration"), "nobody is logged in: no Administration menu"
        p.press("OK")
        assert second.answer() == (-3,)

        # A search run for the caller: the criteria of the first box, sorted by the second field,
        # and the results shown on the restored window.
        assert service.call("Login", "admin", PASSWORD).answer() == (0,)
        assert service.call("SearchProject", "SM*", "invoices", 2).answer() == ()
        assert service.call("DisplayResults").answer() == ()
        main = p.find("frame", "Quillfile")
        wait_for(lambda: not read(main, lambda n: n.getState().contains(pyatspi.STATE_ICONIFIED), True),
                 lambda: "DisplayResults left the window minimised")
        p.find("label", "Documents 1 to 2", within=main)
        table = p.find("table", "Search Results", within=main)
        grid = table.queryTable()
        rows = [[read(grid.getAccessibleAt(r, c), lambda n: n.name, "") for c in range(1, grid.nColumns)]
                for r in range(grid.nRows)]
        assert rows == [["SMITHERS", "10", "IMAGE-AB120001"], ["SMITH", "30", "IMAGE-AB120001"]], "the results are %r" % rows
        screenshot(os.path.join(OUTPUT, "display-results.png"))

        # A document displayed for the caller: every document of the external group, sorted by
        # field 1, and the first row's three-page file shown from its first page.
        assert service.call("SearchProject", "", "ARCHIVE", 1).answer() == ()
        assert service.call("DisplayDocument", 1).answer() == ()
        p.find("label", "Page 1 of 3", within=main)
        p.find("label", contains="EXTERNAL 1", within=main)  # the information line
        screenshot(os.path.join(OUTPUT, "display-document.png"))


BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%(tmp)s</listen>
  <auth>EXTERNAL</auth>
  <servicedir>%(services)s</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def started_by_the_bus(home):
    """A bus whose service folder holds the service file, as installed, starts the program."""
    folder = tempfile.mkdtemp(prefix="qfe2e-bus-")
    services = os.path.join(folder, "services")
    os.makedirs(services)
    service = open(SERVICE_TEMPLATE).read().replace("@QF_PROGRAM_FILE@", PROGRAM)
    with open(os.path.join(services, NAME + ".service"), "w") as f:
        f.write(service)
    config = os.path.join(folder, "bus.conf")
    with open(config, "w") as f:
        f.write(BUS_CONFIG % {"tmp": folder, "services": services})
    script = (
        "gdbus call --session --dest %(n)s --object-path /QFSession --method %(n)s.Login %(u)s %(p)s --timeout 60; "
        "gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus "
        "--method org.freedesktop.DBus.GetConnectionUnixProcessID %(n)s"
    ) % {"n": NAME, "u": text_arg("admin"), "p": text_arg(PASSWORD)}
    env = dict(os.environ, QUILLFILE_HOME=home, QT_QPA_PLATFORM="offscreen")
    # Into files, not pipes: the program the bus starts keeps its copies of them open.
    out_path, err_path = os.path.join(folder, "out"), os.path.join(folder, "err")
    with open(out_path, "wb") as out_file, open(err_path, "wb") as err_file:
        subprocess.run(["dbus-run-session", "--config-file=" + config, "--", "sh", "-c", script],
                       env=env, stdout=out_file, stderr=err_file, timeout=90)
    out = open(out_path).read()
    pid = re.search(r"\(uint32 (\d+),\)", out)
    try:
        assert out.startswith("(0,)"), "the bus did not start a program that logs ADMIN in:\n%s%s" % (
            out, open(err_path, errors="replace").read())
        assert pid, "no program owns the name: " + out
        cmdline = open("/proc/%s/cmdline" % pid.group(1), "rb").read().split(b"\0")
        assert os.path.realpath(cmdline[0].decode()) == os.path.realpath(PROGRAM), cmdline
        assert b"--automation" in cmdline, "started without --automation: %r" % cmdline
    finally:
        if pid:
            try:
                os.kill(int(pid.group(1)), 9)
            except ProcessLookupError:
                pass
        shutil.rmtree(folder, ignore_errors=True)


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD)
    add_project(PROGRAM, central, 1, "INVOICES", [("CUSTOMER", 10, True), ("AMOUNT", 4, False)])
    add_documents(PROGRAM, central, 1, [(1, "AB120001", ["'SMITH'", "30"]), (2, "AB120001", ["'JONES'", "20"]),
                                        (3, "AB120001", ["'SMITHERS'", "10"])])
    qffixture(PROGRAM, "project", central, "ARCHIVE", "external")
    try:
        served_through_the_screen(home)
        started_by_the_bus(home)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


if __name__ == "__main__":
    main_guard(run)

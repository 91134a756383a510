# The automation service as another program meets it: the real program started in its automation
# mode on a prepared workstation, called through the session bus with gdbus, its error boxes seen
# and answered on its screen; then the service file letting the bus start the program on demand.
# Usage: automation_e2e.py PROGRAM OUTPUT_FOLDER
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import Program, _walk, clean, main_guard, screenshot  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
QFDB = os.path.join(os.path.dirname(PROGRAM), "tools", "qfdb")
SERVICE_TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dist",
                                "Quillfile.QFSession.service.in")
PASSWORD = "OPEN SESAME 7"
NAME = "Quillfile.QFSession"


def workstation():
    """A program folder whose settings lead to a new central database with ADMIN's password."""
    home = tempfile.mkdtemp(prefix="qfe2e-home-")
    central = tempfile.mkdtemp(prefix="qfe2e-central-")
    made = subprocess.run([QFDB, "create", "system", central, "--admin-password-stdin"],
                          input=(PASSWORD + "\n").encode(), capture_output=True)
    assert made.returncode == 0, "qfdb could not create the central database: %r" % made.stderr
    with open(os.path.join(home, "ZRB.INI"), "wb") as ini:
        ini.write(("[GENERAL]\r\nQFCENTRALDBLOC=%s\r\n" % central).encode("cp1252"))
    return home, central


def text_arg(value):
    """A string argument in gdbus's own notation, whatever it holds."""
    return "'" + value.replace("\\", "\\\\").replace("'", "\\'") + "'"


def call(method, *args):
    """Starts one call of the service; its answer is read with answer()."""
    argv = ["gdbus", "call", "--session", "--dest", NAME, "--object-path", "/QFSession",
            "--method", NAME + "." + method, "--timeout", "120"] + list(args)
    return subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def answer(proc, timeout=30):
    try:
        out, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise AssertionError("the call got no answer")
    assert proc.returncode == 0, "the call failed: %s" % err.decode(errors="replace")
    return out.decode().strip()


def wait_for_name(timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        r = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                            "--object-path", "/org/freedesktop/DBus",
                            "--method", "org.freedesktop.DBus.NameHasOwner", NAME], capture_output=True)
        if b"true" in r.stdout:
            return
        time.sleep(0.2)
    raise AssertionError("the program never took the bus name " + NAME)


def shows_text(p, text):
    """Whether some node of the program shows `text` now (no waiting)."""
    root = p.app()
    for n in _walk(root) if root is not None else []:
        try:
            if text in clean(n.name) or (n.getRoleName() == "label" and text in n.queryText().getText(0, -1)):
                return True
        except Exception:
            continue
    return False


def menu_shown(p, name):
    """Whether the menu bar shows a menu of that caption now."""
    import pyatspi
    root = p.app()
    for n in _walk(root) if root is not None else []:
        try:
            if clean(n.name) == name and n.getRoleName() in ("menu", "menu item") and \
                    n.getState().contains(pyatspi.STATE_VISIBLE):
                return True
        except Exception:
            continue
    return False


def served_through_the_screen(home):
    p = Program([PROGRAM, "--automation"], {"QUILLFILE_HOME": home})
    try:
        wait_for_name()

        # A wrong password: the box on the program's screen, and the caller waits for it.
        login = call("Login", text_arg("admin"), text_arg("wrong"))
        p.find_text("Error: 13004 - Invalid Password.")
        screenshot(os.path.join(OUTPUT, "login-wrong-password.png"))
        time.sleep(0.5)
        assert login.poll() is None, "Login answered before its box was closed"
        p.press("OK")
        assert answer(login) == "(-3,)", "a failed Login returns -3"

        assert answer(call("Login", text_arg("admin"), text_arg(PASSWORD.lower()))) == "(0,)", "ADMIN logs in"
        time.sleep(0.5)
        assert menu_shown(p, "Administration"), "the Administration menu is there for ADMIN"

        # No project has been searched yet; while that box is open a second call arrives.
        results = call("DisplayResults")
        p.find_text("Error: 13007 - No Project has been searched.")
        screenshot(os.path.join(OUTPUT, "display-results-no-project.png"))
        second = call("Login", text_arg("nobody"), text_arg("x"))
        time.sleep(2)
        assert second.poll() is None, "the second call was answered while the first one's box was open"
        assert not shows_text(p, "could not be located"), "the second call ran inside the first one's box"
        p.press("OK")
        assert answer(results) == "()"

        # Its turn comes once the box has closed.
        p.find_text("Error: 13003 - User nobody could not be located.")
        screenshot(os.path.join(OUTPUT, "held-call-served.png"))
        assert second.poll() is None
        assert not menu_shown(p, "Administration"), "nobody is logged in: no Administration menu"
        p.press("OK")
        assert answer(second) == "(-3,)"
    finally:
        out = p.stop()
        if out.strip():
            print(out)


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
    home, central = workstation()
    try:
        served_through_the_screen(home)
        started_by_the_bus(home)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


if __name__ == "__main__":
    main_guard(run)

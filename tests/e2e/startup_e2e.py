# The main road's first stretch, as a person meets it: a new workstation without settings, the
# location question, the file dialog, creating the central database with its ADMIN password, the
# login as ADMIN, and the main window. Usage: startup_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import Program, main_guard, screenshot  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"


def run():
    home = tempfile.mkdtemp(prefix="qfe2e-home-")
    central = tempfile.mkdtemp(prefix="qfe2e-central-")
    os.makedirs(OUTPUT, exist_ok=True)
    p = Program([PROGRAM], {"QUILLFILE_HOME": home})
    try:
        p.find_text("The System database location has not been set.")
        p.press("Yes")

        dialog = p.find("dialog", "System Database Location")
        # The file name box is the dialog's editable text labelled "File name:".
        name_box = p.find("text", "File name:", within=dialog, timeout=10)
        p.type_into(name_box, os.path.join(central, "ZRBSYS.MDB"))
        p.press("Open", within=dialog)

        p.find_text("Create the new System database in")
        p.press("Yes")
        p.find_text("Would you like to use 16-bit databases")
        p.press("No")

        pw = p.find("dialog", "ADMIN Password")
        boxes = [n for n in _texts(p, pw)]
        assert len(boxes) >= 2, "the password dialog has no two password boxes"
        p.type_into(boxes[0], PASSWORD)
        p.type_into(boxes[1], PASSWORD)
        p.press("OK", within=pw)

        login = p.find("dialog", contains="Login")
        p.type_into(p.field("User Name", within=login), "admin")
        p.type_into(p.field("Password", within=login), PASSWORD.lower())
        screenshot(os.path.join(OUTPUT, "login.png"))
        p.press("OK", within=login)

        main = p.find("frame", contains="Quillfile", timeout=30)
        time.sleep(1)
        screenshot(os.path.join(OUTPUT, "main-window.png"))
        assert main is not None

        ini = open(os.path.join(home, "ZRB.INI"), "rb").read().decode("cp1252")
        assert "QFCENTRALDBLOC" in ini, "ZRB.INI holds no QFCENTRALDBLOC:\n" + ini
        assert os.path.exists(os.path.join(central, "ZRBSYS.MDB"))
        assert os.path.exists(os.path.join(home, "MIGRATDB.MDB"))
        assert os.path.exists(os.path.join(home, "AUTOLOAD.MDB"))
    finally:
        out = p.stop()
        if out.strip():
            print(out)
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


def _texts(p, within):
    """The password boxes of a dialog, in order."""
    import pyatspi
    from atspi_driver import _walk
    found = []
    for n in _walk(within):
        try:
            if n.getRoleName() in ("password text", "text") and n.getState().contains(pyatspi.STATE_SHOWING):
                found.append(n)
        except Exception:
            pass
    return found


if __name__ == "__main__":
    main_guard(run)

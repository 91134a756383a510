# The main road's first stretch, as a person meets it: a new workstation without settings, the
# location question, the file dialog, creating the central database with its ADMIN password, the
# login as ADMIN, and the main window. Usage: startup_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import _walk, has_state, main_guard, read, screenshot, started  # noqa: E402
from mainroad import open_project  # noqa: E402
from workstation import DEFAULT_MAIN_PLACEMENT, add_project, main_placement  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
# A tool is read by its face or by its tip, whichever the accessibility tree names it by.
TOOL_TIPS = {"Proj": ("Select Project",), "Res": ("Search Results",)}


def run():
    home = tempfile.mkdtemp(prefix="qfe2e-home-")
    central = tempfile.mkdtemp(prefix="qfe2e-central-")
    os.makedirs(OUTPUT, exist_ok=True)
    try:
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            main_road(p, home, central)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


def main_road(p, home, central):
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

    # The window manager gives the window the focus once it has framed and mapped it.
    main = p.find("frame", "Quillfile", states=(pyatspi.STATE_ACTIVE,))
    screenshot(os.path.join(OUTPUT, "main-window.png"))
    p.find_text("Available Projects")
    p.find("menu item", "Administration", within=main)

    # A project appears in the outline when the projects panel is shown again.
    add_project(PROGRAM, central, 1, "INVOICES", [("CUSTOMER", 10, True), ("AMOUNT", 4, False), ("RECEIVED", 8, False)])
    p.press_any(("Proj",) + TOOL_TIPS["Proj"], within=main)
    p.find("list item", contains="INVOICES", within=main)
    screenshot(os.path.join(OUTPUT, "panel-projects.png"))
    # The criteria panel is in view once the project is open, its name in the status bar, a
    # criteria row for each of its fields.
    open_project(p, main, "INVOICES")
    p.find("label", "INVOICES", within=main)
    p.field("CUSTOMER", within=main)
    screenshot(os.path.join(OUTPUT, "panel-criteria.png"))
    # The results panel with the project's grid; the document view needs a displayed document,
    # which comes with the viewer.
    p.press_any(("Res",) + TOOL_TIPS["Res"], within=main)
    p.find("table", "Search Results", within=main)
    screenshot(os.path.join(OUTPUT, "panel-results.png"))
    p.press_any(("Proj",) + TOOL_TIPS["Proj"], within=main)

    # Log off and in again: the window stays, the login dialog comes back.
    p.choose_menu(main, "View", "Log  Off")
    login = p.find("dialog", contains="Login")
    p.type_into(p.field("User Name", within=login), "ADMIN")
    p.type_into(p.field("Password", within=login), PASSWORD)
    p.press("OK", within=login)
    main = p.find("frame", "Quillfile", timeout=30)
    p.find_text("Available Projects")
    p.find("menu item", "Administration", within=main)

    # Exit from the View menu ends the program and writes the window's placement.
    p.choose_menu(main, "View", "Exit")
    assert p.wait_end() == 0, "Exit did not end the program cleanly"

    ini = open(os.path.join(home, "ZRB.INI"), "rb").read().decode("cp1252")
    # A new workstation has no placement: the window came up at the default size, centred, and
    # Exit wrote that placement.
    assert main_placement(home) == DEFAULT_MAIN_PLACEMENT, "the main window's placement saved is %s:\n%s" % (
        main_placement(home), ini)
    assert "QFCENTRALDBLOC" in ini, "ZRB.INI holds no QFCENTRALDBLOC:\n" + ini
    assert os.path.exists(os.path.join(central, "ZRBSYS.MDB"))
    assert os.path.exists(os.path.join(home, "MIGRATDB.MDB"))
    assert os.path.exists(os.path.join(home, "AUTOLOAD.MDB"))


def _texts(p, within):
    """The password boxes of a dialog, in order."""
    return [n for n in _walk(within)
            if read(n, lambda x: x.getRoleName()) in ("password text", "text") and has_state(n, pyatspi.STATE_SHOWING)]


if __name__ == "__main__":
    main_guard(run)

# The main window's placement across starts, under a window manager that frames it: the program
# started three times against one program folder, each time logged in and closed by Exit, and
# section MAIN of ZRB.INI compared after each start with what it held before.
# Usage: placement_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, screenshot, started  # noqa: E402
from workstation import read_ini_section, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
STARTS = 3
# The outer frame in twips, as the program stores it: width, height, left, top.
KEYS = ("WIDTH", "HEIGHT", "LEFT", "TOP")
SAVED = {"WIDTH": "9000", "HEIGHT": "6000", "LEFT": "600", "TOP": "450", "WINDOWSTATE": "0"}


def placement(home):
    main = read_ini_section(home, "MAIN")
    return tuple(main.get(k) for k in KEYS)


def start_log_in_and_exit(home, start):
    with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
        login = p.find("dialog", contains="Login")
        p.type_into(p.field("User Name", within=login), "ADMIN")
        p.type_into(p.field("Password", within=login), PASSWORD)
        p.press("OK", within=login)
        # The window manager gives the framed window the focus once it has mapped it, and the
        # program learns of the focus after it has learnt of the frame.
        main = p.find("frame", "Quillfile", states=(pyatspi.STATE_ACTIVE,))
        screenshot(os.path.join(OUTPUT, "start-%d.png" % start))
        p.choose_menu(main, "View", "Exit")
        assert p.wait_end() == 0, "Exit did not end the program cleanly"


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD, {"MAIN": SAVED})
    try:
        seen = [placement(home)]
        for start in range(1, STARTS + 1):
            start_log_in_and_exit(home, start)
            seen.append(placement(home))
        report = "\n".join("%-8s %s" % ("before" if i == 0 else "start %d" % i, dict(zip(KEYS, s)))
                           for i, s in enumerate(seen))
        print(report)
        assert all(s == seen[0] for s in seen), "the stored placement changed from start to start:\n" + report
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


if __name__ == "__main__":
    main_guard(run)

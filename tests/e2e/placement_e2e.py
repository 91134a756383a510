# The main window's placement across starts, under a window manager that frames it: the program
# started against one program folder, each time logged in and closed by Exit, section MAIN of
# ZRB.INI seeded before a start and compared after it with what the placement rules make of it.
# Usage: placement_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, screenshot, started  # noqa: E402
from workstation import DEFAULT_MAIN_PLACEMENT, main_placement, workstation, write_ini  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"

# Each start: what section MAIN holds before it (None: what the start before left), and what Exit
# must have written. Sizes and edges in twips, as the program stores the outer frame.
STARTS = [
    # Too narrow, a height that is no number, left of the screen and below it: the default size,
    # centred.
    ({"WIDTH": "1500", "HEIGHT": "TALL", "LEFT": "-600", "TOP": "99999", "WINDOWSTATE": "0"}, DEFAULT_MAIN_PLACEMENT),
    # What the rules made is kept from start to start.
    (None, DEFAULT_MAIN_PLACEMENT),
    # A size that is kept, the left edge right of the screen and the top edge at 0: centred for
    # that size, (19200 - 9000) / 2 and (15360 - 6000) / 2, whole pixels both.
    ({"WIDTH": "9000", "HEIGHT": "6000", "LEFT": "30000", "TOP": "0", "WINDOWSTATE": "0"},
     {"WIDTH": "9000", "HEIGHT": "6000", "LEFT": "5100", "TOP": "4680", "WINDOWSTATE": "0"}),
]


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
    home, central = workstation(PROGRAM, PASSWORD)
    try:
        for start, (seeded, expected) in enumerate(STARTS, 1):
            if seeded is not None:
                write_ini(home, {"GENERAL": {"QFCENTRALDBLOC": central}, "MAIN": seeded})
            before = main_placement(home)
            start_log_in_and_exit(home, start)
            after = main_placement(home)
            print("start %d: before %s\n         after  %s" % (start, before, after))
            assert after == expected, "start %d left the placement %s, not %s" % (start, after, expected)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


if __name__ == "__main__":
    main_guard(run)

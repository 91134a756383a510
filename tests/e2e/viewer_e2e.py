# The main road to a page as a person walks it: a project with a captured data group on a prepared
# workstation, the login, the project opened, Search, the first document displayed, its page line
# read in the status bar, the next page, and back to the results.
# Usage: viewer_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, screenshot, started  # noqa: E402
from mainroad import exit_program, log_in_and_list  # noqa: E402
from workstation import qffixture, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD)
    try:
        lines = qffixture(PROGRAM, "project", central, "CLAIMS", "capture")
        # The first document of the captured group has two pages in its page list.
        first = next(line for line in lines[1:] if line[1] == "capture")
        pages = len(first[3]) // 8
        assert pages == 2, "the fixture's first document has %d pages" % pages
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            display(p)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


def display(p):
    main = log_in_and_list(p, PASSWORD, "CLAIMS")
    table = p.find("table", "Search Results", within=main)
    table.queryTable().addRowSelection(0)
    p.press("Display", within=main)

    p.find("label", "Page 1 of 2", within=main)
    screenshot(os.path.join(OUTPUT, "page-1.png"))
    p.press(None, within=main, names=("Next Page - Page Down", "NextPage"))
    p.find("label", "Page 2 of 2", within=main)
    screenshot(os.path.join(OUTPUT, "page-2.png"))

    exit_program(p, main)


if __name__ == "__main__":
    main_guard(run)

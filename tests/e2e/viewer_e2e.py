# The main road to a page as a person walks it: a project with a captured data group on a prepared
# workstation, the login, the project opened, Search, the first document displayed, its page line
# read in the status bar and its page seen drawn in the document view, the next page likewise.
# Usage: viewer_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import _walk, extents, main_guard, read, started  # noqa: E402
from mainroad import exit_program, log_in_and_list, view_pixels  # noqa: E402
from workstation import qffixture, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
# The fixture's pages are white with their top-left quarter black, each 0.81 to 0.82 times as wide
# as it is high (168 x 208 to 184 x 224 pixels); the view shows a page at its own height by
# default, on black.
PAGE_SHAPE = (0.79, 0.84)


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
    expect_page_drawn(p, main, "page-1.png")
    expect_toolbar(p, main)
    p.press(None, within=main, names=("Next Page - Page Down", "NextPage"))
    p.find("label", "Page 2 of 2", within=main)
    expect_page_drawn(p, main, "page-2.png")

    exit_program(p, main)


# Tools whose tips are the same for every kind of document, as a screen reader names them.
TOOL_NAMES = ("Select Project", "Search for Document", "Search Results", "View Document", "Print Document",
              "Previous Page - Page Up", "Find Page - F", "Next Page - Page Down", "Scale Image to Width - W",
              "Scale Image to Height - H", "Rotate Image - R", "Show Image Annotations - S",
              "Add/Edit Image Annotations - A", "Search for Text - Ctrl+F")


def expect_toolbar(p, main):
    """The toolbar's buttons are named by their tips; a picture of the toolbar, with its icons, for a
    person to look at."""
    bar = p.find("tool bar", within=main)
    names = [read(n, lambda x: x.name, "") for n in _walk(bar)]  # buttons, and the two-state tools
    missing = [name for name in TOOL_NAMES if name not in names]
    assert not missing, "the toolbar's buttons %s lack the names %s" % (names, missing)
    assert not any(word in names for word in ("Proj", "Crit", "Pg?", "Ovl")), "short words name tools: %s" % names
    x, y, width, height = extents(bar)
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                    os.path.join(OUTPUT, "toolbar.png")], check=True)


def white_span(row):
    """The first and last white pixel of a row of the view; None when it has none."""
    white = [x for x, (r, g, b) in enumerate(row) if min(r, g, b) > 200]
    return (white[0], white[-1]) if white else None


def expect_page_drawn(p, main, picture):
    """The view shows a fixture page upright at the view's height: across its lower rows the page is
    white from edge to edge, across its upper rows only in its right half."""
    rows = view_pixels(p, main, os.path.join(OUTPUT, picture))
    height = len(rows)
    upper, lower = white_span(rows[height // 8]), white_span(rows[height * 7 // 8])
    assert upper and lower, "%s: the view shows no page (upper row white %s, lower %s)" % (picture, upper, lower)
    width = lower[1] - lower[0] + 1
    assert abs(upper[1] - lower[1]) <= 2, "%s: the page's right edge is not straight: %s, %s" % (picture, upper, lower)
    assert abs((upper[0] - lower[0]) - width / 2) <= 3, \
        "%s: the upper rows are not white in the right half only: %s of %s" % (picture, upper, lower)
    assert PAGE_SHAPE[0] <= width / height <= PAGE_SHAPE[1], \
        "%s: the page is %d wide in a view %d high, not at the view's height" % (picture, width, height)


if __name__ == "__main__":
    main_guard(run)

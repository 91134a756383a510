# The search as a person meets it: a project with documents on a prepared workstation, the login,
# the project opened, a criterion typed into the box its label names, Search, the grid's cells
# and the hit caption read, More Docs, and the list saved into a file through the save dialog.
# Usage: search_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, read, screenshot, started, wait_for  # noqa: E402
from mainroad import exit_program, log_in, open_project  # noqa: E402
from workstation import add_documents, add_project, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
FIELDS = [("CUSTOMER", 10, True), ("AMOUNT", 4, False), ("RECEIVED", 8, False)]
DOCUMENTS = [
    (1, "AB120001", ["'SMITH'", "30", "#03/02/1999#"]),
    (2, "AB120001", ["'JONES'", "20", "#12/31/1998#"]),
    (3, "AB120002", ["'SMITHERS'", "10", "#01/15/1999#"]),
    (4, "AB120002", ["'SMALL'", "5", "#06/30/2001#"]),
]


def cells(table):
    """The grid's data rows as lists of their cells' texts, the hidden id column first."""
    grid = table.queryTable()
    return [[read(grid.getAccessibleAt(r, c), lambda n: n.name, "") for c in range(grid.nColumns)]
            for r in range(grid.nRows)]


def wait_for_rows(p, table, wanted):
    """Waits until the grid shows exactly these rows (without the id column)."""
    wait_for(lambda: [row[1:] for row in cells(table)] == wanted,
             lambda: "the grid shows %r, not %r" % ([row[1:] for row in cells(table)], wanted))


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    # Two documents a page, so that the search has a page more.
    home, central = workstation(PROGRAM, PASSWORD, {"GENERAL": {"MAXREC": "2"}})
    try:
        add_project(PROGRAM, central, 1, "INVOICES", FIELDS)
        add_documents(PROGRAM, central, 1, DOCUMENTS)
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            search(p, home)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


def search(p, home):
    main = log_in(p, PASSWORD)

    open_project(p, main, "INVOICES")
    # The From box of the first field, found by its label; its field has no automatic wildcard.
    p.type_into(p.field("CUSTOMER", within=main), "SM*")
    p.press("Search", within=main)

    # The first two hits in document order, the page sorted by CUSTOMER, the field the project
    # sorts by at first; the third is left for the next page.
    p.find("label", "Documents 1 to 2 - More Remaining", within=main)
    table = p.find("table", "Search Results", within=main)
    wait_for_rows(p, table, [["SMITH", "30", "03/02/1999", "IMAGE-AB120001"],
                             ["SMITHERS", "10", "01/15/1999", "IMAGE-AB120002"]])
    screenshot(os.path.join(OUTPUT, "results.png"))

    p.press("More Docs.", within=main)
    p.find("label", "Documents 3 to 3", within=main)
    wait_for_rows(p, table, [["SMALL", "5", "06/30/2001", "IMAGE-AB120002"]])
    wait_for(lambda: p.first(lambda n: read(n, lambda x: x.getRoleName()) == "push button"
                             and read(n, lambda x: x.name, "") == "More Docs."
                             and not read(n, lambda x: x.getState().contains(pyatspi.STATE_SENSITIVE), True)),
             lambda: "More Docs. stays enabled after the last page")
    screenshot(os.path.join(OUTPUT, "results-more-docs.png"))

    # Save List: the row selected, the file named in the save dialog, the list appended to it.
    table.queryTable().addRowSelection(0)
    wait_for(lambda: table.queryTable().isRowSelected(0), lambda: "the result row was not selected")
    p.press("Save List", within=main)
    dialog = p.find("dialog", "Save List")
    saved = os.path.join(home, "RESULTS.TXT")
    p.type_into(p.find("text", "File name:", within=dialog, timeout=10), saved)
    p.press("Save", within=dialog)
    p.find_text("List saving is complete.")
    p.press("OK")
    wait_for(lambda: os.path.exists(saved), lambda: "no list was saved")
    data = open(saved, "rb").read()
    assert data == b"SMALL|5|06/30/2001|IMAGE-AB120002\r\n", "the saved list holds %r" % data

    exit_program(p, main)


if __name__ == "__main__":
    main_guard(run)

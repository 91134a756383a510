# Editing documents as a person does: the administrator opens the editing fixture's project,
# displays a document and alters a value, attaches a file picked through Browse, deletes a
# document with "&Delete Docs." and secures another with "Doc. S&ecurity"; a second search shows
# every change, and after a log-off the ordinary user's search does not list the secured document.
# Usage: editing_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import extents, main_guard, matches, read, screen_pixels, screenshot, started, wait_for  # noqa: E402
from mainroad import criteria_in_view, exit_program, listed, log_in_and_list, open_project  # noqa: E402
from workstation import qffixture, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
FILM, DELETED, SECURED = "10", "40", "3"


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD)
    try:
        qffixture(PROGRAM, "edit", central)
        letter = os.path.join(home, "Letter Of Intent.txt")
        with open(letter, "w") as f:
            f.write("attached\n")
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            edit(p, letter)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


class Gone:
    name = ""


def cells(table):
    """The grid's data rows as lists of their cells' texts, the hidden id column first."""
    grid = table.queryTable()
    # A row removed meanwhile answers no more: it is read as empty.
    return [[read(grid, lambda g: (g.getAccessibleAt(r, c) or Gone).name, "") for c in range(read(grid, lambda g: g.nColumns, 0))]
            for r in range(read(grid, lambda g: g.nRows, 0))]


def row_of(table, indexid):
    rows = cells(table)
    return next((r for r, row in enumerate(rows) if row and row[0] == indexid), None)


def select_only(table, indexid):
    """Clicks the row's first field cell, as a person picks a row: it becomes the current row and
    the only one selected."""
    grid = table.queryTable()
    row = wait_for(lambda: row_of(table, indexid), lambda: "no row holds document %s" % indexid)
    x, y, w, h = extents(grid.getAccessibleAt(row, 1))
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, pyatspi.MOUSE_B1C)
    wait_for(lambda: grid.isRowSelected(row) and grid.nSelectedRows == 1,
             lambda: "the row of document %s was not selected alone" % indexid)
    return row


def answer(p, text, button):
    p.find_text(text)
    p.press(button)


def menu(p, main, name, item):
    p.find("menu item", name, within=main).queryAction().doAction(0)
    p.act_opening_modal(p.find("menu item", contains=item))


def red_pixels(table, row):
    """The red pixels of the row's first field cell on the screen."""
    x, y, w, h = extents(table.queryTable().getAccessibleAt(row, 1))
    return sum(1 for line in screen_pixels(x, y, w, h) for (r, g, b) in line if r > 180 and g < 80 and b < 80)


def search_again(p, main):
    p.press("Search for Document", within=main)
    wait_for(lambda: criteria_in_view(p, main), lambda: "the criteria panel did not come into view")
    p.press("Search", within=main)
    # The grid of the first search stands until the new one has run and brought the results panel back.
    wait_for(lambda: not criteria_in_view(p, main), lambda: "the second search did not bring back the results")
    return p.find("table", "Search Results", within=main)


def edit(p, letter):
    main = log_in_and_list(p, PASSWORD, "EDITS")
    table = p.find("table", "Search Results", within=main)
    wait_for(lambda: listed(p, main) == 8, lambda: "the project lists %d documents, not 8" % listed(p, main))

    # Alter: the film reference displayed, its message answered, its name changed.
    select_only(table, FILM)
    p.press("Display", within=main)
    answer(p, "can be located on Roll:", "OK")
    menu(p, main, "View", "Alter Document Indexes")
    alter = p.find("dialog", "Alter Index Values")
    p.type_into(p.field("NAME", within=alter), "filmed roll")
    screenshot(os.path.join(OUTPUT, "alter.png"))
    p.press("Save", within=alter)
    p.find("label", contains="FILMED ROLL", within=main)

    # Attach: the values typed, the file picked through Browse.
    p.press("Search Results", within=main)
    p.press("Attach Doc.", within=main)
    attach = p.find("dialog", "Attach External Document")
    p.type_into(p.field("NAME", within=attach), "letter of intent")
    p.press("Browse", within=attach)
    # The file dialog bears the attach dialog's own title, and the attach dialog stays active a moment
    # after Browse: the chooser is the active one of that title that holds a file name box.
    chooser = p.wait(lambda n: matches(n, "dialog", "Attach External Document", states=(pyatspi.STATE_ACTIVE,))
                     and p.first(lambda t: matches(t, "text", "File name:"), within=n) is not None,
                     "no file dialog to attach a document from appeared", timeout=10)
    p.type_into(p.find("text", "File name:", within=chooser, timeout=10), letter)
    p.press("Open", within=chooser)
    wait_for(lambda: read(p.field("File Name:", within=attach), lambda n: n.queryText().getText(0, -1)) == letter,
             lambda: "Browse did not put the file into the file box")
    p.press("Save", within=attach)
    p.find("label", "Documents 1 to 9", within=main)

    # Delete one document, secure another.
    select_only(table, DELETED)
    p.press("Delete Docs.", within=main)
    answer(p, "Deleting the selected 1 documents", "Yes")
    wait_for(lambda: row_of(table, DELETED) is None, lambda: "the deleted document's row stays")
    select_only(table, SECURED)
    p.press("Doc. Security", within=main)
    levels = p.find("dialog", "Selected Document Security Levels")
    # The level's check box, at the left of its entry, clicked.
    x, y, w, h = extents(p.find("list item", "ALPHA", within=levels))
    pyatspi.Registry.generateMouseEvent(x + h // 2, y + h // 2, pyatspi.MOUSE_B1C)
    screenshot(os.path.join(OUTPUT, "levels.png"))
    p.press("Save", within=levels)

    # The second search sees every change.
    table = search_again(p, main)
    wait_for(lambda: listed(p, main) == 8, lambda: "the second search lists %d documents, not 8" % listed(p, main))
    rows = cells(table)
    by_id = {row[0]: row for row in rows}
    assert DELETED not in by_id, "the deleted document is listed again"
    assert "FILMED ROLL" in by_id[FILM], "the altered value is not listed: %r" % by_id[FILM]
    attached = [row for row in rows if row[-1] == "EXT-ATTACHED"]
    assert len(attached) == 1 and attached[0][0] == "41" and "LETTER OF INTENT" in attached[0], \
        "the attachment is listed as %r" % attached
    grid = table.queryTable()
    for r in range(grid.nRows):
        if grid.isRowSelected(r):
            grid.removeRowSelection(r)
    secured = row_of(table, SECURED)
    wait_for(lambda: red_pixels(table, secured) > 0, lambda: "the secured row is not shown red")
    screenshot(os.path.join(OUTPUT, "results.png"))

    # The ordinary user, in no level, does not see it.
    menu(p, main, "View", "Log  Off")
    login = p.find("dialog", contains="Login")
    p.type_into(p.field("User Name", within=login), "CLERK")
    p.type_into(p.field("Password", within=login), "CLERK")
    p.press("OK", within=login)
    main = p.find("frame", "Quillfile", states=(pyatspi.STATE_ACTIVE,))
    open_project(p, main, "EDITS")
    p.press("Search", within=main)
    table = p.find("table", "Search Results", within=main)
    wait_for(lambda: listed(p, main) >= 1, lambda: "the ordinary user's search found nothing")
    ids = [row[0] for row in cells(table)]
    assert SECURED not in ids and "1" not in ids, "the ordinary user sees the secured documents: %r" % ids
    assert FILM in ids and "41" in ids, "the ordinary user misses open documents: %r" % ids

    exit_program(p, main)


if __name__ == "__main__":
    main_guard(run)

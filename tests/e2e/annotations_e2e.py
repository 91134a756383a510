# Annotations as two workstations on one central folder see them. The first program displays a
# captured page, starts Add/Edit Annotations, picks the hollow rectangle on the palette and drags
# it on the page with mouse events of the accessibility registry, ends editing, pages away and back
# and finds the red mark again; it writes a text note on a COLD page, saves it and reopens it with
# its stamp. A second program, started on another program folder while the first still runs, shows
# the same mark and note.
# Usage: annotations_e2e.py PROGRAM OUTPUT_FOLDER
import os
import re
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import clean, drag, extents, has_state, main_guard, read, screenshot, started, wait_for  # noqa: E402
from mainroad import exit_program, image_view, log_in_and_list, view_pixels  # noqa: E402
from workstation import qfdb, qffixture, workstation, write_ini  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
STAMP = re.compile(r"\d\d/\d\d/\d\d\d\d \(ADMIN\):")
NOTE = "Checked against the ledger."


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD)
    second_home = tempfile.mkdtemp(prefix="qfe2e-home-")
    write_ini(second_home, {"GENERAL": {"QFCENTRALDBLOC": central}})
    try:
        lines = qffixture(PROGRAM, "project", central, "CLAIMS", "capture", "cold")
        projid = lines[0][0]
        documents = lines[1:]
        capture = next(i for i, line in enumerate(documents) if line[1] == "capture")
        cold = next(i for i, line in enumerate(documents) if line[1] == "cold")
        marks_file = os.path.join(central, "ANNOTE" + projid, "00000", "00000001.ART")
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as first:
            main = log_in_and_list(first, PASSWORD, "CLAIMS")
            display(first, main, capture, "Page 1 of 2")
            draw_rectangle(first, main)
            assert os.path.exists(marks_file), "ending editing stored no marks file"
            with open(marks_file, "rb") as f:
                assert f.readline().startswith(b"QUILLFILE-MARKS 1"), "the marks file is of another format"
            rows = qfdb(PROGRAM, "sql", os.path.join(central, "ANNT%s.MDB" % projid),
                        "SELECT IMAGE, DATAGROUP, ANNOTE FROM ANNOTE").splitlines()
            page_key = documents[capture][3][:8]
            assert rows == ["%s\t%s\t1" % (page_key, documents[capture][2])], "the ANNOTE rows are %r" % rows
            page_away_and_back(first, main)
            display(first, main, cold, "Page 1 of 3", back=True)
            write_note(first, main)

            os.makedirs(os.path.join(OUTPUT, "second"), exist_ok=True)
            with started([PROGRAM], {"QUILLFILE_HOME": second_home}, os.path.join(OUTPUT, "second")) as second:
                main2 = log_in_and_list(second, PASSWORD, "CLAIMS")
                display(second, main2, capture, "Page 1 of 2")
                assert red_in_view(second, main2, "second-page-1.png") > 20, "the second program shows no red mark"
                display(second, main2, cold, "Page 1 of 3", back=True)
                text = open_note(second, main2)
                screenshot(os.path.join(OUTPUT, "second-note.png"))
                assert NOTE in text and STAMP.search(text), "the second program's note reads %r" % text
                second.press("Close", within=second.find("dialog", "Textual Annotation"))
                exit_program(second, main2)
            exit_program(first, main)
    finally:
        for folder in (home, second_home, central):
            shutil.rmtree(folder, ignore_errors=True)


def display(p, main, row, page_line, back=False):
    """The result row's document displayed from the list (`back`: from the document view shown)."""
    if back:
        p.press("Search Results", within=main)
    table = p.find("table", "Search Results", within=main)
    wait_for(lambda: table.queryTable().nRows > row, lambda: "the search found too few documents")
    # The row clicked as a person picks it.
    x, y, w, h = extents(table.queryTable().getAccessibleAt(row, 1))
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, pyatspi.MOUSE_B1C)
    wait_for(lambda: table.queryTable().isRowSelected(row), lambda: "row %d was not selected by the click" % row)
    p.press("Display", within=main)
    p.find("label", page_line, within=main)


def red_in_view(p, main, picture):
    """How many red pixels the document view shows now; a picture of the screen beside."""
    rows = view_pixels(p, main, os.path.join(OUTPUT, picture))
    return sum(1 for row in rows for (r, g, b) in row if r > 200 and g < 60 and b < 60)


def tool_button(p, name, within=None):
    """A button of the palette or the toolbar (a two-state one reads as a toggle button or check box)."""
    return p.wait(lambda n: read(n, lambda x: x.getRoleName()) in ("push button", "toggle button", "check box")
                  and clean(read(n, lambda x: x.name, "")) == name
                  and has_state(n, pyatspi.STATE_SHOWING),
                  "the palette has no button %r" % name, within=within)


def draw_rectangle(p, main):
    assert red_in_view(p, main, "before.png") == 0, "the page shows red before any mark"
    p.press("Add/Edit Image Annotations - A", within=main)
    palette = p.wait(lambda n: palette_shown(n), "the annotation palette did not come")
    tool_button(p, "Hollow Rectangle", within=palette).queryAction().doAction(0)
    wait_for(lambda: tool_button(p, "Hollow Rectangle", within=palette).getState().contains(pyatspi.STATE_CHECKED),
             lambda: "the rectangle was not chosen")
    p.round_trip()
    x, y, w, h = extents(image_view(p, main))
    cx, cy, d = x + w // 2, y + h // 2, min(w, h) // 6
    drag((cx - d, cy - d), (cx + d, cy + d))
    p.round_trip()
    wait_for(lambda: red_in_view(p, main, "drawn.png") > 20, lambda: "the drag drew no red rectangle")
    p.press("Add/Edit Image Annotations - A", within=main)   # editing ends: the marks are stored
    wait_for(lambda: not p.first(palette_shown), lambda: "the palette stayed after editing ended")


def palette_shown(node):
    return (clean(read(node, lambda x: x.name, "")) == "Annotation Tools"
            and has_state(node, pyatspi.STATE_SHOWING))


def dialog_shown(p, name):
    return p.first(lambda n: read(n, lambda x: x.getRoleName()) == "dialog" and clean(read(n, lambda x: x.name, "")) == name
                   and has_state(n, pyatspi.STATE_SHOWING))


def page_away_and_back(p, main):
    p.press("Next Page - Page Down", within=main)
    p.find("label", "Page 2 of 2", within=main)
    assert red_in_view(p, main, "page-2.png") == 0, "page 2 shows the mark of page 1"
    p.press("Previous Page - Page Up", within=main)
    p.find("label", "Page 1 of 2", within=main)
    assert red_in_view(p, main, "page-1-again.png") > 20, "page 1 shown again shows no red mark"


def open_note(p, main):
    """The text note of the page opened; its text."""
    p.act_opening_modal(tool_button(p, "Show Textual Annotation - A/S", within=main))
    dialog = p.find("dialog", "Textual Annotation")
    box = p.wait(lambda n: read(n, lambda x: x.getRoleName()) == "text"
                 and clean(read(n, lambda x: x.name, "")) == "Textual Annotation", "the note has no text box", within=dialog)
    return box.queryText().getText(0, -1)


def write_note(p, main):
    text = open_note(p, main)
    assert STAMP.fullmatch(text.strip()), "a new note holds %r, not the stamp alone" % text
    dialog = p.find("dialog", "Textual Annotation")
    box = p.wait(lambda n: read(n, lambda x: x.getRoleName()) == "text", "the note has no text box", within=dialog)
    p.type_into(box, text + " " + NOTE)
    screenshot(os.path.join(OUTPUT, "note-written.png"))
    p.press("Save", within=dialog)
    wait_for(lambda: not dialog_shown(p, "Textual Annotation"), lambda: "the note stayed open after Save")

    text = open_note(p, main)
    screenshot(os.path.join(OUTPUT, "note-reopened.png"))
    assert text.count("(ADMIN):") == 2, "the reopened note reads %r: the saved stamp and a new one" % text
    first_line = text.splitlines()[0]
    assert STAMP.match(first_line) and first_line.endswith(NOTE), "the saved note reads %r" % first_line
    p.press("Close", within=p.find("dialog", "Textual Annotation"))


if __name__ == "__main__":
    main_guard(run)

# Loading a capture data group as an administrator does: Administration > Load Data Group on the type
# "Other Datagroup Location", the DATAGRP.MDB of a two-project group of 2500 documents chosen in the
# file dialog, Start, the progress window, "Load Process Finished.", Close; then a loaded project
# opened and searched. Screenshots of the dialog, the progress window and the grid.
# Usage: load_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, screenshot, started, wait_for  # noqa: E402
from mainroad import exit_program, log_in, open_project  # noqa: E402
from workstation import qffixture, read_ini_section, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    # The load dialog opens on the type loaded last: here "Other Datagroup Location". (A combo box's
    # popup takes no choice through the accessibility tree.)
    home, central = workstation(PROGRAM, PASSWORD, {"LOAD": {"LOCTYPE": "2"}})
    group = tempfile.mkdtemp(prefix="qfe2e-group-")
    try:
        control = qffixture(PROGRAM, "capture", group, "TWO00001", "LETTERS:1500", "INVOICES:1000")[0][0]
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            load(p, control)
        stored = read_ini_section(home, "LOAD")
        assert stored.get("LOCTYPE") == "2" and stored.get("OTHERLOC") == control.upper(), "Close stored %r" % stored
    finally:
        for folder in (home, central, group):
            shutil.rmtree(folder, ignore_errors=True)


def load(p, control):
    main = log_in(p, PASSWORD)

    p.choose_menu(main, "Administration", "Load Data Group")
    dialog = p.find("dialog", "Load Data Group")
    p.find("combo box", "Other Datagroup Location", within=dialog)
    p.press("Select Location", within=dialog)
    files = p.find("dialog", "Locate Data Group")
    p.type_into(p.find("text", "File name:", within=files, timeout=10), control)
    p.press("Open", within=files)
    p.find("label", control.upper(), within=dialog)
    screenshot(os.path.join(OUTPUT, "load-dialog.png"))

    p.press("Start", within=dialog)
    # The closing message over the progress window, which shows the run's last step.
    p.find_text("Load Process Finished.", timeout=120)
    p.find("label", "Performing Document Security")
    screenshot(os.path.join(OUTPUT, "progress.png"))
    p.press("OK")
    p.press("Close", within=dialog)

    # The loaded project is in the outline: opened and searched, its documents are in the grid.
    open_project(p, main, "LETTERS")
    p.type_into(p.field("NAME", within=main), "D99*")
    p.press("Search", within=main)
    table = p.find("table", "Search Results", within=main)
    wait_for(lambda: table.queryTable().nRows >= 1, lambda: "the search found no loaded document")
    # Documents 99 and 990 to 999 of the group's first project.
    wanted = sorted(["D99F1"] + ["D99%dF1" % n for n in range(10)])
    wait_for(lambda: table.queryTable().nRows == len(wanted),
             lambda: "the grid shows %d rows, not %d" % (table.queryTable().nRows, len(wanted)))
    names = sorted(table.queryTable().getAccessibleAt(r, 1).name for r in range(table.queryTable().nRows))
    assert names == wanted, "the grid shows %r" % names
    screenshot(os.path.join(OUTPUT, "grid.png"))

    exit_program(p, main)


if __name__ == "__main__":
    main_guard(run)

# The unattended load as an administrator sets it up: Administration > Auto-Load Paths, Add the
# folder of a COLD group through the folder dialog, Close; with one minute of idle time before the
# auto-load the program is left alone until its pass has loaded the group; the list then shows the
# run's time and "Success", and the COLD documents are found by a search. Screenshots of the list
# before and after. (The idle timer ticks once a minute, so the script waits a little over one.)
# Usage: autoload_e2e.py PROGRAM OUTPUT_FOLDER
import datetime
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, matches, screenshot, started, wait_for  # noqa: E402
from mainroad import exit_program, log_in, open_project  # noqa: E402
from workstation import qffixture, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD, {"GENERAL": {"AUTOLOAD": "1"}})
    group = tempfile.mkdtemp(prefix="qfe2e-cold-")
    try:
        qffixture(PROGRAM, "coldgroup", group, "COLD0001", "REPORTS:3")
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            watch(p, group)
    finally:
        for folder in (home, central, group):
            shutil.rmtree(folder, ignore_errors=True)


def rows(table):
    t = table.queryTable()
    return [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]


def open_list(p, main):
    p.choose_menu(main, "Administration", "Auto-Load Paths")
    dialog = p.find("dialog", "Auto-Load Paths")
    return dialog, p.find("table", "Auto-Load Paths", within=dialog)


def watch(p, group):
    main = log_in(p, PASSWORD)
    dialog, table = open_list(p, main)
    p.press("Add", within=dialog)
    folders = p.find("dialog", "Add New Path")
    p.type_into(p.find("text", names=("Directory:", "File name:"), within=folders, timeout=10), group)
    p.press_any(("Choose", "Open"), within=folders)
    wait_for(lambda: len(rows(table)) == 1, lambda: "the list shows %r" % rows(table))
    row = rows(table)[0]
    assert row[1:] == [group + "/", "Never", "N/A"], "the new row reads %r" % row
    screenshot(os.path.join(OUTPUT, "autoload-before.png"))
    p.press("Close", within=dialog)

    # Idle: the first tick after a minute runs the pass, which loads the group and shows the projects.
    started_at = datetime.datetime.now().replace(microsecond=0)
    time.sleep(58)
    wait_for(lambda: not p.shows_text("Auto-Load Service")
             and p.first(lambda n: matches(n, "list item", contains="REPORTS"), within=main) is not None,
             lambda: "the pass did not load the COLD group", timeout=45)

    dialog, table = open_list(p, main)
    row = rows(table)[0]
    assert row[3] == "Success", "the row reads %r" % row
    ran = datetime.datetime.strptime(row[2], "%m/%d/%Y %H:%M:%S")
    assert started_at <= ran <= datetime.datetime.now(), "the run time %s is not of this run" % row[2]
    screenshot(os.path.join(OUTPUT, "autoload-after.png"))
    p.press("Close", within=dialog)

    open_project(p, main, "REPORTS")
    p.type_into(p.field("NAME", within=main), "REPORTS*")
    p.press("Search", within=main)
    results = p.find("table", "Search Results", within=main)
    wait_for(lambda: results.queryTable().nRows == 3, lambda: "the grid shows %d rows" % results.queryTable().nRows)
    exit_program(p, main)


if __name__ == "__main__":
    main_guard(run)

# Migrating documents as a person does: three documents of the result grid tagged with Migrate,
# Options > Migrate Information, Migrate, the target folder made with Select and Create Dir in the
# folder picker, the data group's identity and size typed, Start until
# "Migration Complete."; then the program started again on a fresh program and central folder,
# ADMIN loads the migrated group through the load dialog, sees it in Manage Data Groups, searches
# and displays a migrated page. Screenshots of the migration list and that page.
# Usage: migration_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, matches, screenshot, started, wait_for  # noqa: E402
from mainroad import exit_program, listed, log_in, log_in_and_list, open_project, view_pixels  # noqa: E402
from workstation import qffixture, read_ini_section, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD)
    fresh_home, fresh_central = workstation(PROGRAM, PASSWORD, {"LOAD": {"LOCTYPE": "2"}})
    try:
        qffixture(PROGRAM, "project", central, "CLAIMS", "capture", "disc")
        # The user's home is the program folder: the folder picker opens on it (its mount point).
        with started([PROGRAM], {"QUILLFILE_HOME": home, "HOME": home}, OUTPUT) as p:
            migrate(p, home)
        stored = read_ini_section(home, "MIGRATE")
        assert stored.get("MAXSIZE") == "600" and "/MIGRATED/DATAGRP" in stored.get("LOC", ""), "Close stored %r" % stored
        control = os.path.join(home, "MIGRATED", "DATAGRP", "DATAGRP.MDB")
        assert os.path.isfile(control), "no DATAGRP.MDB was written under %s" % home
        with started([PROGRAM], {"QUILLFILE_HOME": fresh_home}, OUTPUT) as p:
            load_and_display(p, control)
    finally:
        for folder in (home, central, fresh_home, fresh_central):
            shutil.rmtree(folder, ignore_errors=True)


def migrate(p, home):
    main = log_in_and_list(p, PASSWORD, "CLAIMS")
    table = p.find("table", "Search Results", within=main)
    wait_for(lambda: listed(p, main) == 3, lambda: "the grid shows %d documents, not 3" % listed(p, main))
    for row in range(3):
        table.queryTable().addRowSelection(row)
    p.press("Migrate", within=main)
    p.find_text("Tag the selected 3 documents for migration?")
    p.press("Yes")

    p.choose_menu(main, "Options", "Migrate Information")
    listing = p.find("dialog", "Migrate Information")
    grid = p.find("table", "Information to be Migrated", within=listing)
    wait_for(lambda: grid.queryTable().nRows == 3, lambda: "the migration list shows %d rows" % grid.queryTable().nRows)
    screenshot(os.path.join(OUTPUT, "migration-list.png"))
    p.press("Migrate", within=listing)

    target = p.find("dialog", "Migrate to Data Group")
    p.press("Select", within=target)
    picker = p.find("dialog", "Data Group Location")
    p.find("label", home + "/", within=picker)
    p.press("Create Dir", within=picker)
    naming = p.find("dialog", "Create New Directory")
    p.type_into(p.find("text", within=naming), "migrated")
    p.press("OK", within=naming)
    # The new folder, in upper case, is the picker's current folder; OK makes it the target.
    p.find("label", os.path.join(home, "MIGRATED") + "/", within=picker)
    p.press("OK", within=picker)
    # Until the picker has closed, the target window's Select has not ended.
    wait_for(lambda: p.first(lambda n: matches(n, "dialog", "Data Group Location")) is None,
             lambda: "the folder picker stayed open")
    p.type_into(p.field("Client Name:", within=target), "Harbour Claims")
    p.type_into(p.field("ID Number:", within=target), "HC01")
    p.type_into(p.field("Data Group Number:", within=target), "7")
    p.type_into(p.field("Max. Size (MB):", within=target), "600")
    p.press("Start", within=target)
    p.find_text("Migration Complete.", timeout=60)
    p.press("OK")
    # Every row went into the group and was marked: the list shows the project again, all "Yes".
    wait_for(lambda: grid.queryTable().nRows == 3 and all(
        grid.queryTable().getAccessibleAt(r, 27).name == "Yes" for r in range(3)),
        lambda: "the migration list does not show the three rows migrated")
    p.press("Close", within=listing)
    exit_program(p, main)


def load_and_display(p, control):
    main = log_in(p, PASSWORD)
    p.choose_menu(main, "Administration", "Load Data Group")
    dialog = p.find("dialog", "Load Data Group")
    p.press("Select Location", within=dialog)
    files = p.find("dialog", "Locate Data Group")
    p.type_into(p.find("text", "File name:", within=files, timeout=10), control)
    p.press("Open", within=files)
    p.press("Start", within=dialog)
    p.find_text("Load Process Finished.", timeout=120)
    p.press("OK")
    p.press("Close", within=dialog)

    p.choose_menu(main, "Administration", "Manage Data Groups")
    groups = p.find("dialog", "Manage Data Groups")
    p.find("list item", contains="HC010007", within=groups)
    p.press("Close", within=groups)

    open_project(p, main, "CLAIMS")
    p.press("Search", within=main)
    wait_for(lambda: listed(p, main) == 3, lambda: "the loaded project lists %d documents" % listed(p, main))
    table = p.find("table", "Search Results", within=main)
    table.queryTable().addRowSelection(0)
    p.press("Display", within=main)
    p.find("label", contains="Page 1 of", within=main)
    rows = view_pixels(p, main, os.path.join(OUTPUT, "migrated-page.png"))
    assert any(min(r, g, b) > 200 for row in rows for (r, g, b) in row), "the view shows no page"
    exit_program(p, main)


if __name__ == "__main__":
    main_guard(run)

# Project administration as an administrator does it: Manage Projects, a project added with three
# fields set in the index field dialog, documents written into it, Edit adding a field and removing
# one, a rename; a second project with an annotation folder purged through both questions; then the
# renamed project opened from the outline finds its documents. Screenshots of both dialogs, the
# list and the result grid.
# Usage: projects_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import choose_combo, choose_option, main_guard, screenshot, select_item, started, wait_for  # noqa: E402
from mainroad import exit_program, listed, log_in, open_project  # noqa: E402
from workstation import add_documents, qfdb, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD)
    try:
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            administer(p, central)
        rows = qfdb(PROGRAM, "sql", os.path.join(central, "ZRBSYS.MDB"),
                    "SELECT PROJNAME, IDNAME1, IDNAME2, IDNAME3, IDTYPE4 FROM PROJECTSETUP")
        assert rows.splitlines() == ["CLAIMS 2\tPOLICY\tDUE\tLOADED\t0"], "the stored projects are %r" % rows
        assert not os.path.exists(os.path.join(central, "ANNOTE2")), "the purged project's annotation folder stayed"
        assert not os.path.exists(os.path.join(central, "INDX2.MDB")), "the purged project's index database stayed"
    finally:
        for folder in (home, central):
            shutil.rmtree(folder, ignore_errors=True)


def add_field(p, name, type_name, option=None):
    """In the open index field dialog: the name, the type and the wildcard option, then OK."""
    dialog = p.find("dialog", contains="Index #")
    p.type_into(p.field("Index Field Name:", within=dialog), name)
    choose_combo(combo(p, dialog, "Field Type:"), type_name)
    if option:
        choose_option(p.find("radio button", option, within=dialog))
    return dialog


def combo(p, dialog, label):
    """The combo box that a label names (its own name is its value)."""
    label_node = p.find("label", label, within=dialog)
    for rel in label_node.getRelationSet():
        if rel.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            return rel.getTarget(0)
    raise AssertionError("the label %r names no control" % label)


def administer(p, central):
    main = log_in(p, PASSWORD)
    p.choose_menu(main, "Administration", "Manage Projects")
    projects = p.find("dialog", "Manage Projects")

    # A new project with three fields.
    p.act_opening_modal(p.find("push button", "Add", within=projects))
    info = p.find("dialog", "Add New Project")
    p.type_into(p.field("Project Name:", within=info), "claims")
    for name, type_name, option in (("policy", "Text", "End of Criteria"), ("amount", "Number", None), ("due", "Date", None)):
        p.act_opening_modal(p.find("push button", "Add", within=info))
        dialog = add_field(p, name, type_name, option)
        if name == "due":
            screenshot(os.path.join(OUTPUT, "index-dialog.png"))
        p.press("OK", within=dialog)
        p.find("list item", name.upper(), within=info)
    screenshot(os.path.join(OUTPUT, "project-dialog.png"))
    p.press("Save", within=info)
    p.find("list item", "CLAIMS", within=projects)
    add_documents(PROGRAM, central, 1, [(n, "AB120001", ["'P%d'" % n, str(n * 10), "#1/%d/2001#" % n]) for n in range(1, 6)])

    # Edit: a Date field added, field 2 removed, and the project renamed.
    select_item(p.find("list item", "CLAIMS", within=projects))
    p.act_opening_modal(p.find("push button", "Edit", within=projects))
    info = p.find("dialog", "Edit Project Information")
    p.find("list item", "AMOUNT", within=info)
    p.act_opening_modal(p.find("push button", "Add", within=info))
    p.find_text("Index Field Changes will take place immediately after editing.")
    p.act_opening_modal(p.find("push button", "OK"))
    dialog = add_field(p, "loaded", "Date")
    p.press("OK", within=dialog)
    p.find("list item", "LOADED", within=info)
    select_item(p.find("list item", "AMOUNT", within=info))
    p.act_opening_modal(p.find("push button", "Remove", within=info))
    p.find_text("Removing Index Field 2 will permanently remove all data for this field.")
    p.press("Yes")
    wait_for(lambda: p.first(lambda n: n.getRoleName() == "list item" and n.name == "AMOUNT", within=info) is None,
             lambda: "the removed field is still listed")
    p.type_into(p.field("Project Name:", within=info), "Claims 2")
    p.press("Save", within=info)
    p.find("list item", "CLAIMS 2", within=projects)

    # A second project with an annotation folder, purged through both questions.
    p.act_opening_modal(p.find("push button", "Add", within=projects))
    info = p.find("dialog", "Add New Project")
    p.type_into(p.field("Project Name:", within=info), "second")
    p.act_opening_modal(p.find("push button", "Add", within=info))
    p.press("OK", within=add_field(p, "only", "Text"))
    p.find("list item", "ONLY", within=info)
    p.press("Save", within=info)
    marks = os.path.join(central, "ANNOTE2", "00000")
    os.makedirs(marks)
    open(os.path.join(marks, "00000001.ART"), "wb").close()
    screenshot(os.path.join(OUTPUT, "project-list.png"))
    select_item(p.find("list item", "SECOND", within=projects))
    p.act_opening_modal(p.find("push button", "Purge", within=projects))
    p.find_text("Purging Project SECOND will permanently delete the project")
    p.act_opening_modal(p.find("push button", "Yes"))
    p.find_text("Are you sure you wish to permanently remove project SECOND from the system?")
    p.press("Yes")
    wait_for(lambda: p.first(lambda n: n.getRoleName() == "list item" and n.name == "SECOND", within=projects) is None,
             lambda: "the purged project is still listed")
    p.press("Close", within=projects)

    # The renamed project opens from the outline and finds its documents.
    open_project(p, main, "CLAIMS 2")
    p.press("Search", within=main)
    wait_for(lambda: listed(p, main) == 5, lambda: "the grid lists %d documents, not 5" % listed(p, main))
    screenshot(os.path.join(OUTPUT, "grid.png"))
    exit_program(p, main)


if __name__ == "__main__":
    main_guard(run)

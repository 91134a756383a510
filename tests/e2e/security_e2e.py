# Security as an administrator sets it up and a user then meets it: ADMIN adds a user with a
# password, gives it View Documents on one of two projects through User Rights, puts it in a new
# group, and adds two security levels on that project, one granted to the group and one to
# nobody; after Log Off the user logs in, sees only that project, and its search finds the
# unmarked document and the group's, not the other. Screenshots of the rights, level and load
# rules dialogs and of the user's result grid.
# Usage: security_e2e.py PROGRAM OUTPUT_FOLDER
import os
import shutil
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import main_guard, matches, read, screenshot, select_item, started, wait_for  # noqa: E402
from mainroad import exit_program, listed, log_in, open_project  # noqa: E402
from workstation import add_project, qfdb, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
USER, USER_PASSWORD = "CLERK", "TELLER 9"
# The levels get LEVELID 1 (granted to the group) and 2 (to nobody), the first ones of the table.
DOCUMENTS = [(1, "OPEN", None), (2, "TEAMWORK", "-1-"), (3, "HIDDEN", "-2-")]


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    home, central = workstation(PROGRAM, PASSWORD)
    try:
        add_project(PROGRAM, central, 1, "CLAIMS", [("CUSTOMER", 10, True)])
        add_project(PROGRAM, central, 2, "POLICIES", [("HOLDER", 10, True)])
        rows = ["INSERT INTO INDEX1 (INDEXID, DATAGROUP, TYPE, SECURE, IFIELD1%s) VALUES (%d, 'AB120001', -1, 0, '%s'%s)"
                % (", SECURELIST" if levels else "", indexid, name, ", '%s'" % levels if levels else "")
                for indexid, name, levels in DOCUMENTS]
        qfdb(PROGRAM, "sql", os.path.join(central, "INDX1.MDB"), "-", stdin=("\n".join(rows) + "\n").encode())
        with started([PROGRAM], {"QUILLFILE_HOME": home}, OUTPUT) as p:
            administer(p)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(central, ignore_errors=True)


def answer(p, text, button="OK"):
    """Waits for the message box that shows `text` and presses its button."""
    box = p.wait(lambda n: matches(n, "alert") and p.first(lambda m: text in (read(m, lambda x: x.name, "") or ""), within=n),
                 "no message box %r appeared" % text)
    p.press(button, within=box)


def administer(p):
    main = log_in(p, PASSWORD)
    p.choose_menu(main, "Administration", "Manage System Security")
    security = p.find("dialog", "Security")

    # The user, stored through User Rights, which gives it View Documents on CLAIMS.
    p.press("Add User", within=security)
    user = p.find("dialog", "User Information")
    p.type_into(p.field("User Name:", within=user), USER.lower())
    p.type_into(p.field("Password:", within=user), USER_PASSWORD)
    p.type_into(p.field("Confirm Password:", within=user), USER_PASSWORD)
    p.press("User Rights", within=user)
    answer(p, "The User Information must be saved before setting up User Rights.", "Yes")
    rights = p.find("dialog", "User Rights")
    p.find("combo box", "CLAIMS", within=rights)
    view = p.find("check box", "View Documents", within=rights)
    view.queryAction().doAction(0)
    wait_for(lambda: view.getState().contains(pyatspi.STATE_CHECKED), lambda: "View Documents stays cleared")
    screenshot(os.path.join(OUTPUT, "rights.png"))
    p.press("Save", within=rights)
    answer(p, "Rights for project CLAIMS were successfully saved.")
    p.press("Close", within=rights)
    p.press("Save", within=user)
    p.find("list item", USER, within=security)

    # The group with the user as its member.
    p.press("Add Group", within=security)
    group = p.find("dialog", "Group Information")
    p.type_into(p.field("Group Name:", within=group), "TEAM")
    select_item(p.find("list item", USER, within=group))
    p.press("Add to the group", within=group)
    p.press("Save", within=group)
    p.find("list item", "TEAM", within=security)
    p.press("Close", within=security)

    # The two levels on CLAIMS, the first project of the list. The project open before is closed,
    # and the main window shows its project panel afterwards.
    open_project(p, main, "CLAIMS")
    p.choose_menu(main, "Administration", "Manage Document Security")
    levels = p.find("dialog", "Document Security Levels")
    for name, granted in (("TEAM LEVEL", "TEAM"), ("NOBODY", None)):
        p.press("Add", within=levels)
        level = p.find("dialog", "Document Security Level Information")
        p.type_into(p.field("Security Level Name:", within=level), name)
        if granted:
            select_item(p.find("list item", granted, within=level))
            p.press("Grant access", within=level)
            p.press("Load Rules", within=level)
            rules = p.find("dialog", "Document Security Load Rules")
            p.field("CUSTOMER", within=rules)
            screenshot(os.path.join(OUTPUT, "load-rules.png"))
            p.press("Close", within=rules)
            screenshot(os.path.join(OUTPUT, "level.png"))
        p.press("Save", within=level)
        p.find("list item", name, within=levels)
    p.press("Close", within=levels)
    p.find("label", "Select a Project", within=main)
    p.find("list", "Available Projects", within=main)

    # The user's view: one project, and of its documents the unmarked one and the group's.
    p.choose_menu(main, "View", "Log  Off")
    main = log_in(p, USER_PASSWORD, USER)
    p.find("list item", contains="CLAIMS", within=main)
    assert p.first(lambda n: matches(n, "list item", contains="POLICIES"), within=main) is None, "POLICIES is listed"
    open_project(p, main, "CLAIMS")
    # No criteria: every document the user may see. A press that came while the project panel's
    # own Search button still stood there is pressed again.
    for attempt in range(3):
        p.press("Search", within=main)
        try:
            wait_for(lambda: listed(p, main) >= 1, lambda: "the search found no document", timeout=10)
            break
        except AssertionError:
            if attempt == 2:
                raise
    table = p.find("table", "Search Results", within=main)
    wait_for(lambda: sorted(found(table)) == ["OPEN", "TEAMWORK"], lambda: "the search found %r" % found(table))
    screenshot(os.path.join(OUTPUT, "user-results.png"))
    exit_program(p, main)


def found(table):
    """The CUSTOMER cells of the result grid (the hidden id column comes first)."""
    grid = table.queryTable()
    return [read(grid.getAccessibleAt(r, 1), lambda n: n.name, "") for r in range(grid.nRows)]


if __name__ == "__main__":
    main_guard(run)

# Steps of the main road that several scripts walk as a person does: logging in, opening a project,
# listing every document of a project in the result grid, and leaving by Exit.
import pyatspi

from atspi_driver import matches, read, select_item, wait_for


def log_in(p, password, user="ADMIN"):
    """Logs `user` (ADMIN unless named) in with `password`; returns the main window once it is active."""
    login = p.find("dialog", contains="Login")
    p.type_into(p.field("User Name", within=login), user)
    p.type_into(p.field("Password", within=login), password)
    p.press("OK", within=login)
    return p.find("frame", "Quillfile", states=(pyatspi.STATE_ACTIVE,))


def open_project(p, main, project):
    """Opens `project` from the outline and waits for its search page."""
    select_item(p.find("list item", contains=project, within=main))
    p.press("Search", within=main)
    p.find("label", "Search Type:", within=main)


def exit_program(p, main):
    """Ends the program by View > Exit and checks that it ended cleanly."""
    p.choose_menu(main, "View", "Exit")
    assert p.wait_end() == 0, "Exit did not end the program cleanly"


def log_in_and_list(p, password, project):
    """Logs ADMIN in with `password`, opens `project` from the outline and searches without
    criteria; returns the main window once the result grid holds a document."""
    main = log_in(p, password)
    open_project(p, main, project)
    # No criteria: every document of the project. A press that came while the project panel's
    # own Search button still stood there is pressed again.
    for attempt in range(3):
        p.press("Search", within=main)
        try:
            wait_for(lambda: listed(p, main) >= 1, lambda: "the search found no document", timeout=10)
            return main
        except AssertionError:
            if attempt == 2:
                raise


def listed(p, main):
    """The rows of the result grid now; 0 while it is not shown."""
    table = p.first(lambda n: matches(n, "table", "Search Results"), within=main)
    return read(table, lambda t: t.queryTable().nRows, 0) if table is not None else 0

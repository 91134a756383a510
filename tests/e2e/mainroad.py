# Steps of the main road that several scripts walk as a person does: logging in, opening a project,
# listing every document of a project in the result grid, reading the document view's pixels, and
# leaving by Exit.
import pyatspi

from atspi_driver import clean, extents, has_state, matches, read, screen_pixels, screenshot, select_item, wait_for


def log_in(p, password):
    """Logs ADMIN in with `password`; returns the main window once it is active."""
    login = p.find("dialog", contains="Login")
    p.type_into(p.field("User Name", within=login), "ADMIN")
    p.type_into(p.field("Password", within=login), password)
    p.press("OK", within=login)
    return p.find("frame", "Quillfile", states=(pyatspi.STATE_ACTIVE,))


def open_project(p, main, project):
    """Opens `project` from the outline and waits until its criteria panel is the one in view, so
    that the next press of Search is the criteria panel's."""
    select_item(p.find("list item", contains=project, within=main))
    p.press("Search", within=main)
    p.find("label", "Search Type:", within=main)
    wait_for(lambda: criteria_in_view(p, main), lambda: "the criteria panel did not come into view")


def criteria_in_view(p, main):
    """Whether the criteria panel is in view: the panels out of view are disabled, so its Clear
    Criteria button is usable and no Global Search button (one on each other list panel) is."""
    return (p.first(lambda n: matches(n, "push button", "Clear Criteria"), within=main) is not None
            and p.first(lambda n: matches(n, "push button", "Global Search"), within=main) is None)


def exit_program(p, main):
    """Ends the program by View > Exit and checks that it ended cleanly."""
    p.choose_menu(main, "View", "Exit")
    assert p.wait_end() == 0, "Exit did not end the program cleanly"


def log_in_and_list(p, password, project):
    """Logs ADMIN in with `password`, opens `project` from the outline and searches without
    criteria; returns the main window once the result grid holds a document."""
    main = log_in(p, password)
    open_project(p, main, project)
    # No criteria: every document of the project.
    p.press("Search", within=main)
    wait_for(lambda: listed(p, main) >= 1, lambda: "the search found no document")
    return main


def image_view(p, main):
    """The document view's image surface, once it is shown."""
    return p.wait(lambda n: clean(read(n, lambda x: x.name, "")) == "Document Image"
                  and has_state(n, pyatspi.STATE_SHOWING),
                  "the document view's image is not shown", within=main)


def view_pixels(p, main, picture):
    """The pixels the document view's image surface shows now, as rows of (r, g, b), once the
    program has drawn all it was asked to; a picture of the screen saved as `picture` beside."""
    p.round_trip()
    x, y, w, h = extents(image_view(p, main))
    screenshot(picture)
    return screen_pixels(x, y, w, h)


def listed(p, main):
    """The rows of the result grid now; 0 while it is not shown."""
    table = p.first(lambda n: matches(n, "table", "Search Results"), within=main)
    return read(table, lambda t: t.queryTable().nRows, 0) if table is not None else 0

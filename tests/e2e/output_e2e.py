# Document output as a person does it: the 7-page captured document of the output fixture displayed,
# pages 2 to 3 printed through the print dialog to the default queue of a private print scheduler,
# the document exported as multi-page TIFF files into the program folder, and e-mailed through the
# send dialog to a private SMTP server; what the queue, the files and the mail hold is read back.
# Then, on a scheduler whose queue is not the default, a page print says there is no default printer
# until the print dialog has chosen the queue.
# Usage: output_e2e.py PROGRAM OUTPUT_FOLDER
import email
import logging
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import (_walk, choose_combo, choose_option, main_guard, matches, netpbm_rows, node_text, read,  # noqa: E402
                          started, wait_for)
from mainroad import exit_program, log_in_and_list, view_pixels  # noqa: E402
from printserver import QUEUE, PrintServer  # noqa: E402
from workstation import qffixture, workstation  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
OUTPUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp()
PASSWORD = "OPEN SESAME 7"
MAIL_USER, MAIL_PASSWORD = "archive", "Mail Secret 42"
PAGES = 7
# The fixture's page k shows k ink squares in a row; odd pages are bitonal, even ones colour.
BITONAL_PAGES, COLOUR_PAGES = [1, 3, 5, 7], [2, 4, 6]
# The note of the mail: each defined field's name, ": ", its value and a line end; two line ends
# more, then 24 spaces.
NOTE = b"TITLE: CAPTURED SEVEN PAGES\r\n\r\n\r\n" + b" " * 24


def run():
    os.makedirs(OUTPUT, exist_ok=True)
    for tool in ("pdfinfo", "pdftoppm", "tiffinfo", "convert", "lpstat"):
        assert shutil.which(tool), "%s is missing: scripts/install-deps installs it" % tool
    with MailServer() as mail:
        # Print Direct to Driver on: it changes nothing, every print goes through the scheduler.
        home, central = workstation(PROGRAM, PASSWORD, {"GENERAL": {"PRINTDIRECT": "1"}, "MAIL": {
            "MODE": "SMTP", "SERVER": "127.0.0.1", "PORT": str(mail.port), "TLS": "NONE", "USER": MAIL_USER,
            "SENDER": "archive@example.com"}})
        try:
            documents = dict(qffixture(PROGRAM, "output", central))
            with PrintServer() as cups, started([PROGRAM], dict(cups.env, QUILLFILE_HOME=home), OUTPUT) as p:
                main = display(p, documents["captured"], "displayed-page-1.png")
                print_pages(p, main, cups)
                export(p, main, home)
                send(p, main, mail)
                exit_program(p, main)
            leaks = [path for path in files_under(home) if MAIL_PASSWORD.encode() in open(path, "rb").read()]
            assert not leaks, "the mail password was written into %s" % leaks
            # A scheduler whose one queue nobody made the default.
            with PrintServer(default=False) as cups, \
                    started([PROGRAM], dict(cups.env, QUILLFILE_HOME=home), OUTPUT) as p:
                main = display(p, documents["captured"], "no-default-printer.png")
                no_default_printer(p, main, cups)
                exit_program(p, main)
        finally:
            shutil.rmtree(home, ignore_errors=True)
            shutil.rmtree(central, ignore_errors=True)


def files_under(folder):
    return [os.path.join(d, f) for d, _, names in os.walk(folder) for f in names]


# ---- Pictures and their blocks ----

def dark_runs(row, first=0, last=None):
    """The runs of dark pixels (grey level below 128) along a row of grey levels, between two columns."""
    runs, dark_before = 0, False
    for level in row[first:last]:
        dark = level < 128
        runs += dark and not dark_before
        dark_before = dark
    return runs


def blocks(rows, first=0, last=None):
    """The number of squares in the row of squares of a picture of a fixture page: the most dark runs
    any row has between the two columns (the page's edges)."""
    return max(dark_runs(row, first, last) for row in rows)


def grey(rows):
    return [[(r * 299 + g * 587 + b * 114) // 1000 for (r, g, b) in row] for row in rows]


def page_pictures(path, pages=None):
    """The pages of an image file (TIFF) or a PDF as rows of grey levels, the PDF's sheets rendered at 50 dpi."""
    if path.endswith(".pdf"):
        folder = tempfile.mkdtemp()
        try:
            subprocess.run(["pdftoppm", "-gray", "-r", "50", path, os.path.join(folder, "sheet")], check=True)
            return [netpbm_rows(open(os.path.join(folder, name), "rb").read()) for name in sorted(os.listdir(folder))]
        finally:
            shutil.rmtree(folder)
    return [netpbm_rows(subprocess.run(["convert", "%s[%d]" % (path, n), "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                                       check=True, capture_output=True).stdout) for n in range(pages)]


def tiff_directories(path):
    """(page count, the compressions named) of a TIFF file, as tiffinfo reads it."""
    info = subprocess.run(["tiffinfo", path], capture_output=True).stdout.decode(errors="replace")
    return info.count("TIFF Directory"), set(re.findall(r"Compression Scheme: (.+)", info))


# ---- The road ----

def display(p, captured, picture):
    """Displays the captured document; its first page shows one square (seen in `picture`)."""
    main = log_in_and_list(p, PASSWORD, "OUTPUT")
    grid = p.find("table", "Search Results", within=main).queryTable()
    rows = [read(grid, lambda g: g.getAccessibleAt(r, 0).name, "") for r in range(grid.nRows)]
    assert captured in rows, "the grid lists %r, not the captured document %s" % (rows, captured)
    grid.addRowSelection(rows.index(captured))
    p.press("Display", within=main)
    p.find("label", "Page 1 of %d" % PAGES, within=main)
    expect_shown_page(p, main, 1, picture)
    return main


def expect_shown_page(p, main, number, picture):
    """The document view shows the page with `number` squares, on the view's dark ground."""
    rows = grey(view_pixels(p, main, os.path.join(OUTPUT, picture)))
    # The page's edges: the white span of a row below the squares.
    white = [x for x, level in enumerate(rows[len(rows) * 7 // 8]) if level > 200]
    assert white, "%s: the view shows no page" % picture
    shown = blocks(rows, white[0], white[-1] + 1)
    assert shown == number, "%s: the view shows a page of %d squares, not page %d" % (picture, shown, number)


def menu(p, main, item):
    p.find("menu item", "View", within=main).queryAction().doAction(0)
    p.act_opening_modal(p.find("menu item", contains=item))


def box_saying(p, text):
    """The message box showing `text`."""
    return p.wait(lambda n: read(n, lambda x: x.getRoleName()) in ("alert", "dialog")
                  and p.first(lambda c: text in node_text(c), within=n) is not None,
                  "no box says %r" % text)


def print_pages(p, main, cups):
    """Pages 2 to 3 through the print dialog: the queue receives a job of two sheets, pages 2 and 3,
    and the view shows page 1 again."""
    menu(p, main, "Print Document")
    dialog = p.find("dialog", "Print")
    printer = p.find("combo box", within=dialog)
    assert read(printer, lambda n: n.name) == QUEUE, "the dialog offers %r, not the scheduler's default queue" \
        % read(printer, lambda n: n.name)
    # The range is among the options the dialog shows on asking.
    p.press("Options >>", within=dialog)
    choose_option(p.find("radio button", "Pages from", within=dialog))
    start, end = [n for n in _walk(dialog) if matches(n, "spin button")][:2]
    # To first: the From box may not pass the To box.
    end.queryValue().currentValue = 3
    start.queryValue().currentValue = 2
    wait_for(lambda: (start.queryValue().currentValue, end.queryValue().currentValue) == (2, 3),
             lambda: "the range boxes show %s to %s" % (start.queryValue().currentValue, end.queryValue().currentValue))
    p.act_opening_modal(p.find("push button", "Print", within=dialog))
    expect_printed(cups, 1, [2, 3], "printed")
    p.find("label", "Page 1 of %d" % PAGES, within=main)
    expect_shown_page(p, main, 1, "after-print.png")


def no_default_printer(p, main, cups):
    """With no default printer, Print Current Page says so and sends the queue nothing; once the
    print dialog has chosen the queue, the page prints go there too."""
    menu(p, main, "Print Current Page")
    p.press("OK", within=box_saying(p, "A default printer has not been selected."))
    p.round_trip()
    assert cups.completed_jobs() == 0 and not os.path.exists(cups.output), "the queue received a job"

    # The dialog's selection choice is the current page.
    menu(p, main, "Print Document")
    dialog = p.find("dialog", "Print")
    p.press("Options >>", within=dialog)
    choose_option(p.find("radio button", "Selection", within=dialog))
    p.act_opening_modal(p.find("push button", "Print", within=dialog))
    expect_printed(cups, 1, [1])

    p.press(None, within=main, names=("Next Page - Page Down",))
    p.find("label", "Page 2 of %d" % PAGES, within=main)
    menu(p, main, "Print Current Page")
    p.press("OK", within=box_saying(p, "Printing Complete."))
    expect_printed(cups, 2, [2], "printed-current-page")


def expect_printed(cups, jobs, pages, picture=None):
    """The queue has finished `jobs` jobs, the last one's sheets showing `pages`; its sheets saved as
    PNG pictures named from `picture` when one is given."""
    wait_for(lambda: cups.completed_jobs() == jobs, lambda: "the queue finished %d jobs, not %d:\n%s"
             % (cups.completed_jobs(), jobs, cups.log()), timeout=30)
    info = subprocess.run(["pdfinfo", cups.output], capture_output=True).stdout.decode(errors="replace")
    sheets = re.search(r"^Pages:\s+(\d+)", info, re.M)
    assert sheets and int(sheets.group(1)) == len(pages), "the queue received %s" % info
    shown = [blocks(sheet) for sheet in page_pictures(cups.output)]
    assert shown == pages, "the printed sheets show %s squares, not pages %s" % (shown, pages)
    if picture:
        subprocess.run(["pdftoppm", "-png", "-r", "50", cups.output, os.path.join(OUTPUT, picture)], check=True)


def export(p, main, home):
    """The document as multi-page TIFF into the program folder: the bitonal pages into NAME-BW.TIF
    (Group 4), the colour pages into NAME-COLOR.TIF (LZW), in page order."""
    menu(p, main, "Export Document")
    dialog = p.find("dialog", "Export Document")
    p.type_into(p.field("Base Output File Name:", within=dialog), "SEVEN")
    # The type list opens on its first entry, BMP.
    choose_combo(p.find("combo box", "BMP", within=dialog), "TIF (Multi-Page)")
    p.act_opening_modal(p.find("push button", "OK", within=dialog))
    p.press("OK", within=box_saying(p, "Export Complete."))
    wait_for(lambda: p.first(lambda n: matches(n, "dialog", "Export Document")) is None,
             lambda: "the export dialog stays open")
    for name, pages, compression in (("SEVEN-BW.TIF", BITONAL_PAGES, "CCITT Group 4"), ("SEVEN-COLOR.TIF", COLOUR_PAGES, "LZW")):
        path = os.path.join(home, name)
        assert os.path.exists(path), "the export wrote no %s: the folder holds %s" % (name, os.listdir(home))
        count, schemes = tiff_directories(path)
        assert count == len(pages) and schemes == {compression}, \
            "%s holds %d pages compressed %s, not %d %s" % (name, count, schemes, len(pages), compression)
        shown = [blocks(page) for page in page_pictures(path, count)]
        assert shown == pages, "%s holds the pages %s, not %s" % (name, shown, pages)
        subprocess.run(["convert", path, os.path.join(OUTPUT, name.replace(".TIF", "-%d.png"))], check=True)


def send(p, main, mail):
    """Every page by e-mail: the send dialog takes the recipient and subject, the password is asked,
    and the server receives the note with BW.TIF and CG.TIF."""
    menu(p, main, "Email Document")
    dialog = p.find("dialog", "Email Document")
    p.act_opening_modal(p.find("push button", "Start", within=dialog))
    compose = p.find("dialog", "Send Email")
    p.type_into(p.field("To:", within=compose), "claims@example.com")
    p.type_into(p.field("Subject:", within=compose), "Seven pages")
    p.act_opening_modal(p.find("push button", "Send", within=compose))
    logon = p.find("dialog", "Mail Server Logon")
    p.type_into(p.find("password text", within=logon), MAIL_PASSWORD)
    p.act_opening_modal(p.find("push button", "OK", within=logon))
    wait_for(lambda: mail.messages, lambda: "the mail server received nothing")
    wait_for(lambda: p.first(lambda n: matches(n, "dialog", "Email Document")) is None,
             lambda: "the e-mail dialog stays open")
    recipients, data = mail.messages[0]
    assert recipients == ["claims@example.com"], "the mail went to %s" % recipients
    message = email.message_from_bytes(data)
    assert message["Subject"] == "Seven pages", "the mail's subject is %r" % message["Subject"]
    parts = [part for part in message.walk() if not part.is_multipart()]
    note = [part for part in parts if part.get_content_type() == "text/plain"]
    assert len(note) == 1 and note[0].get_content_charset() == "windows-1252", "the note is %r" % note
    body = quoted_printable(note[0].get_payload().encode("ascii"))
    assert body == NOTE, "the note reads %r, not %r" % (body, NOTE)
    attached = {part.get_filename(): part.get_payload(decode=True) for part in parts if part.get_filename()}
    assert sorted(attached) == ["BW.TIF", "CG.TIF"], "the mail carries %s" % sorted(attached)
    for name, pages in (("BW.TIF", BITONAL_PAGES), ("CG.TIF", COLOUR_PAGES)):
        path = os.path.join(OUTPUT, "mailed-" + name)
        with open(path, "wb") as f:
            f.write(attached[name])
        count, _ = tiff_directories(path)
        shown = [blocks(page) for page in page_pictures(path, count)]
        assert shown == pages, "the attachment %s holds the pages %s, not %s" % (name, shown, pages)


def quoted_printable(encoded):
    """Quoted-printable text decoded strictly: a line ending in "=" goes on, every other line ends
    with CR LF, spaces at a line's end are kept (the encoder wrote those it meant as =20)."""
    lines = encoded.split(b"\r\n")
    out = b""
    for i, line in enumerate(lines):
        soft = line.endswith(b"=")
        line = line[:-1] if soft else line
        out += re.sub(rb"=([0-9A-F]{2})", lambda m: bytes([int(m.group(1), 16)]), line)
        if not soft and i < len(lines) - 1:
            out += b"\r\n"
    return out


class MailServer:
    """aiosmtpd on 127.0.0.1 at a free port, with one user and password; `messages` holds what it
    received as (recipients, bytes)."""

    def __enter__(self):
        # Logging in without TLS is what this server is for: the library's warnings about it are kept quiet.
        warnings.filterwarnings("ignore", module="aiosmtpd")
        logging.getLogger("mail.log").setLevel(logging.ERROR)
        from aiosmtpd.controller import Controller
        from aiosmtpd.smtp import AuthResult, LoginPassword
        self.messages = []
        messages = self.messages

        class Keep:
            async def handle_DATA(self, server, session, envelope):
                messages.append((list(envelope.rcpt_tos), envelope.original_content))
                return "250 OK"

        def check(server, session, envelope, mechanism, data):
            ok = isinstance(data, LoginPassword) and data.login == MAIL_USER.encode() \
                and data.password == MAIL_PASSWORD.encode()
            return AuthResult(success=ok, handled=False)

        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        self.port = s.getsockname()[1]
        s.close()
        self.controller = Controller(Keep(), hostname="127.0.0.1", port=self.port, authenticator=check,
                                     auth_required=True, auth_require_tls=False)
        self.controller.start()
        return self

    def __exit__(self, *exc):
        self.controller.stop()


if __name__ == "__main__":
    main_guard(run)

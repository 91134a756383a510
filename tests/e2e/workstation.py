# Program folders, central databases and projects with their documents for the end-to-end scripts,
# made with the program's own qfdb and qffixture tools, and the sections of ZRB.INI read back as the program left them.
import os
import subprocess
import tempfile


def qfdb(program, *args, stdin=None):
    """Runs the qfdb tool built beside the program; fails the script when it fails."""
    tool = os.path.join(os.path.dirname(program), "tools", "qfdb")
    r = subprocess.run([tool] + list(args), input=stdin, capture_output=True)
    assert r.returncode == 0, "qfdb %s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace"))
    return r.stdout.decode(errors="replace")


def qffixture(program, *args):
    """Runs the test-data tool built beside the program; returns its output lines split at TAB."""
    tool = os.path.join(os.path.dirname(program), "tools", "qffixture")
    r = subprocess.run([tool] + list(args), capture_output=True)
    assert r.returncode == 0, "qffixture %s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace"))
    return [line.split("\t") for line in r.stdout.decode(errors="replace").splitlines()]


def write_ini(home, sections):
    """ZRB.INI in the program folder with these sections ({name: {key: value}}), as Windows writes it."""
    lines = []
    for name, keys in sections.items():
        lines.append("[%s]" % name)
        lines += ["%s=%s" % (k, v) for k, v in keys.items()]
    with open(os.path.join(home, "ZRB.INI"), "wb") as ini:
        ini.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


def read_ini_section(home, section):
    """The keys of one section of ZRB.INI, names upper-cased; {} when the file or section is missing."""
    path = os.path.join(home, "ZRB.INI")
    if not os.path.exists(path):
        return {}
    keys, current = {}, None
    for line in open(path, "rb").read().decode("cp1252").splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1].strip().upper()
        elif current == section.upper() and "=" in line:
            key, value = line.split("=", 1)
            keys[key.strip().upper()] = value.strip()
    return keys


# What the main window's placement rules make of a section MAIN without a usable size or
# position, on the scripts' screen of 1280 x 1024 pixels at 96 dpi (15 twips a pixel, so
# 19200 x 15360 twips): the screen less 1000 twips each way, centred, each figure rounded to
# whole pixels on the way to the window and back (18200 twips = 1213.3 pixels, 500 = 33.3).
DEFAULT_MAIN_PLACEMENT = {"WIDTH": "18195", "HEIGHT": "14355", "LEFT": "495", "TOP": "495", "WINDOWSTATE": "0"}


def main_placement(home):
    """The main window's placement as section MAIN of ZRB.INI holds it: the keys of
    DEFAULT_MAIN_PLACEMENT, each None when missing."""
    main = read_ini_section(home, "MAIN")
    return {k: main.get(k) for k in DEFAULT_MAIN_PLACEMENT}


def workstation(program, password, ini=None):
    """A program folder whose ZRB.INI points at a new central database with ADMIN's password, plus
    any further sections and keys given; returns (home, central)."""
    home = tempfile.mkdtemp(prefix="qfe2e-home-")
    central = tempfile.mkdtemp(prefix="qfe2e-central-")
    qfdb(program, "create", "system", central, "--admin-password-stdin", stdin=(password + "\n").encode())
    sections = dict(ini or {})
    sections["GENERAL"] = dict({"QFCENTRALDBLOC": central}, **sections.get("GENERAL", {}))
    write_ini(home, sections)
    return home, central


def add_project(program, central, projid, name, fields, date_format="mm/dd/yyyy"):
    """A project made with the program's own creators: its three files and its definition row.
    `fields` lists (name, IFieldType, indexed) for fields 1 onward."""
    types = [("%d%s" % (t, "i" if ix else "")) for (_, t, ix) in fields] + ["0"] * (25 - len(fields))
    for kind in ("page", "annote"):
        qfdb(program, "create", kind, str(projid), central)
    qfdb(program, "create", "index", str(projid), central, ",".join(types))
    cols, vals = ["PROJNAME", "PROJID", "APPENDONLY", "FULLTEXT"], ["'%s'" % name, str(projid), "False", "False"]
    for n in range(1, 26):
        fname, ftype, fidx = fields[n - 1] if n <= len(fields) else ("", 0, False)
        cols += ["IDNAME%d" % n, "IDTYPE%d" % n, "IDINDEXED%d" % n, "IDFORMAT%d" % n]
        vals += ["'%s'" % fname, str(ftype), "True" if fidx else "False", "'%s'" % date_format if ftype == 8 else "''"]
    qfdb(program, "sql", os.path.join(central, "ZRBSYS.MDB"),
         "INSERT INTO PROJECTSETUP (%s) VALUES (%s)" % (", ".join(cols), ", ".join(vals)))


def add_documents(program, central, projid, documents, table=1):
    """Index rows of captured images in INDEX<table> of the project's INDX file: each document is
    (INDEXID, DATAGROUP, [IFIELD1 literal, IFIELD2 literal, ...]) with the values as SQL literals."""
    path = os.path.join(central, "INDX%d.MDB" % projid)
    lines = []
    for indexid, datagroup, values in documents:
        cols = ["INDEXID", "DATAGROUP", "TYPE", "SECURE"] + ["IFIELD%d" % (n + 1) for n in range(len(values))]
        vals = [str(indexid), "'%s'" % datagroup, "-1", "0"] + list(values)
        lines.append("INSERT INTO INDEX%d (%s) VALUES (%s)" % (table, ", ".join(cols), ", ".join(vals)))
    qfdb(program, "sql", path, "-", stdin=("\n".join(lines) + "\n").encode())

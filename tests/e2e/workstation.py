# Program folders and central databases for the end-to-end scripts, made with the program's own
# qfdb tool, and the sections of ZRB.INI read back as the program left them.
import os
import subprocess
import tempfile


def qfdb(program, *args, stdin=None):
    """Runs the qfdb tool built beside the program; fails the script when it fails."""
    tool = os.path.join(os.path.dirname(program), "tools", "qfdb")
    r = subprocess.run([tool] + list(args), input=stdin, capture_output=True)
    assert r.returncode == 0, "qfdb %s failed: %s" % (" ".join(args), r.stderr.decode(errors="replace"))
    return r.stdout.decode(errors="replace")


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


def workstation(program, password, ini=None):
    """A program folder whose ZRB.INI points at a new central database with ADMIN's password, plus
    any further sections given; returns (home, central)."""
    home = tempfile.mkdtemp(prefix="qfe2e-home-")
    central = tempfile.mkdtemp(prefix="qfe2e-central-")
    qfdb(program, "create", "system", central, "--admin-password-stdin", stdin=(password + "\n").encode())
    write_ini(home, dict({"GENERAL": {"QFCENTRALDBLOC": central}}, **(ini or {})))
    return home, central

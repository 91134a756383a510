# A private CUPS scheduler for the end-to-end scripts: cupsd run by the current user with its own
# configuration, spool and logs in a temporary folder, listening on a socket there, and one default
# queue that writes each job's PDF to a file, as a printer's driver would receive it.
import grp
import os
import pwd
import shutil
import subprocess
import tempfile
import time

CUPSD = "/usr/sbin/cupsd"
PDFTOPDF = "/usr/lib/cups/filter/pdftopdf"
QUEUE = "FILEPDF"

# The queue's printer description: it takes PDF, which the scheduler's pdftopdf filter prepares
# (page ranges, copies) as for any PDF printer; US Letter with quarter-inch side margins.
PPD = """*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "FILEPDF.PPD"
*Manufacturer: "Test"
*Product: "(PDF File)"
*ModelName: "PDF File"
*ShortNickName: "PDF File"
*NickName: "PDF File"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
"""


class PrintServer:
    """cupsd in a folder of its own; `env` points a program at it, `output` is the file its queue
    writes each job to (replaced by the next job). With `default` False the queue is there but is
    not the default, as on a system where nobody chose one."""

    def __init__(self, default=True):
        self.default = default
        self.folder = tempfile.mkdtemp(prefix="qfe2e-cups-")
        # Run as root, the scheduler runs its filters as the printing system's own user, who must
        # reach the spool inside this folder.
        os.chmod(self.folder, 0o755)
        self.socket = os.path.join(self.folder, "cups.sock")
        assert len(self.socket) < 100, "the scheduler's socket path %s is too long" % self.socket
        self.output = os.path.join(self.folder, "printed.pdf")
        self.env = {"CUPS_SERVER": self.socket}
        self.proc = None

    def _path(self, *parts):
        return os.path.join(self.folder, *parts)

    def _write(self, name, text):
        with open(self._path(name), "w") as f:
            f.write(text)

    def start(self):
        for program in (CUPSD, PDFTOPDF):
            assert os.access(program, os.X_OK), "%s is missing: scripts/install-deps installs cups" % program
        for sub in ("root/ppd", "spool", "cache", "state", "log"):
            os.makedirs(self._path(sub))
        files = ["ServerRoot %s" % self._path("root"), "RequestRoot %s" % self._path("spool"),
                 "CacheDir %s" % self._path("cache"), "StateDir %s" % self._path("state"),
                 "ErrorLog %s" % self._path("log", "error_log"), "AccessLog %s" % self._path("log", "access_log"),
                 "PageLog %s" % self._path("log", "page_log"), "FileDevice Yes"]
        if os.getuid() != 0:
            # An unprivileged scheduler runs everything as the user who started it.
            files += ["User %s" % pwd.getpwuid(os.getuid()).pw_name, "Group %s" % grp.getgrgid(os.getgid()).gr_name]
        self._write("cups-files.conf", "\n".join(files) + "\n")
        self._write("cupsd.conf", "\n".join([
            "Listen %s" % self.socket, "LogLevel info", "Browsing No", "WebInterface No", "DefaultAuthType None",
            "<Location />", "  Order allow,deny", "  Allow all", "</Location>"]) + "\n")
        tag = "DefaultPrinter" if self.default else "Printer"
        self._write(os.path.join("root", "printers.conf"), "\n".join([
            "<%s %s>" % (tag, QUEUE), "DeviceURI file://%s" % self.output, "State Idle", "Accepting Yes",
            "Shared No", "</%s>" % tag]) + "\n")
        self._write(os.path.join("root", "ppd", QUEUE + ".ppd"), PPD)
        log = open(self._path("log", "cupsd.out"), "wb")
        self.proc = subprocess.Popen([CUPSD, "-f", "-c", self._path("cupsd.conf"), "-s", self._path("cups-files.conf")],
                                     stdout=log, stderr=subprocess.STDOUT)
        log.close()
        end = time.monotonic() + 20
        while "device for %s:" % QUEUE not in self._lpstat("-v"):
            assert self.proc.poll() is None, "the print scheduler ended at once:\n%s" % self.log()
            assert time.monotonic() < end, "the print scheduler did not answer:\n%s" % self.log()
            time.sleep(0.1)
        default = self._lpstat("-d").strip()
        assert (default == "system default destination: %s" % QUEUE) == self.default, \
            "the print scheduler's default: %s" % default
        return self

    def _lpstat(self, *args):
        r = subprocess.run(["lpstat"] + list(args), env=dict(os.environ, **self.env), capture_output=True)
        return r.stdout.decode(errors="replace") if r.returncode == 0 else ""

    def log(self):
        text = []
        for name in ("cupsd.out", "error_log"):
            path = self._path("log", name)
            if os.path.exists(path):
                text.append(open(path, errors="replace").read()[-4000:])
        return "\n".join(text)

    def completed_jobs(self):
        """The number of jobs the queue has finished; 0 while one is still pending or printing."""
        if self._lpstat("-o", QUEUE).strip():
            return 0
        return len(self._lpstat("-W", "completed", "-o", QUEUE).splitlines())

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

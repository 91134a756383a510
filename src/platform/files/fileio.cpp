// File helpers that report failures as QfError with the runtime's file error numbers.
// The cause is worked out before the operation, since Qt's file errors do not carry it.
#include "platform/files/fileio.h"
#include "platform/error.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qf {
namespace {

// Reads, writes, copies and deletes files and folders by the program's own paths. A path is first
// turned into a host path by HostPathOf, often by way of ExistingFile or WritableTarget, which
// also test what must be there; then the operation runs, and its own failure goes to Fail, which
// throws. The text functions are layers over the byte functions, adding line splitting and the
// code page conversion. No state is kept between calls.
struct FileErrorText {
    long number;
    const char* text;
};

// The runtime's own descriptions, so that a reported error reads as users know it.
constexpr FileErrorText kFileErrors[] = {
    {fileerr::BadFileNameOrNumber, "Bad file name or number"},
    {fileerr::FileNotFound, "File not found"},
    {fileerr::DeviceIO, "Device I/O error"},
    {fileerr::DeviceUnavailable, "Device unavailable"},
    {fileerr::DiskNotReady, "Disk not ready"},
    {fileerr::PathFileAccess, "Path/File access error"},
    {fileerr::PathNotFound, "Path not found"},
};

[[noreturn]] void Fail(long number)
{
    for (const FileErrorText& e : kFileErrors)
        if (e.number == number) throw QfError(number, QString::fromLatin1(e.text));
    // A number without an entry in the table is still thrown, with an empty description.
    throw QfError(number, QString());
}

bool ParentExists(const QString& hostPath)
{
    // With a trailing slash the path would count as its own parent: "/a/b/" gives "/a/b" where
    // "/a" is wanted. The size test below keeps the root "/" whole.
    QString p = hostPath;
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    return QFileInfo(QFileInfo(p).absolutePath()).isDir();
}

// The file must exist and be a file.
QString ExistingFile(const QString& path)
{
    QString host = HostPathOf(path);
    const QFileInfo info(host);
    // Asked before exists(), which is true for a folder as well.
    if (info.isDir()) Fail(fileerr::PathFileAccess);
    if (!info.exists()) Fail(ParentExists(host) ? fileerr::FileNotFound : fileerr::PathNotFound);
    return host;
}

// The file may be missing but its folder must exist.
QString WritableTarget(const QString& path)
{
    QString host = HostPathOf(path);
    if (QFileInfo(host).isDir()) Fail(fileerr::PathFileAccess);
    if (!ParentExists(host)) Fail(fileerr::PathNotFound);
    return host;
}

void WriteAll(QIODevice& file, const QByteArray& bytes)
{
    // A partial write counts as a failure, just as the -1 of an error does.
    if (file.write(bytes) != bytes.size()) Fail(fileerr::DeviceIO);
}

QByteArray WithCrLf(const QString& text)
{
    // Line ends of any kind become CR LF, and a last line without one gets it too: "a\nb" is
    // written as two ended lines. Empty text gives no bytes.
    QStringList lines = SplitLines(text);
    QByteArray bytes;
    for (const QString& line : lines) bytes += ToCp1252(line) + "\r\n";
    return bytes;
}

} // namespace

QString HostPathOf(const QString& path)
{
    if (path.trimmed().isEmpty() || path.contains(QChar(0))) Fail(fileerr::BadFileNameOrNumber);
    const std::optional<QString> host = ResolvePath(path);
    if (!host) Fail(fileerr::DeviceUnavailable);
    const QChar drive = DriveLetter(ToSlashes(path));
    // The drive is known but its mount folder is not there, which is reported apart from a path
    // that cannot be resolved at all.
    if (!drive.isNull() && !QFileInfo(DriveMount(drive)).isDir()) Fail(fileerr::DiskNotReady);
    return *host;
}

// A path that cannot be resolved counts as no file, so false does not tell a missing file from a
// drive that is not ready. A folder gives false too.
bool FileExists(const QString& path)
{
    try {
        return QFileInfo(HostPathOf(path)).isFile();
    } catch (const QfError&) {
        return false;
    }
}

bool FolderExists(const QString& path)
{
    try {
        return QFileInfo(HostPathOf(path)).isDir();
    } catch (const QfError&) {
        return false;
    }
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(ExistingFile(path));
    if (!file.open(QIODevice::ReadOnly)) Fail(fileerr::PathFileAccess);
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got, so only error() tells a broken read from a short or empty
    // file.
    if (file.error() != QFileDevice::NoError) Fail(fileerr::DeviceIO);
    return bytes;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    const QString host = WritableTarget(path);
    const QFileInfo info(host);
    // isWritable() is false for a missing file too, so exists() is asked first to let a new file
    // through.
    if (info.exists() && !info.isWritable()) Fail(fileerr::PathFileAccess);
    // Unless the fallback below is used, the bytes go to a temporary file that takes the target's
    // place at commit(). An exception before that leaves the old file as it was.
    QSaveFile file(host);
    // A folder that only lets the file itself be rewritten still gets the write.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) Fail(fileerr::PathFileAccess);
    WriteAll(file, bytes);
    if (!file.commit()) Fail(fileerr::DeviceIO);
}

void AppendFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(WritableTarget(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) Fail(fileerr::PathFileAccess);
    WriteAll(file, bytes);
    // Writes are buffered, so a full disk may show only here; closing in the destructor would not
    // report it.
    if (!file.flush()) Fail(fileerr::DeviceIO);
}

// CR, LF and CR LF each end one line, and an end at the very close adds no empty line. "a\r\n\nb"
// gives a, an empty line and b, while "a\n" gives just a.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QStringList ReadTextLines(const QString& path) { return SplitLines(FromCp1252(ReadFileBytes(path))); }

void WriteTextFile(const QString& path, const QString& text) { WriteFileBytes(path, WithCrLf(text)); }

void AppendTextFile(const QString& path, const QString& text) { AppendFileBytes(path, WithCrLf(text)); }

void CopyFileTo(const QString& from, const QString& to)
{
    const QString source = ExistingFile(from);
    const QString target = WritableTarget(to);
    // Two names can lead to one file, through a link for example, and truncating the target would
    // then empty the source. A target that does not exist yet has no canonical path and so
    // differs.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) Fail(fileerr::PathFileAccess);
    const QFileInfo info(target);
    if (info.exists() && !info.isWritable()) Fail(fileerr::PathFileAccess);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) Fail(fileerr::PathFileAccess);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail(fileerr::PathFileAccess);
    // A block at a time, so that a large file never stands in memory whole; the copy is not
    // synced, being a working copy that a failure leaves out of use.
    QByteArray block(kCopyBlockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        // A negative count is a read error and 0 is the end of the file. On failure the partial
        // target is removed, so it cannot pass for a complete copy.
        if (read < 0 || (read > 0 && out.write(block.constData(), read) != read)) {
            out.close();
            out.remove();
            Fail(fileerr::DeviceIO);
        }
        if (read == 0) break;
    }
    // The last bytes may still be in the buffer, so a failure here discards the target as well.
    if (!out.flush()) {
        out.close();
        out.remove();
        Fail(fileerr::DeviceIO);
    }
}

void DeleteFile(const QString& path)
{
    QFile file(ExistingFile(path));
    if (!file.remove()) Fail(fileerr::PathFileAccess);
}

void RemoveFileIfPresent(const QString& path)
{
    if (!FileExists(path)) return;
    const QString host = HostPathOf(path);
    // Windows does not delete a read-only file, so the owner's rights are widened first. If that
    // fails, DeleteFile reports the outcome.
    QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DeleteFile(path);
}

void MakeFolder(const QString& path)
{
    const QString host = HostPathOf(path);
    // A file of that name blocks the folder as well.
    if (QFileInfo::exists(host)) Fail(fileerr::PathFileAccess);
    if (!ParentExists(host)) Fail(fileerr::PathNotFound);
    if (!QDir().mkdir(host)) Fail(fileerr::PathFileAccess);
}

void RemoveFolder(const QString& path)
{
    const QString host = HostPathOf(path);
    if (!QFileInfo(host).isDir()) Fail(fileerr::PathNotFound);
    // rmdir takes only an empty folder; RemoveFolderTree is the one that clears the contents
    // first.
    if (!QDir().rmdir(host)) Fail(fileerr::PathFileAccess);
}

void MakeFileWritable(const QString& path)
{
    QFile file(ExistingFile(path));
    // Adds the owner's rights to those the file has and takes none away.
    if (!file.setPermissions(file.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Fail(fileerr::PathFileAccess);
}

void RemoveFolderTree(const QString& path)
{
    const QString host = HostPathOf(path);
    const QFileInfo top(host);
    // A link at the top is refused, so the folder it points to is not emptied.
    if (!top.isDir() || top.isSymLink()) Fail(fileerr::PathNotFound);
    // Entries are listed without following links; a link to a folder is an entry of its own.
    const QFileInfoList entries =
        QDir(host).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        // Only real folders are entered; a link is removed itself and its target left alone. The
        // inner call resolves a host path again, so ResolvePath must accept those too. A failure
        // stops the walk, and entries removed by then stay removed.
        if (entry.isDir() && !entry.isSymLink())
            RemoveFolderTree(entry.absoluteFilePath());
        else if (!QFile::remove(entry.absoluteFilePath()))
            Fail(fileerr::PathFileAccess);
    }
    if (!QDir().rmdir(host)) Fail(fileerr::PathFileAccess);
}

} // namespace qf

// The locators of page files: the data group's folder with the retrieval-drive fallback and the
// insert-disc prompt, the names joined to it only while they stay inside it, the not-found messages.
#include "viewer/pagelocation.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/numbers.h"
#include "core/session.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "platform/files/paths.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include "viewer/coldpage.h"
#include "viewer/documentrecord.h"
#include <initializer_list>
#include <optional>

namespace qf {
namespace {

// Where a data group lies on the retrieval drive.
enum class RetrievalFolder { DataGroups, OrbiSet };

constexpr qsizetype kSubFolderLength = 5; // captured and COLD files lie under their first 5 characters

// True when `relative` (either separator), joined to a folder, names something inside it: it is not
// empty and has no root, no drive letter and no ".." component.
bool StaysInside(const QString& relative)
{
    const QString slashed = ToSlashes(relative);
    if (slashed.isEmpty() || slashed.startsWith(QLatin1Char('/')) || !DriveLetter(slashed).isNull() || slashed.contains(QChar(0)))
        return false;
    return !slashed.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// A data group's name as the one folder it names inside its parent.
bool IsFolderName(const QString& name)
{
    return StaysInside(name) && !ToSlashes(name).contains(QLatin1Char('/')) && name != QStringLiteral(".");
}

// The path as this system spells it (separators converted, a drive mapped, names found in any case).
QString Resolved(const QString& path) { return ResolvePath(path).value_or(ToSlashes(path)); }

// The path when a file or folder is there; nothing when not, or when its drive cannot be reached.
std::optional<QString> Existing(const QString& path)
{
    if (!FileExists(path) && !FolderExists(path)) return std::nullopt;
    return Resolved(path);
}

QString FirstChoice(const QString& dataGroup)
{
    // The program folder stands for the current folder in which an unregistered group was looked for.
    const QString& parent = CurrentDocument.gDocDGPath;
    return (parent.isEmpty() ? ProgramFolder() : parent) + dataGroup;
}

QString OnRetrievalDrive(const QString& dataGroup, RetrievalFolder where)
{
    const QString sub = where == RetrievalFolder::OrbiSet ? QStringLiteral("ORBISET\\") : QStringLiteral("DATAGRP\\");
    return AddTrailingBackslash(Settings.gRetDrive) + sub + dataGroup;
}

// The drive the prompt asks for: the letter and its colon, or the folder that stands for the drive.
QString DriveNamed()
{
    const QString drive = Settings.gRetDrive.trimmed();
    if (!DriveLetter(drive).isNull()) return drive.left(2).toUpper();
    QString folder = drive;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) folder.chop(1);
    return folder;
}

// The data group's folder, or nothing when the user cancelled the prompt.
std::optional<QString> FindDataGroupFolder(const QString& dataGroup, RetrievalFolder where)
{
    if (auto found = Existing(FirstChoice(dataGroup))) return found;
    const QString retrieval = OnRetrievalDrive(dataGroup, where);
    if (auto found = Existing(retrieval)) return found;
    const QString prompt = QStringLiteral("Data Group ") + dataGroup + QStringLiteral(" could not be located.  Please insert ") +
        dataGroup + QStringLiteral(" in drive ") + DriveNamed() + QLatin1Char('.');
    // The registered folder is not looked at again: only a disc can have arrived meanwhile.
    while (ui::MsgBox(prompt, ui::vbOKCancel) == ui::vbOK)
        if (auto found = Existing(retrieval)) return found;
    return std::nullopt;
}

void ReportMissing(const char* what, const QString& path, const QString& dataGroup)
{
    ui::MsgBox(QLatin1String(what) + QLatin1Char('\n') + path + QStringLiteral("\non data group ") + dataGroup + QLatin1Char('.'),
               ui::vbInformation | ui::vbOKOnly);
}

// The file `relative` (without extension) of the current data group with the first extension whose
// file exists; after the last one, the message `missing` names the path tried last.
QString LocatePageFile(const QString& relative, std::initializer_list<const char*> extensions, RetrievalFolder where,
                       const char* missing)
{
    const QString& dataGroup = CurrentDocument.gDocDataGroup;
    if (!IsFolderName(dataGroup) || !StaysInside(relative)) {
        const QString named = FirstChoice(dataGroup) + QLatin1Char('\\') + relative + QLatin1String(*(extensions.end() - 1));
        ReportMissing(missing, ToSlashes(named), dataGroup);
        return {};
    }
    const std::optional<QString> folder = FindDataGroupFolder(dataGroup, where);
    if (!folder) return {};
    QString path;
    for (const char* extension : extensions) {
        path = Resolved(*folder + QLatin1Char('/') + ToSlashes(relative) + QLatin1String(extension));
        if (FileExists(path)) return path;
    }
    ReportMissing(missing, path, dataGroup);
    return {};
}

QString ColdProject() { return QString::number(qint64(CurrentDocument.gDocType) - kColdTypeBase); }

} // namespace

QString ImagePageRelativePath(const QString& pageName)
{
    if (CurrentDocument.gDocType == kDiscImageDocument) {
        const QString three = pageName.mid(2, 3);
        const QString sub = LeadingNumber(three) > 99 ? three : pageName.mid(3, 2);
        return sub + QLatin1Char('\\') + pageName;
    }
    return QStringLiteral("IMG") + QString::number(-qint64(CurrentDocument.gDocType)) + QLatin1Char('\\') +
        pageName.left(kSubFolderLength) + QLatin1Char('\\') + pageName;
}

QString LocateImageFile(const QString& pageName)
{
    if (pageName.isEmpty()) return {};
    return LocatePageFile(ImagePageRelativePath(pageName), {".JPG", ".TIF"}, RetrievalFolder::DataGroups,
                          "Unable to locate image:");
}

QString LocateOrbiSetImage(const QString& pageName)
{
    if (pageName.isEmpty()) return {};
    return LocatePageFile(ImagePageRelativePath(pageName), {".TIF"}, RetrievalFolder::OrbiSet, "Unable to locate image:");
}

QString LocateColdPage(const QString& coldFileName)
{
    const QString relative = QStringLiteral("TXT") + ColdProject() + QLatin1Char('\\') + coldFileName.left(kSubFolderLength) +
        QLatin1Char('\\') + coldFileName;
    const QString report = LocatePageFile(relative, {".TXT"}, RetrievalFolder::DataGroups, "Unable to locate Cold Document:");
    if (report.isEmpty()) return {};
    const QString page = ProgramFile(QStringLiteral("COLDPAGE.TXT"));
    // A read-only file goes as any other here: removing it is a right of its folder. One that
    // cannot be removed is replaced by the extraction all the same, or it reports why it cannot.
    PassOverError([&] {
        if (FileExists(page)) DeleteFile(page);
    });
    return ExtractColdPage(page, report, CurrentDocument.gPageNum) ? page : QString();
}

QString LocateOverlayFile()
{
    const QString& dataGroup = CurrentDocument.gDocDataGroup;
    if (!IsFolderName(dataGroup)) return {};
    const std::optional<QString> folder = FindDataGroupFolder(dataGroup, RetrievalFolder::DataGroups);
    if (!folder) return {};
    const QString stem = *folder + QStringLiteral("/OVERLAYS/OL") + ColdProject();
    if (!FileExists(stem + QStringLiteral(".DAT"))) return {};
    const QString image = Resolved(stem + QStringLiteral(".TIF"));
    return FileExists(image) ? image : QString();
}

QString ExternalDocumentPath()
{
    const DocumentRecord& doc = CurrentDocument;
    const QString file = doc.gDocPages.value(0);
    if (file.isEmpty()) return {};
    if (doc.gDocDGPath.isEmpty()) return Resolved(file); // an attached file's path is complete
    if (!StaysInside(file)) {
        ui::MsgBox(QStringLiteral("Unable to locate file ") + ToSlashes(doc.gDocDGPath + file) + QLatin1Char('.'),
                   ui::vbInformation | ui::vbOKOnly);
        return {};
    }
    return Resolved(doc.gDocDGPath + file);
}

} // namespace qf

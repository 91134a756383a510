// Image Information and the current document's index paragraphs: the page's file named from the
// registered folder or from the image control, its length measured when the text is made.
#include "viewer/pageinfo.h"
#include "core/doctype.h"
#include "core/session.h"
#include "platform/files/paths.h"
#include "platform/ui/prompts.h"
#include "search/listoutput.h"
#include "viewer/documentrecord.h"
#include "viewer/pagelocation.h"
#include <QFileInfo>

namespace qf {
namespace {

constexpr qsizetype kPageNameLength = 8;

// A path of the archive's files as this system finds it (separators, drive, letter case).
QString HostPath(const QString& path) { return ResolvePath(path).value_or(ToSlashes(path)); }

// A file that cannot be measured counts as 0 bytes.
QString Displayed(const QString& path)
{
    const QFileInfo file(path);
    return QStringLiteral("Displayed image:\n") + path + QStringLiteral("\n\nSize:  ") +
        SingleText(file.isFile() ? file.size() : 0) + QStringLiteral(" Bytes");
}

QString NotDisplayed(const QString& path) { return QStringLiteral("Unable to display image:\n") + path; }

} // namespace

QString SingleText(qint64 bytes)
{
    const float single = float(bytes);
    if (single < 1e7f) return QString::number(qint64(single));
    // The mantissa loses its trailing zeros, as the runtime writes a Single ("1E+07").
    QString text = QString::number(double(single), 'E', 6);
    const qsizetype e = text.indexOf(u'E');
    QString mantissa = text.left(e);
    while (mantissa.endsWith(u'0')) mantissa.chop(1);
    if (mantissa.endsWith(u'.')) mantissa.chop(1);
    return mantissa + text.mid(e);
}

QString ImageInformationText(const ImagingOps& image)
{
    const DocumentRecord& doc = CurrentDocument;
    if (doc.gDocPages.isEmpty()) return QStringLiteral("There are no pages in this document.");
    if (doc.gPageNum < 1) return QStringLiteral("No page is displayed.");
    if (IsImageDocument(doc.gDocType)) {
        const QString& list = doc.gDocPages.first();
        if (list.size() / kPageNameLength < doc.gPageNum) return QStringLiteral("No page is displayed.");
        const QString pageName = list.mid((doc.gPageNum - 1) * kPageNameLength, kPageNameLength);
        if (image.HasImage()) return Displayed(image.LoadedFileName());
        return NotDisplayed(HostPath(doc.gDocDGPath + doc.gDocDataGroup + QLatin1Char('\\') + ImagePageRelativePath(pageName) +
                                     QStringLiteral(".TIF")));
    }
    if (doc.gDocType == kExternalDocument) {
        const QString path = HostPath(doc.gDocDGPath + doc.gDocPages.first());
        return image.HasImage() ? Displayed(path) : NotDisplayed(path);
    }
    return {};
}

void mnuPUViewImageInfo_Click(Viewer& v)
{
    v.host.ResetIdleCount();
    if (CurrentDocument.gDocID < 1) return;
    ui::MsgBox(ImageInformationText(v.image), ui::vbInformation | ui::vbOKOnly);
}

QString DocumentIndexInfoText()
{
    QString text;
    for (int field = 1; field <= kProjectFieldSlots; ++field)
        if (CurrentProject.gIDType[field] > 0)
            text += IndexParagraph(CurrentProject.gIDName[field], CurrentDocument.gDocValue[field]);
    return text;
}

} // namespace qf

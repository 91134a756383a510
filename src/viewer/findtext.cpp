// Find text: the hit looked for after the selection, then page by page with the page display, and
// the FIND section read with its limits and written back.
#include "viewer/findtext.h"
#include "core/doctype.h"
#include "core/ini.h"
#include "core/longoperation.h"
#include "core/session.h"
#include "core/values/valueparse.h"
#include "platform/ui/prompts.h"
#include "viewer/display.h"
#include "viewer/documentrecord.h"

namespace qf {
namespace {

const QString kSection = QStringLiteral("FIND");

void Tell(const char* text) { ui::MsgBox(QString::fromLatin1(text), ui::vbInformation | ui::vbOKOnly); }

// The hit of `what` in `text` from `from` on, selected; false without one.
bool SelectHit(SearchableText& text, const QString& what, int from)
{
    const qsizetype at = text.Text().indexOf(what, from, Qt::CaseInsensitive);
    if (at < 0) return false;
    text.Select(int(at), int(what.size()));
    return true;
}

double EdgeFrom(const QString& key, double screen)
{
    const std::optional<double> v = TextToNumber(ReadIni(kSection, key, QString()));
    return v && *v >= 0 && *v < screen ? *v : 0;
}

} // namespace

qint32 SearchPageCount(const DocumentRecord& document)
{
    return IsColdReport(document.gDocType) ? ColdPageCount(document) : ImagePageCount(document);
}

FindResult FindText(Viewer& v, SearchableText& text, const QString& what, FindOrigin origin,
                    const std::function<bool()>& stopAsked)
{
    if (what.isEmpty()) {
        Tell("Enter a word or phrase to find.");
        return FindResult::NothingToFind;
    }
    DocumentRecord& doc = CurrentDocument;
    qint64 page = 1;
    if (origin == findCurrentPosition) {
        if (SelectHit(text, what, text.SearchStart())) return FindResult::Found;
        page = qint64(doc.gPageNum) + 1;
    }
    // Window events run between the pages: whatever else they start must wait for the search.
    const LongOperationScope running;
    for (const qint32 count = SearchPageCount(doc); page <= count; ++page) {
        if (stopAsked && stopAsked()) return FindResult::Stopped;
        doc.gPageNum = ClampPage(page);
        DisplayCurrentPage(v);
        if (SelectHit(text, what, 0)) return FindResult::Found;
    }
    Tell("Search Text not found.");
    return FindResult::NotFound;
}

FindSettings ReadFindSettings(double screenWidth, double screenHeight)
{
    FindSettings s;
    s.left = EdgeFrom(QStringLiteral("LEFT"), screenWidth);
    s.top = EdgeFrom(QStringLiteral("TOP"), screenHeight);
    s.lastText = ReadIni(kSection, QStringLiteral("LASTTEXT"), QString());
    s.lastFrom = ReadIni(kSection, QStringLiteral("LASTFROM"), QString()) == QLatin1String("1") ? findStartOfDocument
                                                                                                : findCurrentPosition;
    return s;
}

void WriteFindSettings(const FindSettings& s)
{
    WriteIni(kSection, QStringLiteral("LEFT"), QString::number(qRound64(s.left)));
    WriteIni(kSection, QStringLiteral("TOP"), QString::number(qRound64(s.top)));
    WriteIni(kSection, QStringLiteral("LASTTEXT"), s.lastText.trimmed());
    WriteIni(kSection, QStringLiteral("LASTFROM"), QString::number(int(s.lastFrom)));
}

} // namespace qf

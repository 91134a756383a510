// Find text over the current document: the search from the position in the text view or from the
// first page, page by page through the page display, and the find window's settings in FIND.
#pragma once
#include "core/session.h"
#include "viewer/viewercontext.h"
#include <QString>
#include <functional>

namespace qf {

// The text view as the search reads and marks it.
class SearchableText {
public:
    virtual ~SearchableText() = default;
    virtual QString Text() const = 0;
    // Where a search from the current position begins: after the selection, at the caret when
    // nothing is selected.
    virtual int SearchStart() const = 0;
    virtual void Select(int start, int length) = 0;
};

// cmbFrom's items.
enum FindOrigin : int { findCurrentPosition = 0, findStartOfDocument = 1 };

enum class FindResult { Found, NotFound, Stopped, NothingToFind };

// The pages the search walks: a COLD report's count in front of "|", for any other document its
// page list's length divided by 8.
qint32 SearchPageCount(const DocumentRecord& document);

// Finds `what` without regard to case: from the current position in the text and then from the next
// page on, or from page 1; each page is shown by DisplayCurrentPage and searched from its start.
// A hit is selected. Before each page `stopAsked` lets pending window events run and answers
// whether the user asked the search to stop (nothing more is said then). An empty `what`: "Enter a
// word or phrase to find."; no hit up to the last page: "Search Text not found.".
FindResult FindText(Viewer& viewer, SearchableText& text, const QString& what, FindOrigin origin,
                    const std::function<bool()>& stopAsked);

// The find window's section FIND: its left and top edges in twips, the last text and origin.
struct FindSettings {
    double left = 0, top = 0;
    QString lastText{};
    FindOrigin lastFrom = findCurrentPosition;
};

// LEFT and TOP when numeric, at least 0 and below the screen's width and height (twips), else 0;
// LASTTEXT as stored; LASTFROM "1" Start of Document, anything else Current Position.
FindSettings ReadFindSettings(double screenWidth, double screenHeight);
// LEFT, TOP, LASTTEXT (trimmed) and LASTFROM.
void WriteFindSettings(const FindSettings& settings);

} // namespace qf

// The page range that the export and the e-mail dialogs ask for: all pages, a from-to range typed
// into two boxes (checked, exchanged when reversed, rounded), or the current page alone.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

enum class PagesChoice : int { All = 0, Pages = 1, Selection = 2 };

// Where the dialog puts the focus after a refused range.
enum class RangeFocus { None, From, To };

struct PageRangeAnswer {
    bool ok = false;
    qint32 from = 0, to = 0;
    bool exchanged = false; // the boxes' texts are to be exchanged (To was below From)
    RangeFocus focus = RangeFocus::None;
};

// "&Pages" reads each box's leading number (none reads as 0); a value below 1 or above `count`
// gets "Invalid starting page number." or "Invalid ending page number." (information icon) and
// no range. The values are rounded to whole numbers, halves to the even one.
PageRangeAnswer ChoosePageRange(PagesChoice choice, const QString& fromText, const QString& toText, qint32 count,
                                qint32 currentPage);

} // namespace qf

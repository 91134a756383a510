// The dialogs' page range: the two boxes read, checked against the page count and put in order.
#include "output/pagerange.h"
#include "core/numbers.h"
#include "platform/ui/prompts.h"
#include <utility>

namespace qf {

// Settles the first and last page for a dialog: the whole document and the current page are taken
// as given, without a check, while typed values are tested From first, so that two bad entries
// give one message and one focus.
PageRangeAnswer ChoosePageRange(PagesChoice choice, const QString& fromText, const QString& toText, qint32 count,
                                qint32 currentPage)
{
    PageRangeAnswer a;
    switch (choice) {
    case PagesChoice::All:
        a.ok = true;
        a.from = 1;
        a.to = count;
        return a;
    case PagesChoice::Selection:
        a.ok = true;
        a.from = a.to = currentPage;
        return a;
    case PagesChoice::Pages: break;
    }
    double from = LeadingNumber(fromText);
    if (from < 1 || from > count) {
        ui::MsgBox(QStringLiteral("Invalid starting page number."), ui::vbInformation);
        a.focus = RangeFocus::From;
        return a;
    }
    double to = LeadingNumber(toText);
    if (to < 1 || to > count) {
        ui::MsgBox(QStringLiteral("Invalid ending page number."), ui::vbInformation);
        a.focus = RangeFocus::To;
        return a;
    }
    // The order is settled on the unrounded values: 7 and 3.5 of 10 pages become 3.5 and 7, then 4
    // to 7.
    if (to < from) {
        std::swap(from, to);
        a.exchanged = true;
    }
    a.ok = true;
    // Rounding cannot leave the range, as both limits are whole.
    a.from = RoundTo<qint32>(from).value_or(1);
    a.to = RoundTo<qint32>(to).value_or(count);
    return a;
}

} // namespace qf

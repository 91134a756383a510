// A date criterion searched by the date typed, whatever parts the field's display format shows of
// it: the box rewritten in that format, the documents of the day typed found, and a second Search
// with the box unchanged finding them again.
#include "search/gui/search_window.h"

namespace {

using namespace qf;
using namespace searchtest;

class SearchDates : public SearchWindowTest {
protected:
    // Field 1 a date in `format`. The documents lie on the day searched and on the days that a
    // date read back from a shortened text would fall on.
    void OpenWith(const QString& format, qint32 id)
    {
        ProjectDefinition p{id, QStringLiteral("DATES%1").arg(id), false, {}};
        p.fields[1] = FieldDefinition{ftDate, QStringLiteral("RECEIVED"), format};
        p.fields[2] = FieldDefinition{ftText, QStringLiteral("NAME")};
        const int thisYear = QDate::currentDate().year();
        Open(p,
             {
                 Doc(1, {{1, Day(1999, 1, 15)}, {2, Text("TYPED")}}),
                 Doc(2, {{1, Day(1999, 1, 1)}, {2, Text("FIRST OF MONTH")}}),
                 Doc(3, {{1, Day(thisYear, 1, 15)}, {2, Text("THIS YEAR")}}),
                 Doc(4, {{1, Day(1899, 12, 30)}, {2, Text("DAY ZERO")}}),
                 Doc(5, {{1, Day(1999, 1, 20)}, {2, Text("LATER")}}),
             });
    }
};

} // namespace

TEST_F(SearchDates, TheDayTypedIsSearchedInEveryDisplayFormat)
{
    const struct {
        const char* format;
        const char* from;
        const char* to;
        const char* shown; // the From box after the check
        QStringList found; // the documents' ids
    } cases[] = {
        {"mm/dd/yyyy", "1/15/1999", "", "01/15/1999", {"1"}},
        {"mmm yyyy", "1/15/1999", "", "JAN 1999", {"1"}},
        {"d-mmm", "1/15/1999", "", "15-JAN", {"1"}},
        {"m/d", "1/15/1999", "", "1/15", {"1"}},
        {"hh:nn", "1/15/1999", "", "00:00", {"1"}},
        {"dddd", "1/15/1999", "", "FRIDAY", {"1"}},
        {"ddd", "1/15/1999", "", "FRI", {"1"}},
        {"q", "1/15/1999", "", "1", {"1"}},
        {"ww", "1/15/1999", "", "3", {"1"}},
        {"mmm yyyy", "1/10/1999", "1/16/1999", "JAN 1999", {"1"}}, // a range: both ends as typed
    };
    qint32 project = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.from + (*c.to ? std::string(" to ") + c.to : std::string()));
        OpenWith(QLatin1String(c.format), ++project); // each case a project of its own
        ASSERT_FALSE(HasFailure());
        Type(From(0), QLatin1String(c.from));
        Type(To(0), QLatin1String(c.to));
        for (int search = 1; search <= 2; ++search) { // the second with the boxes as the first left them
            SCOPED_TRACE(search);
            form->ShowPnlSearch();
            PressSearch();
            EXPECT_TRUE(prompts.recorded().empty());
            EXPECT_EQ(From(0)->text(), QLatin1String(c.shown));
            EXPECT_EQ(form->CurrentPanel(), panelResults);
            EXPECT_EQ(Column(0), c.found);
        }
    }
}

// Search and More Docs in the main window: criteria typed into an opened project's boxes, the
// result page in the grid with its caption and red rows, the pages that follow, a refused
// criterion's box given the focus, and a missing index database reported with the engine's text, and
// a condition that cannot be built leaving its error-log line.
#include "search/gui/search_window.h"
#include <QComboBox>
#include <QFile>

namespace {

using namespace qf;
using namespace searchtest;

class SearchPage : public SearchWindowTest {
protected:
    // NAME (trailing wildcard), AMOUNT, RECEIVED; five documents over two index tables, one of
    // them secured to level 4.
    ProjectDefinition Claims() const
    {
        ProjectDefinition p{2, QStringLiteral("CLAIMS"), false, {}};
        p.fields[1] = FieldDefinition{ftText, QStringLiteral("NAME"), {}, 2};
        p.fields[2] = FieldDefinition{ftNumber, QStringLiteral("AMOUNT")};
        p.fields[3] = FieldDefinition{ftDate, QStringLiteral("RECEIVED"), QStringLiteral("mm/dd/yyyy")};
        return p;
    }
    std::vector<qffixture::DocumentRow> Documents() const
    {
        std::vector<qffixture::DocumentRow> docs = {
            Doc(1, {{1, Text("SMITH")}, {2, Number(100)}, {3, Day(1999, 3, 2)}}),
            Doc(2, {{1, Text("SMYTHE")}, {2, Number(9)}, {3, Day(1998, 12, 31)}}),
            Doc(3, {{1, Text("JONES")}, {2, Number(10)}, {3, Day(1999, 1, 15)}}),
            Doc(4, {{1, Text("BROWN")}, {2, Number(7)}, {3, Day(2000, 1, 1)}}, 2),
            Doc(5, {{1, Text("SMALL")}, {2, Number(3)}, {3, Day(2001, 6, 30)}}, 2),
        };
        docs[4].secureList = QStringLiteral("-4-");
        docs[3].type = 10001; // a COLD report
        docs[3].dataGroup = QStringLiteral("COLDGROUP1");
        return docs;
    }
};

TEST_F(SearchPage, TheFirstPageFillsTheGridAndItsCaption)
{
    Open(Claims(), Documents());
    Type(From(0), QStringLiteral("sm"));
    PressSearch();

    EXPECT_EQ(form->CurrentPanel(), panelResults);
    EXPECT_EQ(From(0)->text(), QStringLiteral("SM*")) << "the validated criterion is written back";
    EXPECT_EQ(Headers(), QStringList({" ", "NAME", "AMOUNT", "RECEIVED", "Data Group"}));
    // Sorted by the Sort By field, NAME, the project's default.
    EXPECT_EQ(Column(1), QStringList({"SMALL", "SMITH", "SMYTHE"}));
    EXPECT_EQ(Column(0), QStringList({"5", "1", "2"}));
    EXPECT_EQ(Column(2), QStringList({"3", "100", "9"}));
    EXPECT_EQ(Column(3), QStringList({"06/30/2001", "03/02/1999", "12/31/1998"}));
    EXPECT_EQ(Column(4), QStringList(3, QStringLiteral("IMAGE-AB120001")));
    EXPECT_EQ(Caption(), QStringLiteral("Documents 1 to 3"));
    EXPECT_EQ(Grid()->Row(), 1);
    EXPECT_FALSE(Ctl<QPushButton>("btnMoreDocs")->isEnabledTo(Ctl<QPushButton>("btnMoreDocs")->parentWidget()));
    EXPECT_EQ(Grid()->ColWidth(0), 0) << "the document id is never seen";
    // The secured document is shown to an administrator, every cell in red; the others not.
    for (int c = 0; c < Grid()->Cols(); ++c) {
        EXPECT_EQ(Grid()->CellForeColor(1, c), QColor(255, 0, 0)) << c;
        EXPECT_NE(Grid()->CellForeColor(2, c), QColor(255, 0, 0)) << c;
    }

    // Another Search Type and criterion: a COLD report's kind text, and no match at all.
    form->ShowPnlSearch();
    Ctl<QComboBox>("cmbSearchType")->setCurrentIndex(1);
    Type(From(0), QStringLiteral("BROWN"));
    Type(From(1), QStringLiteral("100"));
    PressSearch();
    EXPECT_EQ(Column(4), QStringList({"COLD-COLDGROU", "IMAGE-AB120001"}));
    form->ShowPnlSearch();
    Type(From(0), QStringLiteral("NOBODY"));
    Ctl<QPushButton>("btnClear")->click();
    Type(From(0), QStringLiteral("NOBODY"));
    PressSearch();
    EXPECT_EQ(Caption(), QStringLiteral("No Documents Found"));
    EXPECT_EQ(Grid()->Rows(), 1);
    EXPECT_EQ(form->CurrentPanel(), panelResults);
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(SearchPage, AnOrdinaryUserSeesASecuredDocumentOnlyInItsLevel)
{
    Open(Claims(), Documents());
    const std::pair<const char*, QStringList> cases[] = {{"", {"SMITH", "SMYTHE"}}, {"-4-", {"SMALL", "SMITH", "SMYTHE"}}};
    for (const auto& [levels, names] : cases) {
        LogIn(QStringLiteral("CLERK"), 5, false);
        CurrentRights.gSecLevels = QLatin1String(levels);
        form->ShowPnlSearch();
        Type(From(0), QStringLiteral("SM"));
        PressSearch();
        EXPECT_EQ(Column(1), names) << levels;
        EXPECT_NE(Grid()->CellForeColor(1, 0), QColor(255, 0, 0)) << levels << ": red only for administrators";
    }
}

TEST_F(SearchPage, MoreDocsReadsOnWhereThePageEnded)
{
    Settings.gMaxRec = 2;
    Open(Claims(), Documents());
    Ctl<QComboBox>("cmbSortBy")->setCurrentIndex(-1); // pages in the order they are read
    PressSearch();                                    // nothing typed: every document
    QPushButton* more = Ctl<QPushButton>("btnMoreDocs");
    const auto moreEnabled = [more] { return more->isEnabledTo(more->parentWidget()); };

    struct Page {
        QStringList ids;
        const char* caption;
        bool more;
    };
    const Page pages[] = {
        {{"1", "2"}, "Documents 1 to 2 - More Remaining", true},
        {{"3", "4"}, "Documents 3 to 4 - More Remaining", true},
        {{"5"}, "Documents 5 to 5", false},
    };
    for (size_t i = 0; i < std::size(pages); ++i) {
        if (i > 0) {
            ClickHeader(1); // a marker that the next page takes away
            more->click();
        }
        EXPECT_EQ(Column(0), pages[i].ids) << i;
        EXPECT_EQ(Caption(), QLatin1String(pages[i].caption)) << i;
        EXPECT_EQ(moreEnabled(), pages[i].more) << i;
        EXPECT_EQ(SearchState.gResultPage, static_cast<qint16>(i + 1)) << "More Docs keeps the paging of the search";
        EXPECT_FALSE(Headers().join(QString()).contains(QLatin1String("<A>"))) << i;
    }

    // A new Search starts again at the first page, and opening a project offers no next page.
    form->ShowPnlSearch();
    PressSearch();
    EXPECT_EQ(Column(0), QStringList({"1", "2"}));
    EXPECT_TRUE(moreEnabled());
    OpenAgain(2);
    EXPECT_FALSE(moreEnabled());
    EXPECT_EQ(Grid()->Rows(), 1);
}

TEST_F(SearchPage, ARefusedCriterionKeepsTheFocusInItsBox)
{
    Open(Claims(), Documents());
    struct Case {
        const char* from;
        const char* to;
        int row;
        const char* message;
        bool inTo;
    };
    const Case cases[] = {
        {"abc", "", 1, "Invalid Number Value.", false},
        {"5", "x", 1, "Invalid Number Value.", true},
        {"1&2", "5", 1, "Nested & and ^ searches cannot be used when limiting the field.", true},
        {"13/45/1999", "", 2, "Invalid Date Value.", false},
    };
    for (const Case& c : cases) {
        form->ShowPnlSearch();
        Ctl<QPushButton>("btnClear")->click();
        Type(From(c.row), QLatin1String(c.from));
        Type(To(c.row), QLatin1String(c.to));
        From(0)->setFocus(); // the focus moved on before Search: the refused box's row is scrolled to
        const qint16 pagesBefore = SearchState.gResultPage;
        prompts.answer(ui::vbOK);
        PressSearch();
        EXPECT_EQ(prompts.messageTexts(), QStringList{QLatin1String(c.message)}) << c.from;
        QLineEdit* box = c.inTo ? To(c.row) : From(c.row);
        EXPECT_TRUE(box->hasFocus()) << c.from;
        EXPECT_EQ(box->selectedText(), box->text()) << c.from;
        EXPECT_EQ(form->CurrentPanel(), panelSearch) << c.from;
        EXPECT_EQ(SearchState.gResultPage, pagesBefore) << c.from << ": nothing of the search changed";
        prompts.reset();
    }
}

TEST_F(SearchPage, AMissingIndexDatabaseIsReportedWithTheEnginesText)
{
    Open(Claims(), Documents());
    const QString file = home.file(QStringLiteral("INDX2.MDB"));
    ASSERT_TRUE(QFile::remove(file));
    prompts.answer(ui::vbAbort);
    PressSearch();
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("Error 3024: Could not find file '%1'.").arg(file));
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbAbortRetryIgnore | ui::vbExclamation);
    EXPECT_EQ(form->CurrentPanel(), panelSearch) << "the criteria panel stays";
    EXPECT_EQ(Caption(), QStringLiteral("No Documents Found"));
}

TEST_F(SearchPage, ASearchWhoseConditionCannotBeBuiltLeavesAnErrorLogLine)
{
    Open(Claims(), Documents());
    // A Search Type that is no join word: the criteria pass their checks, yet no condition is made.
    auto* type = Ctl<QComboBox>("cmbSearchType");
    type->addItem(QStringLiteral("XOR"));
    type->setCurrentIndex(type->count() - 1);
    Type(From(0), QStringLiteral("SMITH"));
    PressSearch();
    EXPECT_EQ(form->CurrentPanel(), panelSearch) << "no search ran";
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(ErrorLog().contains("Error 0: The search criteria could not be made into a search condition "
                                    "(Search Type \"XOR\"); no search was run."))
        << ErrorLog().constData();
}

} // namespace

// The criteria panel of an opened project: a row per defined field at its slot's place with its
// twips geometry, the full-text row, the Sort By list and the tab order; scrolling a row into view
// as the focus moves; a second project leaving nothing of the first; Clear Criteria.
#include "search/gui/search_window.h"
#include "support/window_checks.h"
#include <QGroupBox>

namespace {

using namespace qf;
using namespace searchtest;

class CriteriaRows : public SearchWindowTest {
protected:
    // The names of the controls that Tab reaches from `first`, skipping those a user cannot reach.
    QStringList ReachableTabOrder(QWidget* first, int count) const
    {
        QStringList names;
        for (QWidget* w = first; w && names.size() < count; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(form.get()) && !w->objectName().isEmpty())
                names << w->objectName();
            if (w->nextInFocusChain() == first) break;
        }
        return names;
    }

    // The rows' frame's top inside the clipping frame, in twips.
    int RowsTop() const { return Criteria().fraIDMove[1]->y(); }
};

TEST_F(CriteriaRows, EachDefinedFieldHasItsRowAtItsSlotsPlace)
{
    ProjectDefinition project{3, QStringLiteral("CLAIMS"), true, {}};
    project.fields[1] = FieldDefinition{ftText, QStringLiteral("NAME")};
    project.fields[3] = FieldDefinition{ftDate, QStringLiteral("RECEIVED"), QStringLiteral("mm/dd/yyyy")};
    project.fields[4] = FieldDefinition{ftNumber, QStringLiteral("AMOUNT")};
    project.fields[5] = FieldDefinition{ftMemo, QStringLiteral("NOTES")};
    project.fields[6] = FieldDefinition{ftBoolean, QStringLiteral("PAID")};
    Open(project);

    EXPECT_EQ(Ctl<QGroupBox>("fraMain_1")->title(), QStringLiteral("Search Project: CLAIMS"));
    // The columns' headings, shown above the box around the rows, each over its column.
    QLabel* nameHeading = Ctl<QLabel>("Label1_0");
    QLabel* boxHeading = Ctl<QLabel>("Label1_1");
    EXPECT_EQ(nameHeading->text(), QStringLiteral("Field Name:"));
    EXPECT_EQ(boxHeading->text(), QStringLiteral("Search Criteria:"));
    const QWidget* clip = Criteria().fraIDMove[0];
    for (QLabel* heading : {nameHeading, boxHeading}) {
        EXPECT_TRUE(heading->isVisible());
        EXPECT_LE(heading->geometry().bottom(), clip->geometry().top());
    }
    ASSERT_EQ(Criteria().txtIDFrom.size(), 7u) << "rows 0 to 5 by slot, the full-text row 6 after the last field";
    EXPECT_EQ(Criteria().txtIDFrom[1], nullptr) << "slot 2 has no field: its place stays empty";
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("txtIDFrom_1")), nullptr);

    const double W = form->tScaleWidth;
    const double e = (W - 5055) / 2;
    QWidget* rows = Criteria().fraIDMove[1];
    struct Row {
        int r;
        bool range;
        const char* name;
    };
    const Row expected[] = {
        {0, false, "NAME"},  {2, true, "RECEIVED"}, {3, true, "AMOUNT"},
        {4, false, "NOTES"}, {5, false, "PAID"},    {6, false, "FULL TEXT DATA"},
    };
    for (const Row& x : expected) {
        const auto k = static_cast<size_t>(x.r);
        EXPECT_EQ(Criteria().lblIDName[k]->text(), QLatin1String(x.name)) << x.r;
        EXPECT_EQ(nameHeading->mapTo(form.get(), QPoint()).x(), Criteria().lblIDName[k]->mapTo(form.get(), QPoint()).x()) << x.r;
        EXPECT_EQ(boxHeading->mapTo(form.get(), QPoint()).x(), Criteria().txtIDFrom[k]->mapTo(form.get(), QPoint()).x()) << x.r;
        EXPECT_EQ(Criteria().lblIDName[k]->pos(), QPoint(PxX(30), PxY(x.r * 330 + 75))) << x.r;
        EXPECT_EQ(From(x.r)->geometry(), QRect(PxX(1740), PxY(x.r * 330 + 15), PxX(x.range ? 780 + e : W - 3120), PxY(315)))
            << x.r;
        EXPECT_EQ(To(x.r)->isVisibleTo(rows), x.range) << x.r << ": a To box on range rows only";
        EXPECT_EQ(To(x.r)->isEnabled(), x.range) << x.r;
        EXPECT_EQ(Criteria().lblTo[k]->isVisibleTo(rows), x.range) << x.r;
        if (x.range) {
            EXPECT_EQ(To(x.r)->geometry(), QRect(PxX(2880 + e), PxY(x.r * 330 + 15), PxX(780 + e), PxY(315))) << x.r;
        }
        EXPECT_TRUE(From(x.r)->isVisibleTo(rows) && From(x.r)->isEnabled()) << x.r;
        EXPECT_EQ(qftest::AccessibleLabel(From(x.r)), QLatin1String(x.name)) << x.r << ": the box is named by its label";
    }
    EXPECT_EQ(qftest::AccessibleLabel(To(2)), QStringLiteral("To"));
    EXPECT_EQ(Ctl<QScrollBar>("vScroll")->maximum(), 6);
    EXPECT_TRUE(Ctl<QScrollBar>("vScroll")->isEnabled());
    EXPECT_EQ(rows->height(), PxY(7 * 330));

    // The Sort By list in name order, without the memo field; a project opened for the first time
    // on the workstation sorts by field 1.
    QComboBox* sortBy = Ctl<QComboBox>("cmbSortBy");
    QStringList names;
    for (int i = 0; i < sortBy->count(); ++i) names << sortBy->itemText(i) + QLatin1Char('=') + sortBy->itemData(i).toString();
    EXPECT_EQ(names, QStringList({"AMOUNT=4", "NAME=1", "PAID=6", "RECEIVED=3"}));
    EXPECT_EQ(sortBy->currentText(), QStringLiteral("NAME"));
    EXPECT_TRUE(sortBy->isEnabled());

    // Tab walks the boxes in row order, each range row's To box after its From box, the
    // full-text box last, then the lists and the buttons.
    EXPECT_EQ(ReachableTabOrder(From(0), 12),
              QStringList({"txtIDFrom_0", "txtIDFrom_2", "txtIDTo_2", "txtIDFrom_3", "txtIDTo_3", "txtIDFrom_4", "txtIDFrom_5",
                           "txtIDFrom_6", "cmbSearchType", "cmbSortBy", "btnClear", "btnSearch"}));
    EXPECT_TRUE(From(0)->hasFocus()) << "the criteria panel gives the first row the focus";
}

TEST_F(CriteriaRows, AnotherProjectFindsNoRowCriterionOrSortEntryOfThePrevious)
{
    ProjectDefinition wide{1, QStringLiteral("WIDE"), true, {}};
    for (int f = 1; f <= 8; ++f) wide.fields[f] = FieldDefinition{f == 1 ? ftNumber : ftText};
    Open(wide);
    Type(From(0), QStringLiteral("5"));
    Type(To(0), QStringLiteral("9"));
    Type(From(7), QStringLiteral("ABC"));
    Type(From(8), QStringLiteral("WORDS"));

    struct Case {
        ProjectDefinition project;
        size_t rows;
        QStringList sortBy;
        bool fullText;
    };
    Case cases[] = {
        {{2,
          QStringLiteral("NARROW"),
          false,
          {{1, FieldDefinition{ftText, QStringLiteral("CODE")}}, {2, FieldDefinition{ftMemo}}}},
         3,
         {"CODE"},
         false},
        {{3, QStringLiteral("NOTES"), false, {{1, FieldDefinition{ftMemo}}, {2, FieldDefinition{ftMemo}}}}, 3, {}, false},
    };
    for (Case& c : cases) {
        ASSERT_TRUE(qffixture::CreateProject(c.project));
        OpenAgain(c.project.id);
        const QString what = c.project.name;
        ASSERT_EQ(Criteria().txtIDFrom.size(), c.rows) << qPrintable(what);
        for (int r = 3; r <= 8; ++r)
            EXPECT_EQ(form->findChild<QLineEdit*>(ElementName(QStringLiteral("txtIDFrom"), r)), nullptr) << qPrintable(what) << r;
        EXPECT_EQ(Criteria().lblIDName[0]->text(),
                  c.project.fields[1].name.isEmpty() ? QStringLiteral("F1") : c.project.fields[1].name);
        for (size_t k = 0; k < c.rows; ++k) {
            EXPECT_EQ(Criteria().txtIDFrom[k]->text(), QString()) << qPrintable(what) << k;
            EXPECT_EQ(Criteria().txtIDTo[k]->text(), QString()) << qPrintable(what) << k << ": no old upper bound hides here";
        }
        EXPECT_FALSE(To(0)->isVisibleTo(Criteria().fraIDMove[1])) << qPrintable(what);
        QLineEdit* words = Criteria().FullTextBox();
        EXPECT_EQ(words->isVisibleTo(Criteria().fraIDMove[1]), c.fullText) << qPrintable(what);
        EXPECT_EQ(words->isEnabled(), c.fullText) << qPrintable(what);
        QStringList entries;
        for (int i = 0; i < Ctl<QComboBox>("cmbSortBy")->count(); ++i) entries << Ctl<QComboBox>("cmbSortBy")->itemText(i);
        EXPECT_EQ(entries, c.sortBy) << qPrintable(what);
        EXPECT_EQ(Ctl<QComboBox>("cmbSortBy")->isEnabled(), !c.sortBy.isEmpty()) << qPrintable(what);
        EXPECT_EQ(Ctl<QLabel>("lblSortBy")->isEnabled(), !c.sortBy.isEmpty()) << qPrintable(what);
    }
}

TEST_F(CriteriaRows, TheFocusedRowIsScrolledIntoTheClip)
{
    ProjectDefinition project{1, QStringLiteral("TEN"), false, {}};
    for (int f = 1; f <= 10; ++f) project.fields[f] = FieldDefinition{ftText};
    Open(project);
    QFrame* clip = Criteria().fraIDMove[0];
    QFrame* rows = Criteria().fraIDMove[1];
    clip->resize(clip->width(), PxY(1650));
    rows->move(rows->x(), 0);

    struct Step {
        int row;
        double top; // twips
    };
    const Step steps[] = {
        {7, -1020}, // row 7's band ends at the clip's bottom edge
        {0, -15},   // row 0's boxes at the top edge
        {2, -15},   // already in view: nothing moves
    };
    for (const Step& s : steps) {
        From(s.row)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(RowsTop(), PxY(s.top)) << s.row;
        EXPECT_EQ(Ctl<QScrollBar>("vScroll")->value(), s.row) << "the scroll bar follows the focus";
    }

    // The scroll bar moves the focus into its row's box; to the hidden full-text row it moves
    // only the rows.
    Ctl<QScrollBar>("vScroll")->setValue(9);
    EXPECT_TRUE(From(9)->hasFocus());
    Ctl<QScrollBar>("vScroll")->setValue(10);
    EXPECT_EQ(RowsTop(), PxY(1650 - (10 * 330 + 15 + 345)));
    EXPECT_TRUE(From(9)->hasFocus()) << "the hidden full-text box takes no focus";
}

TEST_F(CriteriaRows, ClearCriteriaEmptiesEveryBox)
{
    ProjectDefinition project{1, QStringLiteral("CLAIMS"), true, {}};
    project.fields[1] = FieldDefinition{ftText};
    project.fields[2] = FieldDefinition{ftDate, {}, QStringLiteral("mm/dd/yyyy")};
    Open(project);
    for (QLineEdit* box : {From(0), From(1), To(1), From(2)}) Type(box, QStringLiteral("X"));
    Ctl<QPushButton>("btnClear")->click();
    for (QLineEdit* box : {From(0), From(1), To(1), From(2)}) EXPECT_EQ(box->text(), QString()) << qPrintable(box->objectName());
    EXPECT_TRUE(From(0)->hasFocus());
}

} // namespace

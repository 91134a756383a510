// A project's search view kept by the workstation: the Search Type, the Sort By field, the column
// order and widths left in the window saved when the projects panel comes back, applied when the
// project is opened again, and never written into another project's section.
#include "core/ini.h"
#include "core/project.h"
#include "search/gui/search_window.h"

namespace {

using namespace qf;
using namespace searchtest;

class ProjectView : public SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        ProjectDefinition claims{2, QStringLiteral("CLAIMS"), false, {}};
        claims.fields[1] = FieldDefinition{ftText, QStringLiteral("NAME")};
        claims.fields[2] = FieldDefinition{ftNumber, QStringLiteral("AMOUNT")};
        claims.fields[3] = FieldDefinition{ftText, QStringLiteral("CITY")};
        ASSERT_TRUE(qffixture::CreateProject({3, QStringLiteral("OTHER"), false, {{1, FieldDefinition{ftText}}}}));
        Open(claims, {Doc(1, {{1, Text("B")}, {2, Number(2)}}), Doc(2, {{1, Text("A")}, {2, Number(10)}})});
    }

    QString Key(const char* section, const char* key) const
    {
        return ReadIni(QLatin1String(section), QLatin1String(key), QStringLiteral("-"));
    }

    // The view changed as a user changes it: OR, sorted by AMOUNT, CITY dragged before NAME,
    // AMOUNT's column narrowed to 80 twips and CITY's widened.
    void ChangeTheView()
    {
        Ctl<QComboBox>("cmbSearchType")->setCurrentIndex(1);
        Ctl<QComboBox>("cmbSortBy")->setCurrentIndex(Ctl<QComboBox>("cmbSortBy")->findData(2));
        QTest::mouseMove(HeaderArea(), HeaderPoint(3));
        QTest::mousePress(HeaderArea(), Qt::RightButton, {}, HeaderPoint(3));
        QTest::mouseMove(HeaderArea(), HeaderPoint(1));
        QTest::mouseRelease(HeaderArea(), Qt::RightButton, {}, HeaderPoint(1));
        ASSERT_EQ(SearchState.gGridIndx, (std::vector<qint16>{0, 3, 1, 2}));
        Grid()->SetColWidth(3, 80);
        Grid()->SetColWidth(1, 2500);
    }
};

TEST_F(ProjectView, TheViewLeftIsRestoredWhenTheProjectIsOpenedAgain)
{
    // Opened for the first time: AND, field 1, field order, 2000 twips a column, the id hidden.
    EXPECT_EQ(Ctl<QComboBox>("cmbSearchType")->currentText(), QStringLiteral("AND"));
    EXPECT_EQ(Ctl<QComboBox>("cmbSortBy")->currentText(), QStringLiteral("NAME"));
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Grid()->ColWidth(c), 2000) << c;
    EXPECT_EQ(Grid()->ColWidth(0), 0);

    ChangeTheView();
    form->ShowPnlProj();
    const std::pair<const char*, const char*> saved[] = {
        {"SEARCHTYPE", "1"},  {"SORTBY", "2"},      {"GRIDINDX1", "3"}, {"GRIDINDX2", "1"},   {"GRIDINDX3", "2"},
        {"COLSIZE1", "2500"}, {"COLSIZE2", "2000"}, {"COLSIZE3", "80"}, {"COLSIZE4", "2000"},
    };
    for (const auto& [key, value] : saved) EXPECT_EQ(Key("CLAIMS", key), QLatin1String(value)) << key;

    OpenAgain(2);
    EXPECT_EQ(Ctl<QComboBox>("cmbSearchType")->currentText(), QStringLiteral("OR"));
    EXPECT_EQ(Ctl<QComboBox>("cmbSortBy")->currentText(), QStringLiteral("AMOUNT"));
    EXPECT_EQ(Headers(), QStringList({" ", "CITY", "NAME", "AMOUNT", "Data Group"}));
    EXPECT_EQ(SearchState.gGridIndx, (std::vector<qint16>{0, 3, 1, 2}));
    EXPECT_EQ(Grid()->ColWidth(1), 2500);
    EXPECT_EQ(Grid()->ColWidth(3), 360) << "a width up to 100 twips comes back at 360";
    EXPECT_EQ(Grid()->ColWidth(0), 0);

    // The search writes its rows in that order and sorts them by AMOUNT.
    PressSearch();
    EXPECT_EQ(Column(2), QStringList({"B", "A"}));
    EXPECT_EQ(Column(3), QStringList({"2", "10"}));
}

TEST_F(ProjectView, NoOtherProjectsSectionIsWritten)
{
    ChangeTheView();
    // A load's security rules replace CurrentProject with another project's definition while the
    // panels still show CLAIMS; the view saved is CLAIMS', under its own name.
    ASSERT_TRUE(LoadProjectInfo(3));
    form->ShowPnlProj();
    EXPECT_EQ(Key("CLAIMS", "GRIDINDX1"), QStringLiteral("3"));
    EXPECT_EQ(Key("OTHER", "SEARCHTYPE"), QStringLiteral("-"));
    EXPECT_EQ(Key("OTHER", "GRIDINDX1"), QStringLiteral("-"));

    // A closed project (log-off, the administration windows) saves nothing at all.
    OpenAgain(2);
    Ctl<QComboBox>("cmbSearchType")->setCurrentIndex(0);
    CloseCurrentProject();
    form->ShowPnlProj();
    EXPECT_EQ(Key("CLAIMS", "SEARCHTYPE"), QStringLiteral("1"));
}

} // namespace

// The data group list and information windows offscreen: Edit and Purge with their messages and
// confirmations, the film register's purge through the project picker, Save of a location.
#include "core/gui/formsupport.h"
#include "datagroups/gui/frmDGInfo.h"
#include "datagroups/gui/frmDataGroups.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/registeredgroups.h"
#include "load/gui/frmProjSelect.h"
#include "support/window_checks.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qf::ui;

namespace {

// Clicks through the real windows and checks the messages, the list and the databases afterwards.
// A click that opens a modal window needs its handler registered first, and a click that asks
// something needs its answer queued first, because both are used up while the click is still
// running. The helpers read names from the list lines, choose a line by name and count index rows
// of a project. Each test starts from freshly written groups.
class AdminDialogTest : public qftest::CentralDbTest {
protected:
    qffixture::RegisteredGroups groups;
    void SetUp() override
    {
        CentralDbTest::SetUp();
        groups = qffixture::WriteRegisteredGroups(home.path());
    }
    // The name is the first 20 columns of a line without their padding; the date behind them is
    // cut off.
    static QStringList Names(const qf::frmDataGroups& w)
    {
        QStringList names;
        for (int i = 0; i < w.lstDG->count(); ++i) names << w.lstDG->item(i)->text().left(20).trimmed();
        return names;
    }
    // The added space keeps DG0001 from also choosing DG00012. It relies on names shorter than 20
    // characters, since a full name column has no space before the date. A name that is not in the
    // list leaves the current choice as it was.
    static void Select(qf::frmDataGroups& w, const QString& name)
    {
        for (int i = 0; i < w.lstDG->count(); ++i)
            if (w.lstDG->item(i)->text().startsWith(name + QLatin1Char(' '))) w.lstDG->setCurrentRow(i);
    }
    // The condition goes into the query as it stands, so a LIKE in it uses Jet's wildcards, with *
    // for any run of characters.
    long IndexRows(qint32 project, const QString& where)
    {
        qf::jet::Database db = qf::jet::Database::open(home.file(QStringLiteral("INDX%1.MDB").arg(project)));
        return long(db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM INDEX1 WHERE ") + where).field(0).toInteger());
    }
};

TEST_F(AdminDialogTest, ListSortedAndEditRefusals)
{
    qf::frmDataGroups w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Manage Data Groups"));
    EXPECT_EQ(Names(w), (QStringList{"CAR FILE", "CD000123", "COLD0001", "DG0001", "DG00012"}));
    // Six characters of name and fourteen spaces make up the 20 columns before the date.
    EXPECT_EQ(w.lstDG->item(3)->text(), QStringLiteral("DG0001              01/02/2003"));

    // One answer for each of the three refused clicks below. The first two are refused because a
    // new window has no line chosen.
    prompts.answer(vbOK).answer(vbOK).answer(vbOK);
    w.btnEdit->click();
    w.btnPurge->click();
    Select(w, QStringLiteral("CAR FILE"));
    w.btnEdit->click();
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Please select a data group to edit.", "Please select a data group to purge.",
                           "You cannot edit data group information for a C.A.R. File."}));
    for (const auto& p : prompts.recorded()) EXPECT_EQ(p.style, vbInformation);
}

TEST_F(AdminDialogTest, EditShowsTheGroupAndSaveRelocatesIt)
{
    qf::frmDataGroups w;
    Select(w, QStringLiteral("DG0001"));
    // The window shows the path with backslashes, so the fixture's path is converted before the
    // comparison.
    const QString stored = QString(groups.matching).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Registered before the click on Edit, which does not return until the information window has
    // closed.
    qftest::WhenModal<qf::frmDGInfo>([&](qf::frmDGInfo* info) {
        EXPECT_EQ(info->fraDGInfo->title(), QStringLiteral("Information for Data Group DG0001"));
        EXPECT_EQ(info->lblDGType->text(), QStringLiteral("Quillfile"));
        EXPECT_EQ(info->txtDGLoc->text(), stored);
        // A failed ASSERT leaves just this callback, but that is enough to keep the next line from
        // reading an item that does not exist.
        ASSERT_EQ(info->lstProjs->count(), 2);
        EXPECT_EQ(info->lstProjs->item(0)->text(), QStringLiteral("FIRST"));
        // An empty location and a folder without the group keep the window open.
        info->txtDGLoc->setText(QStringLiteral("   "));
        // Spaces alone count as an empty location.
        info->btnSave->click();
        info->txtDGLoc->setText(groups.empty);
        info->btnSave->click();
        EXPECT_TRUE(info->isVisible());
        // Save puts the completed path, with a backslash at its end, back into the box, and it
        // stays there even though the folder was refused.
        EXPECT_EQ(info->txtDGLoc->text(), groups.empty + QLatin1Char('\\'));
        // The leading spaces are dropped and the backslash is added before the folder is looked up
        // and stored, as the last check of this test shows.
        info->txtDGLoc->setText(QStringLiteral("  ") + groups.lowerCase);
        info->btnSave->click();
        EXPECT_FALSE(info->isVisible());
    });
    // Two answers for the two refused saves; the accepted one asks nothing.
    prompts.answer(vbOK).answer(vbOK);
    w.btnEdit->click();
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Please enter a valid location for this data group.",
                           "Unable to locate data group DG0001 at location " + groups.empty + "\\."}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DGPATH FROM DGINFO WHERE DGNAME = 'DG0001'")), QStringList{groups.lowerCase + "\\"});
}

TEST_F(AdminDialogTest, SavingTheSameLocationWritesNothing)
{
    // The folder need not exist: an unchanged location is saved without looking at it.
    Exec(QStringLiteral("UPDATE DGINFO SET DGPATH = 'D:\\Old\\' WHERE DGNAME = 'DG0001'"));
    qf::frmDGInfo info;
    // The tag tells the window which group to show, so it has to be set before the information is
    // filled in.
    qf::SetTag(&info, QStringLiteral("DG0001"));
    ASSERT_TRUE(info.FillDataGroupInfo());
    info.show();
    info.txtDGLoc->setText(QStringLiteral(" d:\\old "));
    info.btnSave->click(); // no message: the stored folder is not looked at
    EXPECT_FALSE(info.isVisible());
    EXPECT_EQ(Rows(QStringLiteral("SELECT DGPATH FROM DGINFO WHERE DGNAME = 'DG0001'")), QStringList{"D:\\Old\\"});
}

TEST_F(AdminDialogTest, PurgeAsksFirstAndRelistsAfter)
{
    qf::frmDataGroups w;
    Select(w, QStringLiteral("DG0001"));
    // No for the first click and Yes for the second, so the same window shows that a declined
    // purge leaves the list and the rows alone.
    prompts.answer(vbNo).answer(vbYes);
    w.btnPurge->click();
    EXPECT_EQ(Names(w).size(), 5);
    EXPECT_EQ(IndexRows(1, QStringLiteral("DATAGROUP = 'DG0001'")), 2);
    w.btnPurge->click();
    // Stops the test here if a question was not asked, since the second record is read below.
    ASSERT_EQ(prompts.recorded().size(), 2u);
    EXPECT_EQ(prompts.messageTexts()[1],
              QStringLiteral("Purging Data Group DG0001 will completely remove any information for "
                             "this data group from the system.\nAre you sure you wish to purge "
                             "Data Group DG0001?"));
    // The second button, No, is the default, so pressing Enter by habit does not purge.
    EXPECT_EQ(prompts.recorded()[1].style, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(Names(w), (QStringList{"CAR FILE", "CD000123", "COLD0001", "DG00012"}));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Manage Data Groups"));
    // The two counts are added, so the sum is zero just when the group is gone from both projects.
    EXPECT_EQ(IndexRows(1, QStringLiteral("DATAGROUP = 'DG0001'")) + IndexRows(2, QStringLiteral("DATAGROUP = 'DG0001'")), 0);
    // DG00012 begins with the purged name and must keep its row.
    EXPECT_EQ(IndexRows(1, QStringLiteral("DATAGROUP = 'DG00012'")), 1);
}

TEST_F(AdminDialogTest, FilmRegisterPurgedForTheChosenProject)
{
    qf::frmDataGroups w;
    Select(w, QStringLiteral("CAR FILE"));
    // Closing the picker ends the purge without a question.
    qftest::WhenModal<qf::frmProjSelect>([](qf::frmProjSelect* p) {
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Select CAR Project to Purge"));
        p->close();
    });
    // The handler closes the picker without a choice, and no confirmation may follow.
    w.btnPurge->click();
    EXPECT_TRUE(prompts.recorded().empty());

    // The first handler served the first picker; the second click opens a new one and needs its
    // own.
    qftest::WhenModal<qf::frmProjSelect>([](qf::frmProjSelect* p) {
        p->lstProj->setCurrentRow(1); // SECOND
        p->btnSelect->click();
    });
    prompts.answer(vbYes);
    w.btnPurge->click();
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"Purging C.A.R. Information will completely remove all C.A.R. information "
                          "from project: SECOND\nAre you sure you wish to purge C.A.R. Information?"});
    // The film references are the index rows whose data group begins with @R. Those of SECOND,
    // project 2, are gone, while project 1 keeps its one.
    EXPECT_EQ(IndexRows(2, QStringLiteral("DATAGROUP LIKE '@R*'")), 0);
    EXPECT_EQ(IndexRows(1, QStringLiteral("DATAGROUP LIKE '@R*'")), 1);
    // The register itself stays listed, because a project's references are purged and not the
    // register's own row.
    EXPECT_EQ(Names(w).first(), QStringLiteral("CAR FILE"));
}

} // namespace

// The auto-load windows offscreen: the list's Add (a DATAGRP sub-folder, duplicates) and Remove
// (Yes, No, an empty list), and the service window running one pass that loads a due COLD group.
#include "fixtures/loadsources.h"
#include "load/autoload.h"
#include "load/gui/frmAutoLoad.h"
#include "load/gui/frmAutoRun.h"
#include "load_window.h"
#include "platform/grid/gui/grid.h"
#include <QLabel>
#include <QPushButton>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Drives the two auto-load windows through their own widgets, with the answers to folder and
// message prompts queued in advance. SetUp writes an empty list file, so the list test starts
// without rows, while the service test writes a list naming one COLD folder and reads it back
// after the pass. An answer must be queued before the click that asks for it, and prompts.reset()
// separates the messages of one step from those of the next.
class AutoLoadWindows : public LoadWindowTest {
protected:
    void SetUp() override { qffixture::WriteAutoLoadList(qf::AutoLoadDbFile(), {}); }
    // Row 0 holds the headings, so reading starts at row 1. Column 0 is read too although its
    // width is zero, which is why an expected row begins with "1|".
    static QStringList GridRows(const qf::frmAutoLoad& w)
    {
        QStringList rows;
        for (int r = 1; r < w.grdAuto->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < w.grdAuto->Cols(); ++c) cells << w.grdAuto->TextMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

} // namespace

TEST_F(AutoLoadWindows, TheListAddsAndRemovesFolders)
{
    qf::frmAutoLoad window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Auto-Load Paths"));
    EXPECT_EQ(window.grdAuto->Cols(), 4);
    EXPECT_EQ(window.grdAuto->TextMatrix(0, 1), QStringLiteral("Path"));
    EXPECT_EQ(window.grdAuto->TextMatrix(0, 2), QStringLiteral("Last Run"));
    EXPECT_EQ(window.grdAuto->TextMatrix(0, 3), QStringLiteral("Results"));
    EXPECT_EQ(window.grdAuto->ColWidth(0), 0);
    EXPECT_EQ(window.grdAuto->ColWidth(1), 3000);

    prompts.answer(ui::vbOK);
    window.btnRemove->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Please select a path to remove from the list.")});

    // The folder picked is BATCH/DataGrp, but the list keeps its parent with a closing slash,
    // BATCH/. A new row starts with Never and N/A.
    const QString group = home.file(QStringLiteral("BATCH"));
    prompts.reset();
    prompts.answerFolder(group + QStringLiteral("/DataGrp"));
    window.btnAdd->click();
    EXPECT_EQ(GridRows(window), QStringList{QStringLiteral("1|") + group + QStringLiteral("/|Never|N/A")});
    // Both spellings mean the folder already listed: one in upper case without the slash, one with
    // it. Each must bring one message and add no row, so the comparison ignores case and the
    // closing slash.
    for (const QString& again : {group.toUpper(), group + u'/'}) {
        prompts.reset();
        prompts.answerFolder(again).answer(ui::vbOK);
        window.btnAdd->click();
        EXPECT_EQ(prompts.messageTexts().size(), 1) << again.toStdString();
    }
    EXPECT_EQ(GridRows(window).size(), 1);
    prompts.reset();
    prompts.answerFolder(std::nullopt); // cancelled: nothing happens
    window.btnAdd->click();
    EXPECT_EQ(GridRows(window).size(), 1);

    prompts.reset();
    prompts.answer(ui::vbNo);
    window.btnRemove->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Remove ") + group + QStringLiteral("/ from the list?")});
    // The second button, No, is the default, so pressing Enter at the question removes nothing.
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(GridRows(window).size(), 1);
    prompts.answer(ui::vbYes);
    window.btnRemove->click();
    EXPECT_TRUE(GridRows(window).isEmpty());
}

TEST_F(AutoLoadWindows, TheServiceWindowRunsOnePassAndHides)
{
    qffixture::ColdSource cold;
    // Two lines give the two documents counted in project 1 after the pass.
    cold.projects[1].lines = {QStringLiteral("A|1|00000001"), QStringLiteral("B|1|00000002")};
    const QString folder = home.file(QStringLiteral("COLD"));
    qffixture::WriteColdGroup(folder, cold);
    qffixture::WriteAutoLoadList(qf::AutoLoadDbFile(), {{folder}});

    qf::frmAutoRun window;
    EXPECT_EQ(window.lblTitle->text(), QStringLiteral("Auto-Load Service"));
    EXPECT_EQ(window.lblTitle->font().pointSize(), 18);
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("Searching for Auto-Load Paths"));
    EXPECT_TRUE(window.lblAutoPath->text().isEmpty());
    EXPECT_TRUE(window.windowTitle().isEmpty());
    // exec() returns once the window has hidden itself at the end of its pass, so the checks after
    // it see the finished state and need no waiting.
    window.exec();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(qf::IsUnattended()) << "only for the pass";
    EXPECT_EQ(Documents(1).size(), 2u);
    // The label still names the last control file worked on: the listed folder with COLDGRP.DAT
    // added.
    EXPECT_EQ(window.lblAutoPath->text(), qf::AddTrailingBackslash(folder) + QStringLiteral("COLDGRP.DAT"));
    // The rows are read from the stored list, not from the window, to show that the pass wrote its
    // outcome back.
    const QStringList rows = qf::ReadAutoLoadRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].section(u'\t', 3), QStringLiteral("Success"));
    EXPECT_NE(rows[0].section(u'\t', 2), QStringLiteral("Never"));
    EXPECT_TRUE(prompts.messageTexts().isEmpty()) << "the pass asks nobody";
}

// The progress window and the project picker: Cancel's question and a second press, a later
// showing that runs nothing, the unattended road; the picker's list, Select and Close.
#include "core/gui/formsupport.h"
#include "load/gui/frmProgress.h"
#include "load/gui/frmProjSelect.h"
#include "load_window.h"
#include "support/window_checks.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QtTest/QTest>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

class ProgressWindow : public LoadWindowTest {};

TEST_F(ProgressWindow, CancelAsksOnceAndASecondPressStopsWithoutAsking)
{
    qf::frmProgress window;
    EXPECT_EQ(window.run.AutoRunResult, qf::autoRunFail);
    EXPECT_TRUE(window.run.AutoRunPath.isEmpty());
    EXPECT_TRUE(window.lblOperation->text().isEmpty());
    EXPECT_TRUE(window.lblOperation->font().bold());
    EXPECT_EQ(window.gagProgress->value(), 0);

    prompts.answer(ui::vbNo).answer(ui::vbYes);
    window.btnCancel->click();
    EXPECT_TRUE(window.CancelTag().isEmpty()) << "No leaves the run going";
    window.btnCancel->click();
    EXPECT_EQ(window.CancelTag(), QStringLiteral("1"));
    window.btnCancel->click(); // no question: the request stands
    EXPECT_EQ(window.CancelTag(), QStringLiteral("1"));
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{QStringLiteral("Cancel current operation?"), QStringLiteral("Cancel current operation?")}));
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbYesNo | ui::vbQuestion);

    // Esc presses Cancel, while it is enabled only.
    window.SetCancelTag(QString());
    window.SetCancelEnabled(false);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.CancelTag().isEmpty());
    window.SetCancelEnabled(true);
    prompts.answer(ui::vbYes);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.CancelTag(), QStringLiteral("1"));

    // The bar follows the run's range, whatever its size.
    window.SetProgressRange(0, 250);
    window.SetProgressValue(125);
    EXPECT_EQ(window.ProgressMaximum(), 250);
    EXPECT_EQ(window.gagProgress->value(), (window.gagProgress->maximum() - window.gagProgress->minimum()) / 2);
}

TEST_F(ProgressWindow, TheRoadRunsOnceAndALaterShowingRunsNothing)
{
    qf::frmProgress window;
    window.Request.Type = qf::loadFromOtherLocation;
    window.Request.OtherLocation = QStringLiteral("Not Selected");
    prompts.answer(ui::vbOK);
    window.RunModal();
    EXPECT_FALSE(window.isVisible()) << "the window hides itself when its road ends";
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Please select a location to load from.")});
    ASSERT_TRUE(window.SourceEnd.has_value());
    EXPECT_EQ(*window.SourceEnd, qf::LoadSourceEnd::Stopped);

    // Shown again (as after a loader's message box): no second run, no second message.
    window.show();
    QCoreApplication::processEvents(); // a run the showing posted would take place here
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(prompts.recorded().size(), 1u);
    // It has no close box; closing it otherwise does not end it either.
    window.close();
    EXPECT_TRUE(window.isVisible());
    window.hide();
}

TEST_F(ProgressWindow, TheUnattendedRoadAsksNothingAndLeavesItsResult)
{
    const QString control = CaptureGroupIn(QStringLiteral("Auto"), QStringLiteral("AUT00001"), 30);
    qf::frmProgress window;
    window.run.AutoRunPath = control.toUpper();
    window.RunModal();
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_FALSE(window.SourceEnd.has_value());
    EXPECT_EQ(window.run.AutoRunResult, qf::autoRunSuccess);
    EXPECT_EQ(IndexRows(1), 30);
}

class ProjectPicker : public LoadWindowTest {};

TEST_F(ProjectPicker, EveryProjectSortedTheFirstChosenAndCloseGivesNone)
{
    {
        // No project: Select asks for one, and only Close leaves.
        qf::frmProjSelect picker;
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Project Selection"));
        EXPECT_EQ(picker.lstProj->count(), 0);
        prompts.answer(ui::vbOK);
        picker.show();
        picker.btnSelect->click();
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Please select a project to load the data into.")});
        EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
        picker.btnClose->click();
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(qf::Tag(picker.btnSelect), QStringLiteral("-1"));
    }

    for (const auto& [id, name] : {std::pair{4, "MINUTES"}, std::pair{2, "BILLS"}, std::pair{9, "ARCHIVE"}})
        ASSERT_TRUE(qffixture::CreateProject({id, QLatin1String(name), false, {{1, {qf::ftText, QStringLiteral("NAME")}}}}));
    qf::frmProjSelect picker;
    QStringList names;
    for (int i = 0; i < picker.lstProj->count(); ++i)
        names << picker.lstProj->item(i)->text() + u'=' + QString::number(picker.lstProj->item(i)->data(Qt::UserRole).toInt());
    EXPECT_EQ(names, (QStringList{QStringLiteral("ARCHIVE=9"), QStringLiteral("BILLS=2"), QStringLiteral("MINUTES=4")}));
    EXPECT_EQ(qftest::AccessibleLabel(picker.lstProj), QStringLiteral("Select Project to Load Data Into:"));
    picker.show();
    picker.btnSelect->click();
    EXPECT_EQ(qf::Tag(picker.btnSelect), QStringLiteral("9"));
    EXPECT_FALSE(picker.isVisible());

    // A choice through the modal window; the close box gives none, as Close does.
    qftest::WhenModal<qf::frmProjSelect>([](qf::frmProjSelect* w) {
        w->lstProj->setCurrentRow(2);
        w->btnSelect->click();
    });
    EXPECT_EQ(qf::PickLoadProject(nullptr), 4);
    qftest::WhenModal<qf::frmProjSelect>([](qf::frmProjSelect* w) { w->close(); });
    EXPECT_EQ(qf::PickLoadProject(nullptr), -1);
}

} // namespace

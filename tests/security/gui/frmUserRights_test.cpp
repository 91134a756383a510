// The rights dialog: the first project shown, a stored string corrected under the rules, a
// switch that offers to save under the project shown before, and Save's message.
#include "security/gui/frmUserRights.h"
#include "security_window.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

using namespace qf;
using qf::ui::vbNo;
using qf::ui::vbOK;
using qf::ui::vbYes;

QString Zeros(int n) { return QString(n, QLatin1Char('0')); }

class RightsDialog : public qftest::SecurityWindowTest {
protected:
    void SetUp() override
    {
        SecurityWindowTest::SetUp();
        qffixture::AddProjectRow(1, "BETA");
        qffixture::AddProjectRow(2, "ALPHA");
        user = qffixture::AddUser("CLERK", "");
        AddRights(user, "ALPHA", "0001");
    }
    QStringList RightsOf(const QString& project)
    {
        return Rows("SELECT PROJRIGHTS FROM RIGHTSINFO WHERE USERID = " + QString::number(user) + " AND PROJNAME = '" + project +
                    "'");
    }
    qint32 user = 0;
};

TEST_F(RightsDialog, ASwitchAfterAChangeSavesUnderTheProjectShownBefore)
{
    frmUserRights dialog;
    dialog.UserID = user;
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "User Rights");
    EXPECT_EQ(dialog.cmbProject->currentText(), "ALPHA");
    // Edit Annotations alone is shown with what it needs, and that counts as a change.
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(dialog.chkRights[n]->isChecked(), n == 1 || n == 3 || n == 4) << n;

    prompts.answer(vbYes);
    dialog.cmbProject->setCurrentText("BETA");
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{"User Rights for this project have changed.  Do you want to save the changes?"});
    EXPECT_EQ(RightsOf("ALPHA"), QStringList{"1011" + Zeros(21)});
    EXPECT_TRUE(RightsOf("BETA").isEmpty());
    for (int n = 1; n <= 11; ++n) EXPECT_FALSE(dialog.chkRights[n]->isChecked()) << n;

    dialog.chkRights[rightPrintDocuments]->click();
    EXPECT_TRUE(dialog.chkRights[rightViewDocuments]->isChecked());
    prompts.answer(vbNo);
    dialog.cmbProject->setCurrentText("ALPHA");
    EXPECT_TRUE(RightsOf("BETA").isEmpty()) << "No drops the change";

    dialog.chkRights[rightViewDocuments]->click();
    prompts.answer(vbOK);
    dialog.btnSave->click();
    EXPECT_EQ(prompts.messageTexts().last(), "Rights for project ALPHA were successfully saved.");
    EXPECT_EQ(RightsOf("ALPHA"), QStringList{Zeros(25)});
    dialog.btnClose->click(); // nothing changed since the save: no question
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(RightsDialog, AllRightsThenTheCloseBoxAsksAndSaves)
{
    frmUserRights dialog;
    dialog.UserID = user;
    dialog.setWindowTitle("Group Rights");
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Group Rights");
    prompts.answer(vbNo); // the corrected ALPHA string is dropped on the switch
    dialog.cmbProject->setCurrentText("BETA");
    dialog.btnAll->click();
    prompts.answer(vbYes);
    dialog.close(); // the close box acts as Close: it asks, saves and hides
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(prompts.messageTexts().last(), "User Rights for this project have changed.  Do you want to save the changes?");
    EXPECT_EQ(RightsOf("BETA"), QStringList{"11111111011" + Zeros(14)});
}

} // namespace

// The ADMIN password dialog of a new central database: two masked boxes under their labels, an
// empty or mismatched entry refused and asked again, the cleaned password returned, Cancel.
#include "app/gui/frmAdminPassword.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompt_script.h"
#include "support/window_checks.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace qf;

// Drives the dialog that asks for a new ADMIN password, first as a plain object for its controls
// and then through the static Ask. Ask does not return until the dialog closes, so each test
// registers its clicks with WhenModal beforehand and they run while the dialog is up. What Ask
// returns is the cleaned password, or nothing after a cancel.
TEST(AdminPasswordDialog, TwoMaskedBoxesUnderTheirLabels)
{
    frmAdminPassword dialog;
    for (QLineEdit* box : dialog.txtPassword) EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(qftest::AccessibleLabel(dialog.txtPassword[0]), "Password:");
    EXPECT_EQ(qftest::AccessibleLabel(dialog.txtPassword[1]), "Confirm Password:");
    EXPECT_TRUE(dialog.btnOK->isDefault());
    EXPECT_EQ(qftest::TabChain(dialog.txtPassword[0]), QStringList({"txtPassword(0)", "txtPassword(1)", "btnOK", "btnCancel"}));
}

TEST(AdminPasswordDialog, RefusesEmptyAndMismatchedEntriesUntilOneIsGood)
{
    qftest::PromptScript prompts;
    // Two answers for two refusals; the third entry is accepted without a box.
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    // Each entry as typed into the two boxes, then OK; the dialog asks again after each refusal.
    const std::pair<const char*, const char*> entries[] = {{"--", "--"}, {"abc", "abd"}, {"open sesame-1", "OPEN SESAME1"}};
    QStringList boxesAfterRefusal;
    qftest::WhenModal<frmAdminPassword>([&](frmAdminPassword* d) {
        for (const auto& [first, second] : entries) {
            d->txtPassword[0]->setText(first);
            d->txtPassword[1]->setText(second);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
            // The dialog is still visible just after a refusal, so the two refused entries add one
            // text each. Joining both boxes means an empty string proves that both were cleared.
            if (d->isVisible()) boxesAfterRefusal << d->txtPassword[0]->text() + d->txtPassword[1]->text();
        }
        if (d->isVisible()) d->hide(); // never leave the run waiting
    });
    EXPECT_EQ(frmAdminPassword::Ask(), std::optional<QString>("OPEN SESAME1"));
    const QStringList shown = prompts.messageTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("may not be empty")) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[1].contains("does not match")) << qPrintable(shown[1]);
    for (const QString& text : shown) EXPECT_FALSE(text.contains("ABC")) << "the password is never shown";
    EXPECT_EQ(boxesAfterRefusal, QStringList({"", ""})) << "asked again with empty boxes";
}

TEST(AdminPasswordDialog, CancelEscAndTheCloseBoxGiveNothing)
{
    const std::function<void(frmAdminPassword*)> ways[] = {
        [](frmAdminPassword* d) { QTest::mouseClick(d->btnCancel, Qt::LeftButton); },
        [](frmAdminPassword* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](frmAdminPassword* d) { d->close(); },
    };
    for (const auto& cancel : ways) {
        qftest::WhenModal<frmAdminPassword>([&](frmAdminPassword* d) {
            // Both boxes hold a matching entry that OK would accept, so an empty result can come
            // from the cancelling alone.
            d->txtPassword[0]->setText("GOOD");
            d->txtPassword[1]->setText("GOOD");
            cancel(d);
        });
        EXPECT_EQ(frmAdminPassword::Ask(), std::nullopt);
    }
}

} // namespace

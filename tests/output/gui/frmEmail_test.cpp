// The e-mail dialog offscreen: the page boxes, Start preparing the pages and handing the message
// over, Cancel while idle, and Cancel during the preparation asking before it stops.
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "output/gui/frmEmail.h"
#include "platform/files/fileio.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace qf;

class PageView : public ExportView {
public:
    // Runs after the page's bytes are in the file; left empty, it does nothing.
    std::function<void()> whileSaving;
    void ShowPage(qint16 page) override { CurrentDocument.gPageNum = page; }
    int BitDepth() const override { return 1; }
    void SavePage(const QString& path, qint32, bool) override
    {
        AppendFileBytes(path, "p" + QByteArray::number(CurrentDocument.gPageNum));
        if (whileSaving) whileSaving();
    }
    QString Text() const override { return {}; }
};

class Sender : public MailSender {
public:
    int sent = 0;
    QByteArray bw;
    void Send(const mail::MailMessage& message) override
    {
        ++sent;
        // Read during the call, since the file is removed by the time the dialog closes. With no
        // attachment at() throws.
        bw = ReadFileBytes(message.attachments.at(0).path);
    }
};

class EmailWindow : public ::testing::Test {
protected:
    EmailWindow() { CurrentDocument.gPageNum = 1; }
    ~EmailWindow() override { ShowDefaultPointer(); }
    qftest::TempHome home;
    SessionOverride session;
    qftest::PromptScript prompts;
    PageView view;
    Sender sender;
};

TEST_F(EmailWindow, PagesBoxesFollowTheOptionsAndStartSendsTheRange)
{
    frmEmail dialog(
        true, view, [] { return 5; }, sender);
    EXPECT_EQ(dialog.windowTitle(), "Email Document");
    EXPECT_TRUE(dialog.optPages[0]->isChecked());
    EXPECT_FALSE(dialog.txtFrom->isEnabled());
    EXPECT_TRUE(dialog.btnStart->isDefault());
    dialog.show();
    dialog.optPages[1]->click();
    // Given in reverse: From becomes 2, and pages 2, 3 and 4 are sent in rising order.
    dialog.txtFrom->setText(QStringLiteral("4"));
    dialog.txtTo->setText(QStringLiteral("2"));
    dialog.btnStart->click();
    EXPECT_EQ(dialog.txtFrom->text(), "2");
    EXPECT_EQ(sender.sent, 1);
    EXPECT_EQ(sender.bw, "p2p3p4");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(QFile::exists(home.file("EMAILBW.TIF")));
}

TEST_F(EmailWindow, CancelWhileIdleCloses)
{
    frmEmail dialog(
        true, view, [] { return 5; }, sender);
    dialog.show();
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(EmailWindow, CancelDuringPreparationAsksAndStopsBeforeComposing)
{
    frmEmail dialog(
        true, view, [] { return 5; }, sender);
    view.whileSaving = [&] {
        // Pressed once, on page 2 of 5, so a single answer is enough.
        if (CurrentDocument.gPageNum == 2) dialog.btnClose->click();
    };
    dialog.show();
    prompts.answer(ui::vbYes);
    dialog.btnStart->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Are you sure you wish to stop the Email creation process?"});
    // The stop holds after page 2: pages 3 to 5 are not turned to and no message is composed.
    EXPECT_EQ(sender.sent, 0);
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
    EXPECT_FALSE(QFile::exists(home.file("EMAILBW.TIF")));
    EXPECT_FALSE(dialog.Frame1->isEnabled());
}

} // namespace

// E-mail without its window: the note's exact bytes, the range the dialog opens with, the kinds
// refused, the files each page goes into, the attachments, a stop and a cancelled send dialog.
#include "core/doctype.h"
#include "output/email.h"
#include "platform/error.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qf;
using namespace qf::ui;

class PageView : public ExportView {
public:
    // Indexed by page number minus one. A test that leaves it empty fails through at() as soon as
    // BitDepth is asked.
    std::vector<int> depths;
    void ShowPage(qint16 page) override { CurrentDocument.gPageNum = page; }
    int BitDepth() const override { return depths.at(size_t(CurrentDocument.gPageNum - 1)); }
    void SavePage(const QString& path, qint32 code, bool) override
    {
        // Appending lets pages that share a file pile up in the order they were saved.
        AppendFileBytes(path, "p" + QByteArray::number(CurrentDocument.gPageNum) + "/" + QByteArray::number(code) + ";");
    }
    QString Text() const override { return QStringLiteral("Text %1").arg(CurrentDocument.gPageNum); }
};

class Control : public ExportControl {
public:
    // Zero means no stop. With stopAfter 2, StopAsked turns true at the third LetEventsRun.
    int stopAfter = 0, events = 0;
    QStringList captions;
    void LetEventsRun() override { ++events; }
    bool StopAsked() const override { return stopAfter > 0 && events > stopAfter; }
    void SetCaption(const QString& c) override { captions << c; }
    void SetBusyPointer(bool) override {}
};

// Records the message and the attached files' bytes as they were when it was sent.
class Sender : public MailSender {
public:
    long fail = 0;
    mail::MailMessage sent;
    std::vector<QByteArray> bytes;
    void Send(const mail::MailMessage& message) override
    {
        // Recorded before the throw below, so a failing send can still be checked. The files have
        // to be read here because they are gone once PrepareEmail returns.
        sent = message;
        for (const auto& a : message.attachments) bytes.push_back(ReadFileBytes(a.path));
        if (fail) throw QfError(fail, QStringLiteral("Failed"));
    }
};

class Email : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentProject.gIDName[1] = QStringLiteral("NAME");
        CurrentProject.gIDType[1] = 10;
        // Slot 2 gets a name but no type, and the expected note leaves it out: a name alone does
        // not define a field.
        CurrentProject.gIDName[2] = QStringLiteral("UNUSED");
        CurrentProject.gIDName[3] = QStringLiteral("DATE");
        CurrentProject.gIDType[3] = 8;
        CurrentDocument.gDocID = 4;
        CurrentDocument.gDocType = -1;
        CurrentDocument.gDocPages = {QString(24, u'0')};
        CurrentDocument.gDocValue[1] = QStringLiteral("SMITH");
        CurrentDocument.gDocValue[3] = QStringLiteral("01/02/2003");
        // Starting on page 2 makes it visible whether a run over pages 1 to 3 comes back to the
        // page shown before.
        CurrentDocument.gPageNum = 2;
    }
    bool NoTemporaryFiles() const
    {
        return !QFile::exists(EmailBitonalFile()) && !QFile::exists(EmailColourFile()) && !QFile::exists(EmailTextFile());
    }
    qftest::TempHome home;
    SessionOverride session;
    qftest::PromptScript prompts;
    PageView view;
    Control control;
    Sender sender;
    EmailForm form;
};

TEST_F(Email, TheNoteHoldsTheDefinedFieldsAndEndsIn24Spaces)
{
    EXPECT_EQ(ToCp1252(EmailNote(CurrentProject, CurrentDocument)),
              QByteArray("NAME: SMITH\r\nDATE: 01/02/2003\r\n\r\n\r\n" + QByteArray(24, ' ')));
    // Without defined fields what remains is the fixed tail: two line ends and the 24 spaces.
    EXPECT_EQ(EmailNote(ProjectRecord{}, CurrentDocument), "\r\n\r\n" + QString(24, u' '));
}

TEST_F(Email, TheDialogOpensOnTheCurrentPageAndTheCount)
{
    const struct {
        const char* name;
        qint32 kind;
        QStringList pages;
        bool imageView;
        // No range means the dialog does not open. The refused flag tells the kinds that show a
        // message from the empty page lists, which give no range silently.
        std::optional<std::pair<qint32, qint32>> range;
        bool refused;
    } cases[] = {
        {"a scanned document at page 2 of 3", -1, {QString(24, u'0')}, true, std::make_pair(2, 3), false},
        {"a COLD report", 10002, {"40|R"}, false, std::make_pair(2, 40), false},
        {"an external image at its page 2: To is the page shown",
         kExternalDocument,
         {"/a.tif"},
         true,
         std::make_pair(2, 2),
         false},
        {"an external file outside the image view", kExternalDocument, {"/a.doc"}, false, std::nullopt, true},
        {"a film reference", kFilmReference, {"@R1@F2"}, false, std::nullopt, true},
        {"no page list", -1, {}, true, std::nullopt, false},
        {"no pages", -1, {""}, true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.reset();
        if (c.refused) prompts.answer(vbOK);
        // A copy is changed, so the cases do not affect each other through the global document.
        DocumentRecord doc = CurrentDocument;
        doc.gDocType = c.kind;
        doc.gDocPages = c.pages;
        EXPECT_EQ(EmailRange(doc, c.imageView, 2), c.range);
        EXPECT_EQ(prompts.messageTexts(), c.refused ? QStringList{"This document cannot be Emailed."} : QStringList{});
    }
}

TEST_F(Email, BitonalAndColourPagesGoIntoTheirFilesInPageOrder)
{
    // Depth 1 sends a page to BW.TIF with code 262184, depth 24 to CG.TIF with code 40.
    view.depths = {1, 24, 1};
    EXPECT_EQ(PrepareEmail(form, true, view, control, 3, sender).end, EmailEnd::Done);
    ASSERT_EQ(sender.sent.attachments.size(), 2u);
    // The attachments take places in the note's closing spaces. This fixture's note has 13 + 18 +
    // 4 + 24 = 59 characters, so the first goes to position 58 and the second to 54, both within
    // the spaces at 35 to 58.
    const int last = int(sender.sent.note.size()) - 1;
    EXPECT_EQ(sender.sent.attachments[0].displayName, "BW.TIF");
    EXPECT_EQ(sender.sent.attachments[0].position, last);
    EXPECT_EQ(sender.sent.attachments[1].displayName, "CG.TIF");
    EXPECT_EQ(sender.sent.attachments[1].position, last - 4);
    EXPECT_EQ(sender.bytes[0], "p1/262184;p3/262184;");
    EXPECT_EQ(sender.bytes[1], "p2/40;");
    EXPECT_TRUE(NoTemporaryFiles());
    EXPECT_EQ(CurrentDocument.gPageNum, 2);
    EXPECT_EQ(control.captions,
              (QStringList{"Preparing Images - Page 1", "Preparing Images - Page 2", "Preparing Images - Page 3",
                           "Composing Email", "Email Document"}));
}

TEST_F(Email, TextPagesGoAsOneTextAttachment)
{
    form.pages = PagesChoice::Pages;
    // The ends are given in reverse. PrepareEmail swaps them and writes them back into the form,
    // so From reads 2 afterwards.
    form.fromText = QStringLiteral("3");
    form.toText = QStringLiteral("2");
    // A file remaining from an earlier run must neither be attached nor survive this one.
    WriteFileBytes(EmailBitonalFile(), "left over");
    PrepareEmail(form, false, view, control, 3, sender);
    EXPECT_EQ(form.fromText, "2");
    ASSERT_EQ(sender.sent.attachments.size(), 1u);
    EXPECT_EQ(sender.sent.attachments[0].displayName, "ATTACH.TXT");
    // A form feed and a line end close each page's text, the last one's too.
    EXPECT_EQ(sender.bytes[0], "Text 2\x0C\r\nText 3\x0C\r\n");
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(Email, AStopComposesNothingAndACancelledSendDialogShowsNothing)
{
    view.depths = {1, 1, 1};
    control.stopAfter = 2;
    PrepareEmail(form, true, view, control, 3, sender);
    // The message is still the default one, which shows that Send was not reached.
    EXPECT_TRUE(sender.sent.note.isEmpty());
    EXPECT_EQ(CurrentDocument.gPageNum, 2); // the last page prepared
    EXPECT_TRUE(NoTemporaryFiles());

    sender.fail = mail::kUserCancelled;
    // The events counter is not reset between the runs, so a stopAfter of 2 would stop this one at
    // once.
    control.stopAfter = 0;
    PrepareEmail(form, true, view, control, 3, sender);
    EXPECT_FALSE(sender.sent.note.isEmpty());
    // The cancel code is swallowed without a message, unlike error 57 in the next test.
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(Email, AFailedSendGoesToTheErrorBox)
{
    view.depths = {1, 1, 1};
    sender.fail = 57;
    prompts.answer(vbAbort);
    PrepareEmail(form, true, view, control, 3, sender);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Error 57: Failed"});
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(Email, RefusedRangeKeepsTheDialogOpen)
{
    form.pages = PagesChoice::Pages;
    // Page 0 lies below the first page. The outcome names the box to correct, and the dialog stays
    // open for it.
    form.fromText = QStringLiteral("0");
    prompts.answer(vbOK);
    const EmailOutcome out = PrepareEmail(form, true, view, control, 3, sender);
    EXPECT_EQ(out.end, EmailEnd::KeptOpen);
    EXPECT_EQ(out.focus, RangeFocus::From);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Invalid starting page number."});
}

} // namespace

// The shared error handling: the error log line and file, the Abort/Retry/Ignore box, the step
// helpers acting on each answer, and unattended mode writing the log instead of asking.
#include "core/errors.h"
#include "platform/files/cp1252.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qf;
using qf::ui::MsgAnswer;

// Feeds errors to the shared functions under a fixed clock, scripted prompts and a temporary home,
// then checks results, boxes shown and the bytes of the log. When attended, ReportError asks and
// logs nothing; when unattended, it logs and answers ErrAbort. RunStep and RunAccessTest catch a
// QfError and turn that choice into another run or a final result, whereas PassOverError drops the
// error without asking or logging.
const QDateTime kFixed(QDate(2023, 4, 7), QTime(15, 6, 9));

class ErrorHandling : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    // Swaps in the fixed clock while the member is initialised and keeps the one it replaced for
    // the destructor.
    ErrorLogClock previousClock = SetErrorLogClock([] { return kFixed; });
    // Read before the constructor body sets the test title, so the destructor restores the real
    // one.
    QString previousTitle = ui::programTitle();

    ErrorHandling() { ui::setProgramTitle("Archive Test"); }
    ~ErrorHandling() override
    {
        SetErrorLogClock(previousClock);
        ui::setProgramTitle(previousTitle);
    }

    // A missing file and an empty one both give an empty result, so tests that care about the
    // difference ask QFile::exists.
    QByteArray log() const
    {
        QFile f(home.file("ERRORS.LOG"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(ErrorLogLine, DateTimeTabAndErrorText)
{
    struct Case {
        QDateTime when;
        long number;
        QString text;
        QString line;
    };
    // Month comes before day, both padded: 7 April 2023 gives 04/07/2023. The spaced text shows
    // that blanks are kept and that a "%1" inside an error text is not taken as a place marker.
    const Case cases[] = {
        {kFixed, 53, "File not found", "04/07/2023 15:06:09\tError 53: File not found"},
        {QDateTime(QDate(1999, 12, 31), QTime(0, 0, 0)), -1001, "Line #8 appears to have only 1 fields.",
         "12/31/1999 00:00:00\tError -1001: Line #8 appears to have only 1 fields."},
        {QDateTime(QDate(2024, 11, 23), QTime(23, 59, 58)), -2147467259, "  spaced  %1 text ",
         "11/23/2024 23:59:58\tError -2147467259:   spaced  %1 text "},
        {kFixed, 3022, QString(), "04/07/2023 15:06:09\tError 3022: "},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorLogLine(c.when, c.number, c.text), c.line) << c.line.toStdString();
}

TEST_F(ErrorHandling, LogErrorCreatesTheLogThenAppendsInCodePage1252)
{
    ASSERT_FALSE(QFile::exists(home.file("ERRORS.LOG")));
    LogError("Load_DataGroup", -1001, QString::fromUtf8("Caf\u00e9 \u20ac5 missing"));
    // In code page 1252 the é is the single byte E9 and the euro sign 80. The literal is split
    // there because a hex escape takes all hex digits that follow, so the 5 would be read into it.
    EXPECT_EQ(log(),
              QByteArray("04/07/2023 15:06:09\tError -1001: Caf\xe9 \x80"
                         "5 missing\r\n"));

    LogError("ParseLine", 71, "Disk not ready");
    LogError("ParseLine", 70, "Permission denied");
    EXPECT_EQ(log(),
              QByteArray("04/07/2023 15:06:09\tError -1001: Caf\xe9 \x80"
                         "5 missing\r\n"
                         "04/07/2023 15:06:09\tError 71: Disk not ready\r\n"
                         "04/07/2023 15:06:09\tError 70: Permission denied\r\n"));
    // The procedure name passed to LogError does not reach the file.
    EXPECT_FALSE(log().contains("ParseLine"));
    EXPECT_FALSE(log().contains("Load_DataGroup"));
}

TEST_F(ErrorHandling, LogErrorUsesTheClockOfTheMomentItWrites)
{
    // The returned clock can be dropped, since the fixture already holds the one to restore.
    SetErrorLogClock([] { return QDateTime::currentDateTime(); });
    const QDateTime before = QDateTime::currentDateTime();
    LogError("Load_DataGroup", 5, "Now");
    const QDateTime after = QDateTime::currentDateTime();
    const QByteArray line = log();
    ASSERT_TRUE(line.endsWith("\tError 5: Now\r\n")) << line.constData();
    // 19 is the length of "MM/dd/yyyy HH:mm:ss", the part before the tab.
    const QDateTime written = QDateTime::fromString(QString::fromLatin1(line.left(19)), "MM/dd/yyyy HH:mm:ss");
    ASSERT_TRUE(written.isValid()) << line.constData();
    // The log keeps whole seconds, so `before` is cut to its second: 10:00:05.700 becomes
    // 10:00:05.000, or a line stamped 10:00:05 would look too early. `after` needs no cut, as
    // dropping milliseconds only makes the written time earlier.
    EXPECT_GE(written, before.addMSecs(-before.time().msec()));
    EXPECT_LE(written, after);
}

TEST_F(ErrorHandling, AnUnwritableLogLosesTheLineSilently)
{
    // A folder in the log's place cannot be opened for appending; a missing program folder
    // cannot hold the file.
    ASSERT_TRUE(QDir(home.path()).mkdir("ERRORS.LOG"));
    EXPECT_NO_THROW(LogError("Load_DataGroup", 75, "Path/File access error"));

    // The home now lies below a folder that does not exist, and LogError must not create it.
    qputenv("QUILLFILE_HOME", (home.path() + "/missing/folder").toUtf8());
    EXPECT_NO_THROW(LogError("Load_DataGroup", 76, "Path not found"));
    EXPECT_FALSE(QFile::exists(home.path() + "/missing"));
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(ErrorHandling, ReportErrorShowsNothingForNoErrorAndACancelledDialog)
{
    EXPECT_EQ(ReportError(0, "anything"), ErrNone);
    // A cancelled dialog counts as an abort, so the caller stops although nothing is shown.
    EXPECT_EQ(ReportError(kCommonDialogCancel, "Cancel was selected."), ErrAbort);
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ErrorHandling, ReportErrorAsksAbortRetryIgnoreAndReturnsTheChoice)
{
    struct Case {
        MsgAnswer pressed;
        ErrorChoice choice;
    };
    const Case cases[] = {{ui::vbAbort, ErrAbort}, {ui::vbRetry, ErrRetry}, {ui::vbIgnore, ErrIgnore}};
    for (const Case& c : cases) {
        // Drops the previous case's record, so the size of 1 and index 0 below refer to this case.
        prompts.reset();
        prompts.answer(c.pressed);
        EXPECT_EQ(ReportError(-3051, "The Jet engine could not open the file."), c.choice);
        ASSERT_EQ(prompts.recorded().size(), 1u);
        const ui::RecordedPrompt& box = prompts.recorded()[0];
        EXPECT_EQ(box.kind, ui::PromptKind::Message);
        EXPECT_EQ(box.text, "Error -3051: The Jet engine could not open the file.");
        EXPECT_EQ(box.style, ui::vbAbortRetryIgnore | ui::vbExclamation | ui::vbDefaultButton1);
        EXPECT_EQ(box.title, "Archive Test");
    }
    EXPECT_TRUE(log().isEmpty());
}

// A step that fails with `error` the first `failures` times it runs.
struct FlakyStep {
    int failures;
    QfError error{3021, "No current record."};
    int runs = 0;
    void operator()()
    {
        // Counts the failing run as well: with `failures` 2, runs 1 and 2 throw and run 3
        // succeeds.
        if (++runs <= failures) throw error;
    }
};

TEST_F(ErrorHandling, RunStepActsOnEachAnswer)
{
    struct Case {
        const char* what;
        std::vector<MsgAnswer> answers;
        int failures;
        StepResult result;
        int runs;
    };
    // Where the user ignores or aborts, `failures` is 5, more than the runs made, so the step ends
    // through the answer and not by succeeding.
    const Case cases[] = {
        {"no error", {}, 0, StepResult::Done, 1},
        {"retry until it succeeds", {ui::vbRetry, ui::vbRetry}, 2, StepResult::Done, 3},
        {"ignore", {ui::vbIgnore}, 5, StepResult::Ignored, 1},
        {"abort", {ui::vbAbort}, 5, StepResult::Aborted, 1},
        {"retry, then abort", {ui::vbRetry, ui::vbAbort}, 5, StepResult::Aborted, 2},
    };
    for (const Case& c : cases) {
        prompts.reset();
        for (MsgAnswer a : c.answers) prompts.answer(a);
        FlakyStep step{c.failures};
        // std::ref keeps the count in this object; a copy would leave `runs` at 0 here.
        EXPECT_EQ(RunStep("Step", std::ref(step)), c.result) << c.what;
        EXPECT_EQ(step.runs, c.runs) << c.what;
        // One box for each scripted answer; the next check shows that no answer was left over.
        EXPECT_EQ(prompts.messageTexts(), QStringList(c.answers.size(), "Error 3021: No current record.")) << c.what;
        EXPECT_TRUE(prompts.pendingAnswers().isEmpty()) << c.what;
    }
}

TEST_F(ErrorHandling, RunStepLeavesQuietlyOnErrorZeroAndACancelledDialog)
{
    for (long number : {0L, kCommonDialogCancel}) {
        FlakyStep step{1, QfError(number, "quiet")};
        // ReportError gives ErrNone for number 0, yet the step threw and did not finish, so the
        // result is Aborted and not Done.
        EXPECT_EQ(RunStep("Step", std::ref(step)), StepResult::Aborted) << number;
        EXPECT_EQ(step.runs, 1);
    }
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(ErrorHandling, RunStepLetsOtherExceptionsThrough)
{
    // An unscripted prompt inside a step must fail the test, not be taken for an error to ask about.
    ui::ScriptedPrompts bare;
    // `bare` has no answers, so a prompt reaching it throws UnexpectedPrompt. The outer prompts
    // must be put back before `bare` goes out of scope.
    ui::Prompts* outer = ui::setPrompts(&bare);
    EXPECT_THROW(RunStep("Step", [] { ui::MsgBox("Delete the document?", ui::vbYesNo); }), ui::UnexpectedPrompt);
    ui::setPrompts(outer);
    EXPECT_EQ(bare.messageTexts(), QStringList{"Delete the document?"});
}

TEST_F(ErrorHandling, PassingOverAnErrorEndsTheStepWithoutAWordAndTellsWhetherItRanThrough)
{
    // The steps of a procedure that lets them fail one by one: each runs, the failing one stops
    // where it fails, and nothing is shown or logged.
    std::vector<int> reached;
    EXPECT_TRUE(PassOverError([&] { reached.push_back(1); }));
    // The 2 is recorded before the throw, so `reached` proves that the failing step started.
    EXPECT_FALSE(PassOverError([&] {
        reached.push_back(2);
        throw QfError(71, QStringLiteral("Disk not ready"));
    }));
    {
        // Unattended mode would log an error that is reported, so the missing log below shows that
        // this one is not reported at all.
        const UnattendedScope unattended;
        EXPECT_FALSE(PassOverError([] { throw QfError(53, QStringLiteral("File not found")); }));
    }
    EXPECT_TRUE(PassOverError([&] { reached.push_back(3); }));
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_FALSE(QFile::exists(home.file("ERRORS.LOG")));
    // Only a QfError is passed over; another exception type reaches the caller.
    EXPECT_THROW(PassOverError([] { throw std::runtime_error("a fault of the program"); }), std::runtime_error);
}

TEST_F(ErrorHandling, AnAccessTestGrantsOnlyWhenItRanAndPassed)
{
    struct Case {
        const char* what;
        std::vector<MsgAnswer> answers;
        int failures;
        bool verdict;
        bool granted;
    };
    // The ignored and aborted cases carry a verdict of true, so a refusal there comes from the
    // error alone: ignoring an error must not open access.
    const Case cases[] = {
        {"passes", {}, 0, true, true},
        {"denies", {}, 0, false, false},
        {"ignored error", {ui::vbIgnore}, 1, true, false},
        {"aborted error", {ui::vbAbort}, 1, true, false},
        {"retried, then passes", {ui::vbRetry}, 1, true, true},
    };
    for (const Case& c : cases) {
        prompts.reset();
        for (MsgAnswer a : c.answers) prompts.answer(a);
        FlakyStep step{c.failures};
        EXPECT_EQ(RunAccessTest("CheckRights",
                                [&] {
                                    // Throws before the verdict is returned, so a verdict counts
                                    // only from a run that got through.
                                    step();
                                    return c.verdict;
                                }),
                  c.granted)
            << c.what;
    }
}

TEST_F(ErrorHandling, UnattendedModeLogsInsteadOfAsking)
{
    {
        // Ends with the inner block, so the checks after it run in attended mode again.
        UnattendedScope unattended;
        EXPECT_TRUE(IsUnattended());
        EXPECT_EQ(ReportError(3044, "Not a valid path."), ErrAbort);
        FlakyStep step{1, QfError(53, "File not found")};
        EXPECT_EQ(RunStep("Load_DataGroup", std::ref(step)), StepResult::Aborted);
        // With nobody to choose Retry, the step is run once.
        EXPECT_EQ(step.runs, 1);
        EXPECT_FALSE(RunAccessTest("Load_DataGroup", [] {
            // The return after this is not reached; it gives the lambda its bool result.
            throw QfError(3051, "Locked");
            return true;
        }));
        // The last argument is the answer used when nobody can be asked. The text is logged under
        // -1001, as a message box has no error number.
        EXPECT_EQ(SharedMsgBox("AddUserOrGroup", "Unable to add the group.", ui::vbYesNo | ui::vbQuestion, ui::vbNo), ui::vbNo);
        // Nothing to report stays unlogged here too.
        EXPECT_EQ(ReportError(0, "none"), ErrNone);
    }
    EXPECT_FALSE(IsUnattended());
    EXPECT_TRUE(prompts.recorded().empty());
    // Four lines for five reports and one message box would not add up otherwise: error 0 leaves
    // no line, and each other call leaves exactly one.
    EXPECT_EQ(log(),
              QByteArray("04/07/2023 15:06:09\tError 3044: Not a valid path.\r\n"
                         "04/07/2023 15:06:09\tError 53: File not found\r\n"
                         "04/07/2023 15:06:09\tError 3051: Locked\r\n"
                         "04/07/2023 15:06:09\tError -1001: Unable to add the group.\r\n"));
}

TEST_F(ErrorHandling, SharedMsgBoxAsksWhenAttended)
{
    prompts.answer(ui::vbYes);
    // The default vbNo is not used here; the scripted vbYes is what comes back.
    EXPECT_EQ(SharedMsgBox("AddUserOrGroup", "Replace it?", ui::vbYesNo | ui::vbQuestion, ui::vbNo), ui::vbYes);
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, "Replace it?");
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbYesNo | ui::vbQuestion);
    EXPECT_TRUE(log().isEmpty());
}

TEST(UnattendedScope, RestoresThePreviousMode)
{
    // Starts from true, because a scope that simply switched the mode off at its end would pass if
    // the mode had been false before.
    SetUnattended(true);
    {
        UnattendedScope inner;
        EXPECT_TRUE(IsUnattended());
    }
    EXPECT_TRUE(IsUnattended());
    // No fixture restores the mode here, so it is switched off for the tests that follow.
    SetUnattended(false);
}

} // namespace

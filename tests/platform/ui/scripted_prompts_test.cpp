// The scripted prompts used by tests: every prompt recorded with its kind, text, title and style,
// answers taken in order, and a prompt without a fitting answer failing loudly.
#include "platform/ui/scripted_prompts.h"
#include <gtest/gtest.h>

namespace {

using namespace qf::ui;

TEST(ScriptedPrompts, RecordsEveryPromptAndAnswersInOrder)
{
    // The object is not installed in the registry; the requests go straight to its methods.
    ScriptedPrompts s;
    // Answers of all kinds share one queue, so they are scripted here in exactly the order in
    // which the prompts are asked below.
    s.answer(vbRetry)
        .answerInput("FRED")
        .answerOpenFile("/data/users.txt")
        .answerSaveFile(std::nullopt)
        .answerFolder("/mnt/cd")
        .answerPrint(PrintAnswer{.fromPage = 2, .toPage = 3, .pageRange = true})
        .answerFont(FontChoice{.name = "Arial", .size = 12});

    EXPECT_EQ(s.message({"Error 71: Disk not ready", vbAbortRetryIgnore | vbExclamation, "Archive"}), vbRetry);
    EXPECT_EQ(s.input({"User name:", "Import", "ADMIN"}), "FRED");
    EXPECT_EQ(s.openFile({.title = "Import Users", .filter = "Text|*.txt"}), "/data/users.txt");
    // An empty optional stands for Cancel: it is a scripted answer like the others and uses up its
    // place in the queue.
    EXPECT_EQ(s.saveFile({.title = "Save List"}), std::nullopt);
    EXPECT_EQ(s.chooseFolder({.title = "Pick"}), "/mnt/cd");
    EXPECT_EQ(s.print({.minPage = 1, .maxPage = 9, .allowPageRange = true})->toPage, 3);
    EXPECT_EQ(s.font({.name = "Courier New"})->name, "Arial");
    EXPECT_TRUE(s.pendingAnswers().isEmpty());
    EXPECT_TRUE(s.unexpected().isEmpty());

    const std::vector<RecordedPrompt>& r = s.recorded();
    // ASSERT rather than EXPECT, since the lines below index up to r[6].
    ASSERT_EQ(r.size(), 7u);
    const PromptKind kinds[] = {PromptKind::Message, PromptKind::Input, PromptKind::OpenFile, PromptKind::SaveFile,
                                PromptKind::Folder,  PromptKind::Print, PromptKind::Font};
    for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].kind, kinds[i]) << i;
    EXPECT_EQ(r[0].text, "Error 71: Disk not ready");
    EXPECT_EQ(r[0].title, "Archive");
    EXPECT_EQ(r[0].style, vbAbortRetryIgnore | vbExclamation);
    EXPECT_EQ(r[1].text, "User name:");
    // A file dialog has no message, so its title is recorded as the text; for the font dialog it
    // is the name of the font asked about. The full request stays available in the variant.
    EXPECT_EQ(r[2].text, "Import Users");
    EXPECT_EQ(std::get<FileDialogRequest>(r[2].request).filter, "Text|*.txt");
    EXPECT_EQ(std::get<PrintRequest>(r[5].request).maxPage, 9);
    EXPECT_EQ(r[6].text, "Courier New");
    // Seven prompts were recorded but only one was a message box, so the list has a single entry.
    EXPECT_EQ(s.messageTexts(), QStringList{"Error 71: Disk not ready"});
}

TEST(ScriptedPrompts, APromptWithoutAnAnswerIsRecordedAndThrowsWithItsText)
{
    ScriptedPrompts s;
    try {
        s.message({"The document has been deleted.", vbInformation, {}});
        // FAIL leaves the test at once, so the checks after the catch block run only when the
        // prompt threw.
        FAIL() << "answered without a scripted answer";
    } catch (const UnexpectedPrompt& e) {
        EXPECT_NE(std::string(e.what()).find("The document has been deleted."), std::string::npos) << e.what();
        EXPECT_EQ(e.prompt().kind, PromptKind::Message);
    }
    // The prompt is recorded before the exception leaves the call, so a test can still see what
    // was asked even if the code under test swallowed the exception.
    EXPECT_EQ(s.messageTexts(), QStringList{"The document has been deleted."});
    ASSERT_EQ(s.unexpected().size(), 1);
    EXPECT_TRUE(s.unexpected()[0].contains("The document has been deleted."));
}

TEST(ScriptedPrompts, AnAnswerForAnotherKindOfPromptIsNotUsed)
{
    ScriptedPrompts s;
    // The only answer in the queue is for a message box, while the first prompt asked is an input
    // box.
    s.answer(vbOK);
    try {
        s.input({"New project name:", {}, {}});
        FAIL() << "an input box took a message box's answer";
    } catch (const UnexpectedPrompt& e) {
        EXPECT_NE(std::string(e.what()).find("New project name:"), std::string::npos) << e.what();
        // The error names both sides of the mismatch: the text that was asked and the kind of
        // answer waiting at the front.
        EXPECT_NE(std::string(e.what()).find("message box"), std::string::npos) << e.what();
    }
    // The answer stays for the message box it was meant for.
    EXPECT_EQ(s.pendingAnswers(), QStringList{"message box"});
    EXPECT_EQ(s.message({"Saved.", vbOKOnly, {}}), vbOK);
    EXPECT_TRUE(s.pendingAnswers().isEmpty());
}

} // namespace

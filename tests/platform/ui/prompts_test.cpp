// The prompt registry: nothing answers while no implementation is installed, and the shorthands
// pass their texts and the program's title to the installed one.
#include "platform/error.h"
#include "platform/ui/prompt_script.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qf::ui;

TEST(Prompts, WithoutAnImplementationEveryPromptFailsWithItsText)
{
    // Keeps whatever was installed before the test, because the registry is shared by the whole
    // process; the last line puts it back for the tests that follow.
    Prompts* installed = setPrompts(nullptr);
    struct Case {
        const char* what;
        QString text;
        std::function<void()> ask;
    };
    // The text looked for is the message or title of the request. The print request carries
    // neither, so its error has the fixed words "print dialog", and the font request is known by
    // its font name.
    const Case cases[] = {
        {"message", "Delete the document?", [] { MsgBox("Delete the document?", vbYesNo); }},
        {"input", "Enter the new name:", [] { InputBox("Enter the new name:"); }},
        {"open", "Open Import File", [] { prompts().openFile({.title = "Open Import File"}); }},
        {"save", "Save List As", [] { prompts().saveFile({.title = "Save List As"}); }},
        {"folder", "Choose the folder", [] { prompts().chooseFolder({.title = "Choose the folder"}); }},
        {"print", "print dialog", [] { prompts().print({}); }},
        {"font", "Courier New", [] { prompts().font({.name = "Courier New"}); }},
    };
    for (const Case& c : cases) {
        try {
            c.ask();
            // Reached only if the call returned. ADD_FAILURE does not leave the test, so the
            // remaining kinds are still tried.
            ADD_FAILURE() << c.what << " answered without an implementation";
        } catch (const qf::QfError& e) {
            EXPECT_TRUE(e.description().contains(c.text)) << c.what << ": " << e.what();
        }
    }
    setPrompts(installed);
}

TEST(Prompts, SetPromptsReturnsThePreviousImplementation)
{
    ScriptedPrompts a, b;
    Prompts* outer = setPrompts(&a);
    EXPECT_EQ(setPrompts(&b), &a);
    EXPECT_EQ(&prompts(), &b);
    // Both scripts are locals, so this call also takes &b out of the registry before it is
    // destroyed.
    EXPECT_EQ(setPrompts(outer), &b);
}

TEST(Prompts, ShorthandsCarryTextStyleAndTheProgramTitle)
{
    const QString previousTitle = programTitle();
    setProgramTitle("Archive Client");
    {
        // The inner block ends the script's life first: its destructor reinstalls the previous
        // prompts and reports unused answers before the title is restored.
        qftest::PromptScript script;
        script.answer(vbNo).answer(vbOK).answerInput("NEW NAME").answerInput(std::nullopt);
        EXPECT_EQ(MsgBox("Remove it?", vbYesNo | vbQuestion | vbDefaultButton2), vbNo);
        EXPECT_EQ(MsgBox("Done.", vbInformation, "Migration"), vbOK);
        EXPECT_EQ(InputBox("Enter the name:", {}, "OLD"), "NEW NAME");
        // Qt compares a null and an empty QString as equal, so this holds for either form of the
        // empty text.
        EXPECT_EQ(InputBox("Enter the name:"), QString()) << "Cancel answers the empty text";

        const auto& r = script.recorded();
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0].title, "Archive Client");
        EXPECT_EQ(r[0].style, vbYesNo | vbQuestion | vbDefaultButton2);
        EXPECT_EQ(r[1].title, "Migration");
        EXPECT_EQ(r[2].kind, PromptKind::Input);
        EXPECT_EQ(r[2].title, "Archive Client");
        EXPECT_EQ(std::get<InputRequest>(r[2].request).defaultText, "OLD");
    }
    setProgramTitle(previousTitle);
}

} // namespace

// Test helper: a scripted prompt implementation that installs itself for its lifetime and, when
// it goes, fails the test for any prompt that met no answer or any answer never asked for.
#pragma once
#include "platform/ui/scripted_prompts.h"
#include <gtest/gtest.h>

namespace qftest {

// Use as a fixture member or a local: `qftest::PromptScript prompts; prompts.answer(vbNo);`
class PromptScript : public qf::ui::ScriptedPrompts {
public:
    PromptScript()
        : previous_(qf::ui::setPrompts(this))
    {}
    ~PromptScript() override
    {
        qf::ui::setPrompts(previous_);
        // An unexpected prompt has already thrown; this also catches one that code swallowed.
        if (!unexpected().isEmpty()) ADD_FAILURE() << "unexpected prompts: " << qPrintable(unexpected().join("; "));
        if (!pendingAnswers().isEmpty())
            ADD_FAILURE() << "scripted answers never asked for: " << qPrintable(pendingAnswers().join(", "));
    }
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;

private:
    qf::ui::Prompts* previous_;
};

} // namespace qftest

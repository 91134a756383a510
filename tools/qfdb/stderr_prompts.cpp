// StderrPrompts: a tool has nobody to ask, so it says what it would have shown and takes the answer
// that stops at the first error (Abort) or, for any other box, the one a user would get with Enter.
#include "stderr_prompts.h"
#include "commands.h"

namespace qfdb {

namespace ui = qf::ui;

namespace {

// The buttons of each button set, in the order the default-button flags count them.
constexpr ui::MsgAnswer kButtonSets[][3] = {
    {ui::vbOK, ui::vbOK, ui::vbOK},            // vbOKOnly
    {ui::vbOK, ui::vbCancel, ui::vbCancel},    // vbOKCancel
    {ui::vbAbort, ui::vbRetry, ui::vbIgnore},  // vbAbortRetryIgnore
    {ui::vbYes, ui::vbNo, ui::vbCancel},       // vbYesNoCancel
    {ui::vbYes, ui::vbNo, ui::vbNo},           // vbYesNo
    {ui::vbRetry, ui::vbCancel, ui::vbCancel}, // vbRetryCancel
};

void say(const QString& text) { writeUtf8(stderr, text + u'\n'); }

} // namespace

ui::MsgAnswer StderrPrompts::message(const ui::MessageRequest& request)
{
    say(request.text);
    const int set = request.style & 7;
    if (set == ui::vbAbortRetryIgnore || set >= int(std::size(kButtonSets))) return ui::vbAbort;
    const int defaultButton = (request.style >> 8) & 3;
    return kButtonSets[set][defaultButton < 3 ? defaultButton : 0];
}

std::optional<QString> StderrPrompts::input(const ui::InputRequest& request)
{
    say(request.prompt);
    return std::nullopt;
}

std::optional<QString> StderrPrompts::openFile(const ui::FileDialogRequest& request)
{
    say(request.title);
    return std::nullopt;
}

std::optional<QString> StderrPrompts::saveFile(const ui::FileDialogRequest& request)
{
    say(request.title);
    return std::nullopt;
}

std::optional<QString> StderrPrompts::chooseFolder(const ui::FolderRequest& request)
{
    say(request.title);
    return std::nullopt;
}

std::optional<ui::PrintAnswer> StderrPrompts::print(const ui::PrintRequest&) { return std::nullopt; }

std::optional<ui::FontChoice> StderrPrompts::font(const ui::FontChoice&) { return std::nullopt; }
std::optional<ui::MailSendAnswer> StderrPrompts::sendMail(const ui::MailSendRequest&) { return std::nullopt; }
std::optional<QString> StderrPrompts::password(const ui::PasswordRequest&) { return std::nullopt; }

} // namespace qfdb

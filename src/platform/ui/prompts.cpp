// The prompt registry and its shorthands: which implementation answers, the program's title, and
// the refusal to answer anything while no implementation is installed.
#include "platform/ui/prompts.h"
#include "platform/error.h"
#include <QCoreApplication>

namespace qf::ui {
namespace {

// The runtime's "Invalid procedure call or argument": asking without a seam is a program fault.
constexpr long kNoSeamError = 5;

// Stands in while nothing is installed. Throwing (rather than answering OK or Cancel) keeps a
// forgotten installation from deciding anything on the user's behalf.
class NoPrompts final : public Prompts {
public:
    MsgAnswer message(const MessageRequest& r) override { refuse(QStringLiteral("message box"), r.text); }
    std::optional<QString> input(const InputRequest& r) override { refuse(QStringLiteral("input box"), r.prompt); }
    std::optional<QString> openFile(const FileDialogRequest& r) override { refuse(QStringLiteral("open dialog"), r.title); }
    std::optional<QString> saveFile(const FileDialogRequest& r) override { refuse(QStringLiteral("save dialog"), r.title); }
    std::optional<QString> chooseFolder(const FolderRequest& r) override { refuse(QStringLiteral("folder dialog"), r.title); }
    std::optional<PrintAnswer> print(const PrintRequest&) override { refuse(QStringLiteral("print dialog"), {}); }
    std::optional<FontChoice> font(const FontChoice& r) override { refuse(QStringLiteral("font dialog"), r.name); }
    std::optional<MailSendAnswer> sendMail(const MailSendRequest&) override { refuse(QStringLiteral("send dialog"), {}); }
    std::optional<QString> password(const PasswordRequest& r) override { refuse(QStringLiteral("password box"), r.prompt); }

private:
    [[noreturn]] static void refuse(const QString& kind, const QString& text)
    {
        throw QfError(kNoSeamError, QStringLiteral("No prompt implementation is installed for the %1: %2").arg(kind, text));
    }
};

NoPrompts noPrompts;
Prompts* installed = nullptr;
QString title;

} // namespace

Prompts& prompts() { return installed ? *installed : noPrompts; }

Prompts* setPrompts(Prompts* implementation)
{
    Prompts* previous = installed;
    installed = implementation;
    return previous;
}

QString programTitle()
{
    // Start-up sets the product name; before that the application's own name is the best title.
    if (!title.isEmpty()) return title;
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

void setProgramTitle(const QString& newTitle) { title = newTitle; }

MsgAnswer MsgBox(const QString& text, int style, const QString& boxTitle)
{
    return prompts().message({text, style, boxTitle.isEmpty() ? programTitle() : boxTitle});
}

QString InputBox(const QString& prompt, const QString& boxTitle, const QString& defaultText)
{
    // A cancelled input box answers the empty text, as callers expect.
    return prompts().input({prompt, boxTitle.isEmpty() ? programTitle() : boxTitle, defaultText}).value_or(QString());
}

} // namespace qf::ui

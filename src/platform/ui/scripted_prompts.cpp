// The scripted prompt implementation: a queue of answers, the record of every prompt, and the
// loud failure of a prompt that the test did not expect.
#include "platform/ui/scripted_prompts.h"

namespace qf::ui {
namespace {

// Gives text such as: input box "New name". The two-argument arg() fills both places in one pass,
// so a "%1" inside the prompt's own text stays as it is.
QString Describe(const RecordedPrompt& p) { return QStringLiteral("%1 \"%2\"").arg(PromptKindName(p.kind), p.text); }

} // namespace

QString PromptKindName(PromptKind kind)
{
    // The position in this list is the enum value, so the order must match PromptKind. A new kind
    // needs its name at the same place.
    static const char* const names[] = {"message box",  "input box",   "open dialog", "save dialog", "folder dialog",
                                        "print dialog", "font dialog", "send dialog", "password box"};
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

// The base class is built first, so Describe still reads the whole prompt before prompt_ takes it
// over by move.
UnexpectedPrompt::UnexpectedPrompt(RecordedPrompt prompt, const QString& why)
    : std::runtime_error(QStringLiteral("unexpected %1: %2").arg(Describe(prompt), why).toStdString()),
      prompt_(std::move(prompt))
{}

ScriptedPrompts& ScriptedPrompts::queue(PromptKind kind, Value value)
{
    // Answers go in at the back and take() removes them at the front, so they are used in the
    // order they were queued.
    answers_.push_back({kind, std::move(value)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answer(MsgAnswer button) { return queue(PromptKind::Message, button); }
// Five kinds carry the same optional text: input, open, save, folder and password. Only the kind
// stored beside the value tells them apart when take() matches it to a prompt.
ScriptedPrompts& ScriptedPrompts::answerInput(std::optional<QString> text) { return queue(PromptKind::Input, text); }
ScriptedPrompts& ScriptedPrompts::answerOpenFile(std::optional<QString> path) { return queue(PromptKind::OpenFile, path); }
ScriptedPrompts& ScriptedPrompts::answerSaveFile(std::optional<QString> path) { return queue(PromptKind::SaveFile, path); }
ScriptedPrompts& ScriptedPrompts::answerFolder(std::optional<QString> path) { return queue(PromptKind::Folder, path); }
ScriptedPrompts& ScriptedPrompts::answerPrint(std::optional<PrintAnswer> choice) { return queue(PromptKind::Print, choice); }
ScriptedPrompts& ScriptedPrompts::answerFont(std::optional<FontChoice> choice) { return queue(PromptKind::Font, choice); }
ScriptedPrompts& ScriptedPrompts::answerSendMail(std::optional<MailSendAnswer> answer)
{
    return queue(PromptKind::SendMail, answer);
}
ScriptedPrompts& ScriptedPrompts::answerPassword(std::optional<QString> password)
{
    return queue(PromptKind::Password, password);
}

// Includes message boxes that met no fitting answer, because take() records a prompt before it
// checks the queue.
QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    for (const RecordedPrompt& p : recorded_)
        if (p.kind == PromptKind::Message) texts << p.text;
    return texts;
}

QStringList ScriptedPrompts::pendingAnswers() const
{
    QStringList pending;
    // Only the kind is listed, next answer first. An empty list means that every queued answer was
    // used.
    for (const Answer& a : answers_) pending << PromptKindName(a.kind);
    return pending;
}

void ScriptedPrompts::reset()
{
    answers_.clear();
    recorded_.clear();
    // The list of unexpected prompts goes too, so one object can serve several independent runs.
    unexpected_.clear();
}

// The nine prompt overrides all end here. A mismatch leaves the front answer in the queue, so it
// still shows in pendingAnswers().
ScriptedPrompts::Value ScriptedPrompts::take(RecordedPrompt prompt)
{
    // Copied, not moved, because the checks below still need the prompt.
    recorded_.push_back(prompt);
    QString why;
    if (answers_.empty())
        why = QStringLiteral("no answer is queued");
    else if (answers_.front().kind != prompt.kind)
        why = QStringLiteral("the next queued answer is for a %1").arg(PromptKindName(answers_.front().kind));
    if (!why.isEmpty()) {
        // Noted before the throw, so unexpected() still tells of the prompt when the calling code
        // catches the exception.
        unexpected_ << QStringLiteral("%1 (%2)").arg(Describe(prompt), why);
        throw UnexpectedPrompt(std::move(prompt), why);
    }
    // The value must be moved out before pop_front() destroys the entry that holds it.
    Value value = std::move(answers_.front().value);
    answers_.pop_front();
    return value;
}

MsgAnswer ScriptedPrompts::message(const MessageRequest& r)
{
    // std::get finds the right alternative because take() has matched the kind, and each answer
    // function pairs its kind with one value type. The other overrides rely on the same pairing.
    return std::get<MsgAnswer>(take({PromptKind::Message, r.text, r.title, r.style, r}));
}

std::optional<QString> ScriptedPrompts::input(const InputRequest& r)
{
    return std::get<std::optional<QString>>(take({PromptKind::Input, r.prompt, r.title, 0, r}));
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialogRequest& r)
{
    return std::get<std::optional<QString>>(take({PromptKind::OpenFile, r.title, r.title, 0, r}));
}

std::optional<QString> ScriptedPrompts::saveFile(const FileDialogRequest& r)
{
    return std::get<std::optional<QString>>(take({PromptKind::SaveFile, r.title, r.title, 0, r}));
}

std::optional<QString> ScriptedPrompts::chooseFolder(const FolderRequest& r)
{
    return std::get<std::optional<QString>>(take({PromptKind::Folder, r.title, r.title, 0, r}));
}

std::optional<PrintAnswer> ScriptedPrompts::print(const PrintRequest& r)
{
    // A print request gives no text or title here, so checks on it must look at the recorded
    // request.
    return std::get<std::optional<PrintAnswer>>(take({PromptKind::Print, QString(), QString(), 0, r}));
}

std::optional<FontChoice> ScriptedPrompts::font(const FontChoice& current)
{
    return std::get<std::optional<FontChoice>>(take({PromptKind::Font, current.name, current.title, 0, current}));
}

std::optional<MailSendAnswer> ScriptedPrompts::sendMail(const MailSendRequest& r)
{
    return std::get<std::optional<MailSendAnswer>>(take({PromptKind::SendMail, r.note, QString(), 0, r}));
}

std::optional<QString> ScriptedPrompts::password(const PasswordRequest& r)
{
    return std::get<std::optional<QString>>(take({PromptKind::Password, r.prompt, r.title, 0, r}));
}

} // namespace qf::ui

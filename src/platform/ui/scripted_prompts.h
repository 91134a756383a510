// The prompt implementation that tests install: it records every prompt shown and answers from a
// queue that the test fills beforehand; a prompt the test did not script fails loudly.
#pragma once
#include "platform/ui/prompts.h"
#include <QString>
#include <QStringList>
#include <deque>
#include <stdexcept>
#include <variant>
#include <vector>

namespace qf::ui {

enum class PromptKind { Message, Input, OpenFile, SaveFile, Folder, Print, Font, SendMail, Password };

QString PromptKindName(PromptKind kind);

// One prompt as it was put to the (scripted) user.
struct RecordedPrompt {
    PromptKind kind = PromptKind::Message;
    QString text;  // message text, input prompt, dialog title (open, save, folder) or current font name
    QString title; // the caption the box or dialog carries (empty for the print dialog)
    int style = 0; // message boxes: the style flags as given
    // The whole request, for checks of filters, default texts, page ranges and the like.
    std::variant<MessageRequest, InputRequest, FileDialogRequest, FolderRequest, PrintRequest, FontChoice, MailSendRequest,
                 PasswordRequest>
        request;
};

// Thrown when a prompt meets no queued answer or an answer queued for another kind of prompt.
// It is deliberately not a QfError, so no Abort/Retry/Ignore handling can swallow it.
class UnexpectedPrompt : public std::runtime_error {
public:
    UnexpectedPrompt(RecordedPrompt prompt, const QString& why);
    const RecordedPrompt& prompt() const noexcept { return prompt_; }

private:
    RecordedPrompt prompt_;
};

class ScriptedPrompts : public Prompts {
public:
    // Queue the next answers, in the order the prompts will come. A dialog answered with
    // std::nullopt is cancelled.
    ScriptedPrompts& answer(MsgAnswer button);
    ScriptedPrompts& answerInput(std::optional<QString> text);
    ScriptedPrompts& answerOpenFile(std::optional<QString> path);
    ScriptedPrompts& answerSaveFile(std::optional<QString> path);
    ScriptedPrompts& answerFolder(std::optional<QString> path);
    ScriptedPrompts& answerPrint(std::optional<PrintAnswer> choice);
    ScriptedPrompts& answerFont(std::optional<FontChoice> choice);
    ScriptedPrompts& answerSendMail(std::optional<MailSendAnswer> answer);
    ScriptedPrompts& answerPassword(std::optional<QString> password);

    // Every prompt met so far, the unexpected ones included.
    const std::vector<RecordedPrompt>& recorded() const { return recorded_; }
    // The texts of the message boxes shown, in order.
    QStringList messageTexts() const;
    // Answers queued but not yet asked for, described for a failure message.
    QStringList pendingAnswers() const;
    // Prompts that met no fitting answer, described for a failure message.
    const QStringList& unexpected() const { return unexpected_; }
    // Forgets what was recorded and drops the queue.
    void reset();

    MsgAnswer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const FolderRequest& request) override;
    std::optional<PrintAnswer> print(const PrintRequest& request) override;
    std::optional<FontChoice> font(const FontChoice& current) override;
    std::optional<MailSendAnswer> sendMail(const MailSendRequest& request) override;
    std::optional<QString> password(const PasswordRequest& request) override;

private:
    using Value = std::variant<MsgAnswer, std::optional<QString>, std::optional<PrintAnswer>, std::optional<FontChoice>,
                               std::optional<MailSendAnswer>>;
    struct Answer {
        PromptKind kind;
        Value value;
    };

    ScriptedPrompts& queue(PromptKind kind, Value value);
    // Records the prompt and takes the next answer, which must be meant for this kind of prompt.
    Value take(RecordedPrompt prompt);

    std::deque<Answer> answers_;
    std::vector<RecordedPrompt> recorded_;
    QStringList unexpected_;
};

} // namespace qf::ui

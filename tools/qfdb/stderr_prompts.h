// The prompts of qfdb's creating subcommands: every message a creator would show is written to
// standard error, error boxes are answered Abort and every other box with its default button.
#pragma once
#include "platform/ui/prompts.h"

namespace qfdb {

class StderrPrompts final : public qf::ui::Prompts {
public:
    qf::ui::MsgAnswer message(const qf::ui::MessageRequest& request) override;
    std::optional<QString> input(const qf::ui::InputRequest& request) override;
    std::optional<QString> openFile(const qf::ui::FileDialogRequest& request) override;
    std::optional<QString> saveFile(const qf::ui::FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const qf::ui::FolderRequest& request) override;
    std::optional<qf::ui::PrintAnswer> print(const qf::ui::PrintRequest& request) override;
    std::optional<qf::ui::FontChoice> font(const qf::ui::FontChoice& current) override;
    std::optional<qf::ui::MailSendAnswer> sendMail(const qf::ui::MailSendRequest& request) override;
    std::optional<QString> password(const qf::ui::PasswordRequest& request) override;
};

// Installs StderrPrompts for as long as it lives.
class PromptsOnStderr {
public:
    PromptsOnStderr()
        : previous_(qf::ui::setPrompts(&prompts_))
    {}
    ~PromptsOnStderr() { qf::ui::setPrompts(previous_); }
    PromptsOnStderr(const PromptsOnStderr&) = delete;
    PromptsOnStderr& operator=(const PromptsOnStderr&) = delete;

private:
    StderrPrompts prompts_;
    qf::ui::Prompts* previous_;
};

} // namespace qfdb

// The prompt implementation the program runs with: Qt message boxes, input boxes and the
// file, folder, print and font dialogs, all modal over the active window.
#pragma once
#include "platform/ui/prompts.h"

namespace qf::ui {

class QtPrompts final : public Prompts {
public:
    MsgAnswer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const FolderRequest& request) override;
    std::optional<PrintAnswer> print(const PrintRequest& request) override;
    std::optional<FontChoice> font(const FontChoice& current) override;
    std::optional<MailSendAnswer> sendMail(const MailSendRequest& request) override;
    std::optional<QString> password(const PasswordRequest& request) override;
};

} // namespace qf::ui

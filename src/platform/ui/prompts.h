// The one seam through which the program asks the user anything: message boxes, input boxes,
// file, folder, print and font dialogs. The program installs the Qt implementation; tests a scripted one.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace qf::ui {

// Message box style flags, combined with |: buttons, icon and default button.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button pressed.
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    QString text{}; // always shown as plain text
    int style = vbOKOnly;
    QString title{}; // empty: the program's title
};

struct InputRequest {
    QString prompt{};
    QString title{};
    QString defaultText{};
};

struct FileDialogRequest {
    QString title{};
    QString filter{}; // "Description|*.ext|Description|*.a;*.b", as the program writes filters
    int filterIndex = 1;
    QString initialDir{};
    QString fileName{}; // initial file name
    QString defaultExt{};
    bool mustExist = true; // open: the file must exist; save: ask before overwriting
};

struct FolderRequest {
    QString title{};
    QString initialDir{};
};

struct PrintRequest {
    int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0;
    int copies = 1;
    bool allowPageRange = false;
    bool allowSelection = false;
    bool allowPrintToFile = true; // false: the dialog offers no printing into a file
};

// The printer chosen; the gui half's CurrentPrinter() takes it as the program's one printer.
struct PrintAnswer {
    int fromPage = 0, toPage = 0;
    int copies = 1;
    bool pageRange = false;
    bool selection = false;
    QString printerName{};
    QString outputFileName{}; // not empty: the printer writes a PDF file of that name instead
};

struct FontChoice {
    QString name{};
    double size = 10;
    bool bold = false;
    bool italic = false;
    QString title{}; // asked: the dialog's caption (empty: the toolkit's own); not set in an answer
};

// The mail system's send dialog: the message as composed, completed by the user.
struct MailSendRequest {
    QString note{};
    QStringList attachments{}; // the names shown
    QString to{}, cc{}, subject{};
};

struct MailSendAnswer {
    QString to{}, cc{}, subject{}; // addresses separated by commas or semicolons
};

// A password asked for; the answer is never shown as typed.
struct PasswordRequest {
    QString prompt{};
    QString title{};
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual MsgAnswer message(const MessageRequest& request) = 0;
    // Cancel gives nullopt (callers of InputBox take it as the empty answer).
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const FolderRequest& request) = 0;
    virtual std::optional<PrintAnswer> print(const PrintRequest& request) = 0;
    virtual std::optional<FontChoice> font(const FontChoice& current) = 0;
    // Cancel gives nullopt.
    virtual std::optional<MailSendAnswer> sendMail(const MailSendRequest& request) = 0;
    virtual std::optional<QString> password(const PasswordRequest& request) = 0;
};

// The installed implementation. Until one is installed, every prompt fails loudly.
Prompts& prompts();
// Installs an implementation (not owned); returns the previous one. nullptr uninstalls.
Prompts* setPrompts(Prompts* implementation);

// The program's title, shown on boxes that carry no title of their own.
QString programTitle();
void setProgramTitle(const QString& title);

// Shorthands for the two prompts the program uses most; the title defaults to programTitle().
MsgAnswer MsgBox(const QString& text, int style = vbOKOnly, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

} // namespace qf::ui

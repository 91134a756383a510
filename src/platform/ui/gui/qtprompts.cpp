// The Qt prompts: message styles mapped to QMessageBox buttons, icons and default buttons, texts
// always shown as plain text, and the common dialogs filled from their requests.
#include "platform/ui/gui/qtprompts.h"
#include "platform/ui/filefilter.h"
#include "platform/ui/gui/printer.h"
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <vector>

namespace qf::ui {
namespace {

// Shows each prompt request as a modal Qt dialog over Owner() and turns what the user did into the
// request's answer type. A message box's style number is split into three fields: buttons, icon
// and default button, the buttons coming from a fixed table that also names the one Esc presses.
// The file prompts share SetUp and RunFileDialog, then add their own file mode and options.
// Cancelling gives nullopt everywhere except in message(), which has to return a button. The
// dialogs live for one call; what lasts between calls is the shared CurrentPrinter(), which
// print() changes directly.
struct ButtonAnswer {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

// The escape index must lie within buttons: message() uses it without a check.
struct BoxButtons {
    std::vector<ButtonAnswer> buttons; // in the order the default-button flags count them
    std::size_t escape;                // the button that Esc and the close box press
};

// Esc gives Cancel where there is one; otherwise the answer that changes nothing (OK, Abort, No).
const BoxButtons& ButtonsOf(int style)
{
    // The row number is the button value of MsgStyle, from vbOKOnly (0) to vbRetryCancel (5), so
    // the rows must stay in the order of that enum.
    static const BoxButtons table[] = {
        {{{QMessageBox::Ok, vbOK}}, 0},
        {{{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}, 1},
        {{{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}, 0},
        {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}, 2},
        {{{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}, 1},
        {{{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}, 1},
    };
    // The low three bits choose the buttons: vbYesNo | vbQuestion is 36, and 36 & 7 is 4, the
    // Yes/No row. The values 6 and 7 have no row and get OK alone.
    const int kind = style & 0x7;
    return table[kind < 6 ? kind : 0];
}

QMessageBox::Icon IconOf(int style)
{
    // The icon field is compared as a whole because its values are not single bits: vbExclamation
    // (48) is vbCritical (16) plus vbQuestion (32), so testing bit by bit would confuse them.
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Where the dialogs centre themselves: the window the user is working in.
QWidget* Owner()
{
    // An open modal dialog comes first, so a prompt raised from within it belongs to it. With no
    // active window either, the result is null and the prompt has no parent.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

QString TitleOr(const QString& title) { return title.isEmpty() ? programTitle() : title; }

// Empty request fields are skipped, which leaves the dialog's own defaults in place.
void SetUp(QFileDialog& dialog, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
{
    dialog.setWindowTitle(r.title);
    if (!r.initialDir.isEmpty()) dialog.setDirectory(r.initialDir);
    dialog.setAcceptMode(mode);
    const QStringList filters = NameFiltersFromPattern(r.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1: with three filters, 2 selects filters[1], while 0 or 4 falls
        // back to the first.
        const int index = r.filterIndex >= 1 && r.filterIndex <= filters.size() ? r.filterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    if (!r.defaultExt.isEmpty()) dialog.setDefaultSuffix(r.defaultExt);
    if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
}

std::optional<QString> RunFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // first() needs a non-empty list. One name is enough, since none of the file modes set here
    // allows several.
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

} // namespace

MsgAnswer QtPrompts::message(const MessageRequest& r)
{
    const BoxButtons& kind = ButtonsOf(r.style);
    QMessageBox box(IconOf(r.style), TitleOr(r.title), r.text, QMessageBox::NoButton, Owner());
    // Texts carry file names, user input and database values: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    // Runs parallel to kind.buttons: the same index finds the button for the default, for Esc and
    // for the answer.
    std::vector<QPushButton*> added;
    for (const ButtonAnswer& b : kind.buttons) added.push_back(box.addButton(b.button));
    // The default button's number counts from 0: vbYesNo | vbDefaultButton2 is 260, which gives 1,
    // the No button. vbDefaultButton3 on a two-button box gives 2, out of range, so the first
    // button is used.
    const std::size_t wanted = static_cast<std::size_t>((r.style & 0xF00) >> 8);
    box.setDefaultButton(added[wanted < added.size() ? wanted : 0]);
    // Esc and the close box then count as a click on this button, so the loop below finds their
    // answer too.
    box.setEscapeButton(added[kind.escape]);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i]) return kind.buttons[i].answer;
    // Reached when the box ended without a clicked button; a Yes/No box then answers vbNo.
    return kind.buttons[kind.escape].answer;
}

std::optional<QString> QtPrompts::input(const InputRequest& r)
{
    QInputDialog dialog(Owner());
    dialog.setWindowTitle(TitleOr(r.title));
    dialog.setInputMode(QInputDialog::TextInput);
    // Must come before the loop below, which reaches only labels that already exist.
    dialog.setLabelText(r.prompt);
    // The label guesses rich text from the content; a prompt is always plain.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(r.defaultText);
    // OK on an empty field returns an empty string, which stays distinct from the nullopt of
    // Cancel; InputBox() merges the two.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompts::openFile(const FileDialogRequest& r)
{
    QFileDialog dialog(Owner());
    SetUp(dialog, r, QFileDialog::AcceptOpen);
    // AnyFile lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return RunFileDialog(dialog);
}

std::optional<QString> QtPrompts::saveFile(const FileDialogRequest& r)
{
    QFileDialog dialog(Owner());
    SetUp(dialog, r, QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The option is phrased negatively, hence the inversion: mustExist true leaves it off, and the
    // dialog asks before overwriting.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.mustExist);
    return RunFileDialog(dialog);
}

std::optional<QString> QtPrompts::chooseFolder(const FolderRequest& r)
{
    QFileDialog dialog(Owner(), r.title, r.initialDir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return RunFileDialog(dialog);
}

std::optional<PrintAnswer> QtPrompts::print(const PrintRequest& r)
{
    // The dialog opens on the printer chosen last and leaves its choice there.
    QPrinter& printer = CurrentPrinter();
    // Set before the dialog is built on this printer, so that it opens with the requested copies;
    // zero or less becomes 1.
    printer.setCopyCount(r.copies > 0 ? r.copies : 1);
    QPrintDialog dialog(&printer, Owner());
    // setOptions() replaces the whole set, so whatever is not added here is switched off.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (r.allowPrintToFile) options |= QAbstractPrintDialog::PrintToFile;
    if (r.allowPageRange) options |= QAbstractPrintDialog::PrintPageRange;
    if (r.allowSelection) options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    if (r.allowPageRange) {
        // The limits go in before the range. The request's default zeros set neither, and a
        // reversed range such as 5 to 3 is skipped.
        if (r.maxPage >= r.minPage && r.maxPage > 0) dialog.setMinMax(r.minPage, r.maxPage);
        if (r.fromPage > 0 && r.toPage >= r.fromPage) dialog.setFromTo(r.fromPage, r.toPage);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    PrintAnswer answer;
    // With both flags false, everything is to be printed; the page numbers below are copied
    // regardless, so pageRange must be read first.
    answer.pageRange = printer.printRange() == QPrinter::PageRange;
    answer.selection = printer.printRange() == QPrinter::Selection;
    answer.fromPage = printer.fromPage();
    answer.toPage = printer.toPage();
    answer.copies = printer.copyCount();
    answer.printerName = printer.printerName();
    // Filled for PDF output alone, because UsePrintAnswer() takes any non-empty name as a request
    // for a PDF.
    if (printer.outputFormat() == QPrinter::PdfFormat) answer.outputFileName = printer.outputFileName();
    return answer;
}

std::optional<FontChoice> QtPrompts::font(const FontChoice& current)
{
    QFont initial(current.name);
    // QFont accepts only sizes above zero; otherwise the default size stays.
    if (current.size > 0) initial.setPointSizeF(current.size);
    initial.setBold(current.bold);
    initial.setItalic(current.italic);
    bool ok = false;
    const QFont chosen = current.title.isEmpty() ? QFontDialog::getFont(&ok, initial, Owner())
                                                 : QFontDialog::getFont(&ok, initial, Owner(), current.title);
    if (!ok) return std::nullopt;
    // The values follow the field order of FontChoice; title is left empty.
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
}

std::optional<MailSendAnswer> QtPrompts::sendMail(const MailSendRequest& r)
{
    // The send dialog: the recipients and subject to fill in, the note and attachments as composed.
    QDialog dialog(Owner());
    dialog.setObjectName(QStringLiteral("MailSendDialog"));
    dialog.setWindowTitle(QStringLiteral("Send Email"));
    // The layout and widgets are children of the dialog, which deletes them when it goes out of
    // scope.
    auto* form = new QFormLayout(&dialog);
    auto* to = new QLineEdit(r.to, &dialog);
    to->setObjectName(QStringLiteral("txtTo"));
    auto* cc = new QLineEdit(r.cc, &dialog);
    cc->setObjectName(QStringLiteral("txtCc"));
    auto* subject = new QLineEdit(r.subject, &dialog);
    subject->setObjectName(QStringLiteral("txtSubject"));
    auto* note = new QPlainTextEdit(r.note, &dialog);
    note->setObjectName(QStringLiteral("txtNote"));
    note->setReadOnly(true);
    auto* attachments = new QLabel(r.attachments.join(QStringLiteral(", ")), &dialog);
    attachments->setObjectName(QStringLiteral("lblAttachments"));
    form->addRow(QStringLiteral("&To:"), to);
    form->addRow(QStringLiteral("&Cc:"), cc);
    form->addRow(QStringLiteral("&Subject:"), subject);
    form->addRow(QStringLiteral("Message:"), note);
    form->addRow(QStringLiteral("Attachments:"), attachments);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton* send = buttons->addButton(QStringLiteral("&Send"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("btnSend"));
    send->setDefault(true);
    // The button box merely emits signals; without these two connections neither button would
    // close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The note and attachments cannot be edited here, so just the three editable fields return, as
    // typed.
    return MailSendAnswer{to->text(), cc->text(), subject->text()};
}

std::optional<QString> QtPrompts::password(const PasswordRequest& r)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(Owner(), TitleOr(r.title), r.prompt, QLineEdit::Password, QString(), &ok);
    // ok separates Cancel from an empty password that was confirmed; the text is empty in both
    // cases.
    if (!ok) return std::nullopt;
    return answer;
}

} // namespace qf::ui

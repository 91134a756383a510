// The e-mail dialog's window: the pages frame and its options, Start around the preparation, and
// Cancel, which closes an idle dialog and asks before stopping a running one.
#include "output/gui/frmEmail.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qf {

// Builds the dialog and runs one e-mail preparation inside the Start click. Start reads the pages
// choice, has it checked against the page count, disables the entry controls and calls
// PrepareEmail, which gets this dialog as its ExportControl and reports back through the private
// overrides. Whether Frame1 is enabled is the one mark of idle or running, and both button
// handlers branch on it. Cancel reaches a running preparation through btnClose's Tag, which
// StopAsked reads.
frmEmail::frmEmail(bool imageView, ExportView& view, std::function<qint32()> pageCount, MailSender& sender, QWidget* parent)
    : ProgramDialog(parent, PointerReset::EveryActivation),
      imageView_(imageView),
      view_(view),
      pageCount_(std::move(pageCount)),
      sender_(sender)
{
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("Email Document"));
    Frame1 = Named(new QGroupBox(QStringLiteral("Pages to Email"), this), QStringLiteral("Frame1"));
    auto* pages = new QGridLayout(Frame1);
    const char* options[3] = {"&All", "&Pages", "&Selection"};
    for (int i = 0; i < 3; ++i) {
        auto* option = Named(new QRadioButton(QLatin1String(options[i]), Frame1), QStringLiteral("optPages(%1)").arg(i));
        optPages.push_back(option);
        // The captured i must stay the button's place in optPages, since optPages_Click compares
        // it with 1 for the range choice.
        connect(option, &QRadioButton::clicked, this, [this, i] { optPages_Click(i); });
    }
    txtFrom = Named(new QLineEdit(Frame1), QStringLiteral("txtFrom"));
    txtTo = Named(new QLineEdit(Frame1), QStringLiteral("txtTo"));
    const char* labels[2] = {"&from:", "&to:"};
    for (int i = 0; i < 2; ++i) {
        Label1.push_back(Named(new QLabel(QLatin1String(labels[i]), Frame1), QStringLiteral("Label1(%1)").arg(i)));
        Label1[size_t(i)]->setBuddy(i == 0 ? txtFrom : txtTo);
    }
    pages->addWidget(optPages[0], 0, 0, 1, 4);
    pages->addWidget(optPages[1], 1, 0);
    pages->addWidget(Label1[0], 1, 1);
    pages->addWidget(txtFrom, 1, 2);
    pages->addWidget(Label1[1], 1, 3);
    pages->addWidget(txtTo, 1, 4);
    pages->addWidget(optPages[2], 2, 0, 1, 4);
    btnStart = MakeButton(this, "btnStart", QStringLiteral("Start"), true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Cancel"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnStart);
    buttons->addWidget(btnClose);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    for (QLineEdit* box : {txtFrom, txtTo}) SelectAllOnEntry(box);
    connect(btnStart, &QPushButton::clicked, this, &frmEmail::btnStart_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmEmail::btnClose_Click);

    CenterForm(this);
    optPages[0]->setChecked(true);
    // Qt sends clicked for a user's click but not for setChecked, so the handler is called by
    // hand; without it the range boxes would start enabled under "All".
    optPages_Click(0);
}

void frmEmail::optPages_Click(int index)
{
    const bool range = index == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[0], Label1[1], txtFrom, txtTo}) w->setEnabled(range);
}

void frmEmail::btnClose_Click()
{
    // An enabled Frame1 means no preparation runs, so hiding is enough: it ends the dialog's
    // exec().
    if (Frame1->isEnabled()) {
        hide();
        return;
    }
    // The click arrives while btnStart_Click is still on the stack, so the window must stay; No is
    // the default button, and a stray Enter lets the work go on.
    if (ui::MsgBox(QStringLiteral("Are you sure you wish to stop the Email creation process?"),
                   ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2) == ui::vbYes)
        SetTag(btnClose, QStringLiteral("STOP"));
}

void frmEmail::reject() { btnClose_Click(); }

void frmEmail::btnStart_Click()
{
    if (!Frame1->isEnabled()) return;
    // StopAsked takes a non-empty Tag as a request to stop, so it has to be empty before the work
    // begins.
    SetTag(btnClose, QString());
    EmailForm form;
    // The button's position is cast to PagesChoice, so both orders must agree.
    for (int i = 0; i < 3; ++i)
        if (optPages[size_t(i)]->isChecked()) form.pages = PagesChoice(i);
    form.fromText = txtFrom->text();
    form.toText = txtTo->text();
    const qint32 count = pageCount_();
    // The range is checked before anything is disabled, so that a refused entry can be mended.
    const PageRangeAnswer check = ChoosePageRange(form.pages, form.fromText, form.toText, count, CurrentDocument.gPageNum);
    if (!check.ok) {
        (check.focus == RangeFocus::From ? txtFrom : txtTo)->setFocus();
        return;
    }
    // The boxes are swapped too, so that the user sees the range used: 9 and 3 become 3 and 9, and
    // the form is read again below.
    if (check.exchanged) {
        const QString from = txtFrom->text();
        txtFrom->setText(txtTo->text());
        txtTo->setText(from);
    }
    form.fromText = txtFrom->text();
    form.toText = txtTo->text();
    // They stay disabled until the dialog is unloaded.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, btnStart, optPages[0], optPages[1], optPages[2], Label1[0],
                                                      Label1[1], txtFrom, txtTo})
        w->setEnabled(false);
    // Returns only when the preparation is over; the count checked above is passed on, not asked
    // for again.
    PrepareEmail(form, imageView_, view_, *this, count, sender_);
    hide();
}

void frmEmail::LetEventsRun() { QCoreApplication::processEvents(); }
bool frmEmail::StopAsked() const { return !Tag(btnClose).isEmpty(); }
void frmEmail::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
    // Paints at once, since the running preparation holds up the normal event loop.
    repaint();
}
void frmEmail::SetBusyPointer(bool busy) { SetHourglass(busy); }

} // namespace qf

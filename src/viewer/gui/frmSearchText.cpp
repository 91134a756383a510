// The find window: its controls, placement from FIND, the running state around a search (the
// button that stops it, the rest locked) and the menu handler that shows it.
#include "viewer/gui/frmSearchText.h"
#include "core/gui/formsupport.h"
#include "core/gui/frameplacement.h"
#include "viewer/textcommands.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

// Runs the text search from a modal window that stays responsive while pages are walked. One
// button both starts and stops the search, and its Tag carries the state between the running click
// handler and the events handled inside it. The tag goes from empty to "0" at the start, to "1"
// when a stop is asked, and back to empty at the end. Settings are read in the constructor and
// written by Form_Unload, which the menu handler calls once the modal loop has ended.
const QString kFindCaption = QStringLiteral("Find &Next");
const QString kStopCaption = QStringLiteral("Stop Fi&nd");
// Both marks must be non-empty, because an empty tag means that no search runs.
const QString kRunning = QStringLiteral("0");
const QString kStopAsked = QStringLiteral("1");

} // namespace

frmSearchText::frmSearchText(QWidget* parent, Viewer& viewer, SearchableText& text)
    : ProgramDialog(parent),
      viewer_(viewer),
      text_(text)
{
    setObjectName(QStringLiteral("frmSearchText"));
    setWindowTitle(QStringLiteral("Search Text"));
    lblFind = Named(new QLabel(QStringLiteral("&Find What:"), this), QStringLiteral("lblFind"));
    txtFind = Named(new QLineEdit(this), QStringLiteral("txtFind"));
    lblFind->setBuddy(txtFind);
    SelectAllOnEntry(txtFind);
    lblFrom = Named(new QLabel(QStringLiteral("&Search From:"), this), QStringLiteral("lblFrom"));
    cmbFrom = Named(new QComboBox(this), QStringLiteral("cmbFrom"));
    lblFrom->setBuddy(cmbFrom);
    btnFind = MakeButton(this, "btnFind", kFindCaption, true);
    btnClose = MakeButton(this, "btnClose", QStringLiteral("Close"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblFind, 0, 0);
    layout->addWidget(txtFind, 0, 1);
    layout->addWidget(lblFrom, 1, 0);
    layout->addWidget(cmbFrom, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addWidget(btnClose);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 3, 1);
    resize(TwipsX(this, 5400), sizeHint().height());
    // Fixes the size just worked out from the layout, so this has to come after the resize.
    setFixedSize(size());

    connect(btnFind, &QPushButton::clicked, this, &frmSearchText::btnFind_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmSearchText::btnClose_Click);

    // Load: the two origins, the placement and the last search from FIND.
    cmbFrom->addItems({QStringLiteral("Current Position"), QStringLiteral("Start of Document")});
    cmbFrom->setCurrentIndex(findCurrentPosition);
    const QRect screen = ScreenArea(this);
    // The stored edges are in twips, so the limits are converted from pixels first. On a screen
    // 28800 twips wide a stored LEFT of 30000 comes back as 0, which keeps the window's corner on
    // the screen.
    const FindSettings saved = ReadFindSettings(PixelsToTwipsX(this, screen.width()), PixelsToTwipsY(this, screen.height()));
    // Not centred: the window stays where the user last left it (the frame's corner moves there).
    move(screen.x() + TwipsX(this, saved.left), screen.y() + TwipsY(this, saved.top));
    txtFind->setText(saved.lastText);
    if (saved.lastFrom == findStartOfDocument) cmbFrom->setCurrentIndex(findStartOfDocument);
}

void frmSearchText::SetRunning(bool running)
{
    btnFind->setText(running ? kStopCaption : kFindCaption);
    // While a search runs the button is neither default nor auto-default, so Enter is not taken as
    // a press of Stop Find.
    btnFind->setDefault(!running);
    btnFind->setAutoDefault(!running);
    SetTag(btnFind, running ? kRunning : QString());
    btnClose->setEnabled(!running);
    txtFind->setReadOnly(running);
    cmbFrom->setEnabled(!running);
    // Paints the new caption at once, since the search may work for a while before events are next
    // handled.
    if (running) repaint();
}

void frmSearchText::btnFind_Click()
{
    // A second press arrives while the first call is still inside FindText, through processEvents.
    // It only leaves the mark and returns; the first call finds it and ends the search.
    if (!Tag(btnFind).isEmpty()) {
        SetTag(btnFind, kStopAsked);
        return;
    }
    SetRunning(true);
    // The callback lets waiting clicks and keys in before it looks at the tag, so a stop pressed
    // during one page takes effect before the next page is shown.
    const FindResult result = FindText(viewer_, text_, txtFind->text(), FindOrigin(cmbFrom->currentIndex()), [this] {
        QCoreApplication::processEvents();
        return Tag(btnFind) == kStopAsked;
    });
    // The next Find Next goes on after this hit.
    if (result == FindResult::Found) cmbFrom->setCurrentIndex(findCurrentPosition);
    // Reached after every result, an empty search text included, so that the controls are unlocked
    // again.
    SetRunning(false);
}

void frmSearchText::btnClose_Click() { hide(); }

// During a search the window must stay, as FindText is still running on its behalf; the call to
// btnFind_Click then finds the tag set and only asks for the stop. A further Esc closes the window
// once the search has ended.
void frmSearchText::reject()
{
    if (Tag(btnFind).isEmpty())
        btnClose_Click();
    else
        btnFind_Click();
}

void frmSearchText::Form_Unload()
{
    // Takes the frame's corner, the same point that move sets when the window is next made.
    const FormPlacement placement = FramePlacement(this);
    FindSettings s;
    s.left = placement.left;
    s.top = placement.top;
    s.lastText = txtFind->text();
    s.lastFrom = cmbFrom->currentIndex() == findStartOfDocument ? findStartOfDocument : findCurrentPosition;
    WriteFindSettings(s);
}

void mnuViewSearchText_Click(Viewer& viewer, SearchableText& text, QWidget* parent)
{
    if (!TextCommandAvailable(viewer.host, ViewEntry::SearchText)) return;
    frmSearchText window(parent, viewer, text);
    window.exec();
    // Hiding has ended exec but the window object still exists, so its position and fields can be
    // read here before it is destroyed on return.
    window.Form_Unload();
}

} // namespace qf

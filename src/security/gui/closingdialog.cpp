// The security windows' base: Esc and the close box run Close, which hides the window.
#include "security/gui/closingdialog.h"
#include "core/gui/formsupport.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Routes reject and closeEvent into the virtual btnClose_Click, so that a derived window
// overriding it changes all of them at once.
void ClosingDialog::btnClose_Click()
{
    ShowHourglass();
    hide();
}

void ClosingDialog::LayOutFrameOverButtons(QWidget* frame, std::initializer_list<QPushButton*> buttons, double widthTwips,
                                           double heightTwips)
{
    auto* row = new QHBoxLayout;
    // Added before the buttons, the stretch takes the spare width and pushes them to the right.
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(row);
    setFixedSize(TwipsSize(this, widthTwips, heightTwips));
}

void ClosingDialog::reject() { btnClose_Click(); }

void ClosingDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window itself.
    event->ignore();
    btnClose_Click();
}

} // namespace qf

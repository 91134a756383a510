// The About window: white, fixed, its labels in their places and fonts, the version texts from
// the program's own version, and OK as the only way out.
#include "app/gui/frmAbout.h"
#include "app/gui/artwork.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/version.h"
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qf {

// Sizes and places the controls first, then fills in the texts that come from the program's name
// and version. The placement numbers are twips, 1440 to the inch, so 5400 is 360 pixels at 96 dpi.
frmAbout::frmAbout(QWidget* parent)
    : ProgramDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    picture = SetUpProductWindow(this, 5400, 3840);
    lblApp = MakeFontLabel(this, "lblApp", 24, true, false, Qt::AlignLeft);
    lblVer = MakeFontLabel(this, "lblVer", 18, true, false, Qt::AlignLeft);
    lblRev = MakeFontLabel(this, "lblRev", 8.25, true, false, Qt::AlignLeft);
    lblNotice = MakeFontLabel(this, "lblNotice", 8.25, true, false, Qt::AlignHCenter);
    lblWarning = MakeFontLabel(this, "lblWarning", 0, false, false, Qt::AlignHCenter);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    btnOK = MakeButton(this, "btnOK", QStringLiteral("OK"), true);

    PlaceTwips(picture, 0, 0, 1800, 2175);
    PlaceTwips(lblApp, 1920, 120, 3495, 495);
    PlaceTwips(lblVer, 1920, 660, 3495, 435);
    PlaceTwips(lblRev, 1920, 1080, 2895, 255);
    // Starts left of the window on purpose of centring: from -240 with a width of 5835 the middle
    // lies at 2677, close to 2700, the middle of the 5400 wide window.
    PlaceTwips(lblNotice, -240, 2220, 5835, 255);
    PlaceTwips(lblWarning, 0, 2460, 5415, 795);
    // Set directly because the height is one pixel, not a twip measure. The 7320 twips reach past
    // the window's right edge, where the line is cut off.
    Line1->setGeometry(0, 0, TwipsX(this, 7320), 1);
    PlaceTwips(btnOK, 2100, 3360, 1215, 375);
    // Must follow the placement of the picture, since the artwork is painted for exactly the size
    // the label has at this moment.
    picture->setPixmap(ProductArtwork(picture->size()));
    lblNotice->setText(QStringLiteral("\u00A9 The ") + ProductName() + QStringLiteral(" developers"));
    lblWarning->setText(
        QStringLiteral("Warning: this program is protected by copyright law. Copying or distributing it, or any part of it, "
                       "without permission may result in civil and criminal penalties."));

    connect(btnOK, &QPushButton::clicked, this, &frmAbout::btnOK_Click);

    // Load.
    CenterForm(this);
    setWindowTitle(QStringLiteral("About ") + ProductName());
    lblApp->setText(ProductName());
    lblVer->setText(ProgramVersionText());
    lblRev->setText(ProgramRevisionText());
}

void frmAbout::btnOK_Click()
{
    // The hourglass covers the time until ShowAbout has discarded the window and restores the
    // pointer.
    ShowHourglass();
    hide();
}

// Qt sends both Esc and the close box here. The base version is not called; hiding the window is
// enough to end its modal loop.
void frmAbout::reject() { btnOK_Click(); }

void ShowAbout(QWidget* owner) { ShowModalDialog<frmAbout>(owner); }

} // namespace qf

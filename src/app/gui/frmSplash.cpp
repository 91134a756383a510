// The splash window: white, without a title bar or task-bar entry, its labels in their places and
// fonts; the status line is repainted as soon as start-up changes it.
#include "app/gui/frmSplash.h"
#include "app/gui/artwork.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/version.h"
#include <QLabel>

namespace qf {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    picture = SetUpProductWindow(this, 5520, 2985);
    lblApp = MakeFontLabel(this, "lblApp", 24, true, true, Qt::AlignHCenter);
    lblVersion = MakeFontLabel(this, "lblVersion", 12, true, false, Qt::AlignHCenter);
    lblNotice = MakeFontLabel(this, "lblNotice", 8.25, true, false, Qt::AlignHCenter);
    lblStatus = MakeFontLabel(this, "lblStatus", 8.25, true, false, Qt::AlignHCenter);
    PlaceTwips(picture, 60, 60, 2220, 2835);
    PlaceTwips(lblApp, 2400, 420, 3075, 615);
    PlaceTwips(lblVersion, 2400, 1140, 3075, 255);
    PlaceTwips(lblNotice, 2400, 1500, 3075, 255);
    PlaceTwips(lblStatus, 2400, 2040, 3075, 855);
    picture->setPixmap(ProductArtwork(picture->size()));
    lblNotice->setText(QStringLiteral("\u00A9 The ") + ProductName() + QStringLiteral(" developers"));

    // Load.
    CenterForm(this);
    lblApp->setText(ProductName());
    lblVersion->setText(ProgramVersionText());
    lblStatus->setText(QString());
}

void frmSplash::SetStatus(const QString& status)
{
    lblStatus->setText(status);
    if (!isVisible()) return; // the automation start keeps the splash hidden
    if (!painted_) {
        painted_ = true;
        repaint();
    }
    lblStatus->repaint();
}

} // namespace qf

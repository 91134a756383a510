// The external-document frame of the document window: the path label and the View Doc. button
// at fixed places in a borderless frame.
#include "viewer/gui/externalframe.h"
#include <QLabel>
#include <QPushButton>

namespace qf {

namespace {

// Places in pixels from the frame's top-left corner; the window layout sizes the frame only.
constexpr QRect kLabelPlace(16, 16, 600, 40);
constexpr QPoint kButtonPlace(16, 64);

} // namespace

ExternalFrame::ExternalFrame(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    lblExtDoc = new QLabel(this);
    lblExtDoc->setObjectName(QStringLiteral("lblExtDoc"));
    lblExtDoc->setGeometry(kLabelPlace);
    lblExtDoc->setWordWrap(true);
    lblExtDoc->setTextFormat(Qt::PlainText);
    lblExtDoc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnViewExt = new QPushButton(QStringLiteral("View Doc."), this);
    btnViewExt->setObjectName(QStringLiteral("btnViewExt"));
    btnViewExt->move(kButtonPlace);
    btnViewExt->resize(btnViewExt->sizeHint());
}

} // namespace qf

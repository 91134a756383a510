// The index-information window: its fixed layout in twips, centred when it is made, and Close,
// which hides it and so ends its modal showing.
#include "search/gui/frmIDXInfo.h"
#include "core/gui/centerform.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qf {

frmIDXInfo::frmIDXInfo(QWidget* parent)
    : ProgramDialog(parent, PointerReset::EveryActivation)
{
    setObjectName(QStringLiteral("frmIDXInfo"));
    setWindowTitle(QStringLiteral("Index Information"));
    setFixedSize(TwipsSize(this, 5895, 5400));
    Frame1 = Named(new QGroupBox(QStringLiteral("Index Information"), this), QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(this, 120, 60, 5655, 4695));
    txtInfo = Named(new QPlainTextEdit(Frame1), QStringLiteral("txtInfo"));
    txtInfo->setGeometry(TwipsRect(Frame1, 120, 300, 5415, 4275));
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtInfo->setAccessibleName(Frame1->title()); // the frame is the box's caption
    btnClose = MakePanelButton(this, QStringLiteral("btnClose"), QStringLiteral("Close"));
    btnClose->move(TwipsX(this, 4560), TwipsY(this, 4860));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &frmIDXInfo::btnClose_Click);
    CenterForm(this);
}

void frmIDXInfo::btnClose_Click()
{
    ShowHourglass();
    hide();
}

void frmIDXInfo::reject() { btnClose_Click(); }

void ShowIndexInformation(const QString& text, QWidget* parent)
{
    const HourglassScope busy;
    frmIDXInfo window(parent);
    // The box ends its lines itself.
    window.txtInfo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    window.exec();
}

} // namespace qf

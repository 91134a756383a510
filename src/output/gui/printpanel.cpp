// Building the print progress panel: a raised frame with its two captions, the document and page
// numbers beside them, and the Cancel button below.
#include "output/gui/printpanel.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "core/helpers.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qf {

namespace {

constexpr double kParkedLeft = -30000; // where the panel waits, out of sight (twips)

} // namespace

PrintPanel::PrintPanel(QWidget* client)
{
    pnlPrint = Named(new QFrame(client), QStringLiteral("pnlPrint"));
    pnlPrint->setFrameShape(QFrame::Panel);
    pnlPrint->setFrameShadow(QFrame::Raised);
    pnlPrint->setAutoFillBackground(true);
    pnlPrint->resize(TwipsSize(client, 3600, 1500));
    const char* captions[2] = {"Printing Document", "Page"};
    for (int i = 0; i < 2; ++i) {
        auto* label = Named(new QLabel(QLatin1String(captions[i]), pnlPrint), ElementName(QStringLiteral("Label2"), i));
        label->setGeometry(TwipsRect(client, 120, 120 + i * 330, 1800, 255));
        Label2.push_back(label);
    }
    lblPrintDocNum = Named(new QLabel(pnlPrint), QStringLiteral("lblPrintDocNum"));
    lblPrintDocNum->setGeometry(TwipsRect(client, 2000, 120, 1400, 255));
    lblPrintPageNum = Named(new QLabel(pnlPrint), QStringLiteral("lblPrintPageNum"));
    lblPrintPageNum->setGeometry(TwipsRect(client, 2000, 450, 1400, 255));
    btnCancelPrint = MakePanelButton(pnlPrint, QStringLiteral("btnCancelPrint"), QStringLiteral("Cancel"));
    btnCancelPrint->move(TwipsX(client, 1190), TwipsY(client, 960));
}

bool PrintPanel::JobRuns() const { return btnCancelPrint->isEnabled(); }

void PrintPanel::ResetState()
{
    pnlPrint->move(TwipsX(pnlPrint, kParkedLeft), pnlPrint->y());
    btnCancelPrint->setEnabled(false);
}

} // namespace qf

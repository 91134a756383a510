// Building the criteria panel's controls: the rows' clipping and scrolled frames, the scroll bar,
// the frame's lines, the search type and sort lists with their labels, and the two buttons.
#include "search/gui/criteriapanel.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "core/helpers.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace qf {

CriteriaPanel::CriteriaPanel(QWidget* panel, QWidget* frame)
{
    fraIDMove.push_back(Named(new QFrame(frame), QStringLiteral("fraIDMove_0")));
    fraIDMove.push_back(Named(new QFrame(fraIDMove[0]), QStringLiteral("fraIDMove_1")));
    fraIDMove[1]->setGeometry(0, 0, 0, 0);  // the search sizes it from the rows it builds
    vScroll = Named(new QScrollBar(Qt::Vertical, fraIDMove[0]), QStringLiteral("vScroll"));
    vScroll->setMaximum(0);
    vScroll->setAccessibleName(QStringLiteral("Criteria rows"));
    for (int i = 0; i < 4; ++i) {
        auto* line = Named(new QFrame(frame), ElementName(QStringLiteral("Line1"), i));
        line->setFrameShape(i < 2 ? QFrame::VLine : QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        Line1.push_back(line);
    }

    lblSearchType = Named(new QLabel(QStringLiteral("Search &Type:"), frame), QStringLiteral("lblSearchType"));
    lblSearchType->resize(TwipsSize(frame, 1575, 240));
    cmbSearchType = Named(new QComboBox(frame), QStringLiteral("cmbSearchType"));
    cmbSearchType->resize(TwipsSize(frame, 1575, 315));
    lblSearchType->setBuddy(cmbSearchType);
    lblSortBy = Named(new QLabel(QStringLiteral("Sort &By:"), frame), QStringLiteral("lblSortBy"));
    lblSortBy->resize(TwipsSize(frame, 1575, 240));
    cmbSortBy = Named(new QComboBox(frame), QStringLiteral("cmbSortBy"));
    cmbSortBy->resize(TwipsSize(frame, 2235, 315));
    lblSortBy->setBuddy(cmbSortBy);

    btnSearch = MakePanelButton(panel, QStringLiteral("btnSearch"), QStringLiteral("&Search"));
    btnClear = MakePanelButton(panel, QStringLiteral("btnClear"), QStringLiteral("&Clear Criteria"));
}

} // namespace qf

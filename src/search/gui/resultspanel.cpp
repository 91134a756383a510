// Building the results panel's controls: the grid and the hit count in the panel's frame, and
// the nine command buttons with their captions.
#include "search/gui/resultspanel.h"
#include "core/gui/formsupport.h"
#include "core/gui/panelcontrols.h"
#include "platform/grid/gui/grid.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace qf {

ResultsPanel::ResultsPanel(QWidget* panel, QGroupBox* frame)
{
    grdSearch = Named(new grid::Grid(frame), QStringLiteral("grdSearch"));
    grdSearch->setAccessibleName(frame->title());
    lblHitCount = Named(new QLabel(frame), QStringLiteral("lblHitCount"));
    lblHitCount->setTextFormat(Qt::PlainText);
    lblHitCount->resize(TwipsSize(frame, 4455, 255));

    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&btnDisplay, {"btnDisplay", "&Display"}},         {&btnMoreDocs, {"btnMoreDocs", "&More Docs."}},
        {&btnPrintList, {"btnPrintList", "&Print List"}},  {&btnDeleteDocs, {"btnDeleteDocs", "&Delete Docs."}},
        {&btnSaveList, {"btnSaveList", "&Save List"}},     {&btnAttachDoc, {"btnAttachDoc", "Atta&ch Doc."}},
        {&btnBatchPrint, {"btnBatchPrint", "&Batch Print"}}, {&btnMigrate, {"btnMigrate", "Migra&te"}},
        {&btnDocSec, {"btnDocSec", "Doc. S&ecurity"}},
    };
    for (const auto& [member, text] : buttons)
        *member = MakePanelButton(panel, QLatin1String(text.first), QString::fromLatin1(text.second));
}

} // namespace qf

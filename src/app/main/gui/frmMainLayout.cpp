// The main window's layout pass: the computed places (twips) applied to the controls in pixels of
// the screen's logical resolution, the bars docked, the criteria rows scrolled into view.
#include "app/main/gui/frmMain.h"
#include "app/main/mainlayout.h"
#include "core/errors.h"
#include "core/gui/formsupport.h"
#include <QFrame>
#include <QToolBar>

namespace qf {
QWidget* frmMain::PlacedControl(const QString& name) const
{
    if (const auto it = placed_.find(name); it != placed_.end()) return it->second;
    // The parts' controls that come and go (the criteria rows with the project opened).
    const qsizetype sep = name.lastIndexOf(QLatin1Char('_'));
    if (sep < 0) return nullptr;
    const QStringView array = QStringView(name).left(sep);
    const int k = QStringView(name).mid(sep + 1).toInt();
    for (const MainWindowPart* part : parts_)
        if (QWidget* w = part->LaidControl(array, k)) return w;
    return nullptr;
}

void frmMain::Form_Resize()
{
    RunStep(QStringLiteral("Form_Resize"), [this] { LayoutPass(); });
}

void frmMain::LayoutPass()
{
    ResetIdleCount();

    MainLayoutInput in;
    in.minimized = isMinimized();
    const QSize outer = frameGeometry().size();
    in.outerWidth = PixelsToTwipsX(this, outer.width());
    in.outerHeight = PixelsToTwipsY(this, outer.height());
    in.clientWidth = PixelsToTwipsX(this, client_->width());
    in.clientHeight = PixelsToTwipsY(this, client_->height());
    in.toolbarVisible = !tbrMain->isHidden();
    in.statusBarVisible = !sbrMain->isHidden();
    for (const MainWindowPart* part : parts_)
        for (const bool range : part->LaidRangeRows()) in.rangeRows.push_back(range);

    const MainLayout layout = ComputeMainLayout(in);
    switch (layout.outcome) {
    case MainLayout::Outcome::Minimized:
        // A floating palette must not stay on the screen over a minimised window.
        for (MainWindowPart* part : parts_) part->WindowMinimized();
        return;
    case MainLayout::Outcome::SetWidth: resize(TwipsX(this, layout.correctedSize) - (outer.width() - width()), height()); return;
    case MainLayout::Outcome::SetHeight:
        resize(width(), TwipsY(this, layout.correctedSize) - (outer.height() - height()));
        return;
    case MainLayout::Outcome::Laid: break;
    }

    tScaleWidth = static_cast<qint32>(layout.W);
    const int barHeight = TwipsY(this, kMainBarHeight);
    tbrMain->setGeometry(0, 0, client_->width(), barHeight);
    sbrMain->setGeometry(0, client_->height() - barHeight, client_->width(), barHeight);

    for (const LayoutPlace& p : layout.places) {
        QWidget* w = PlacedControl(p.name);
        if (!w) continue;
        const QRect g = w->geometry();
        w->setGeometry(p.left ? TwipsX(this, *p.left) : g.x(), p.top ? TwipsY(this, *p.top) : g.y(),
                       p.width ? TwipsX(this, *p.width) : g.width(), p.height ? TwipsY(this, *p.height) : g.height());
    }
    for (MainWindowPart* part : parts_) part->Laid();
    for (const LayoutLine& l : layout.lines) {
        QWidget* line = PlacedControl(l.name);
        if (!line) continue;
        const int x1 = TwipsX(this, l.x1), y1 = TwipsY(this, l.y1), x2 = TwipsX(this, l.x2), y2 = TwipsY(this, l.y2);
        line->setGeometry(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    }
}

} // namespace qf

// The main window's layout pass: the minimum size, the work area between the bars, and the places
// of the panels' stretching controls, each panel's table in the order its controls are placed.
#include "app/main/mainlayout.h"
#include "core/helpers.h"
#include "search/criteriarows.h"
#include <cmath>

namespace qf {
namespace {

using Opt = std::optional<double>;
constexpr Opt kept = std::nullopt;

class Placer {
public:
    explicit Placer(MainLayout& layout)
        : layout_(layout)
    {}
    void operator()(const QString& name, Opt left, Opt top, Opt width, Opt height)
    {
        layout_.places.push_back({name, left, top, width, height});
    }

private:
    MainLayout& layout_;
};

} // namespace

const LayoutPlace* MainLayout::place(const QString& name) const
{
    for (const LayoutPlace& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

const LayoutLine* MainLayout::line(const QString& name) const
{
    for (const LayoutLine& l : lines)
        if (l.name == name) return &l;
    return nullptr;
}

MainLayout ComputeMainLayout(const MainLayoutInput& in)
{
    MainLayout out;
    if (in.minimized) {
        out.outcome = MainLayout::Outcome::Minimized;
        return out;
    }
    // A correction stops the pass: the size change it makes lays the window out again.
    if (in.outerWidth < kMainMinWidth) {
        out.outcome = MainLayout::Outcome::SetWidth;
        out.correctedSize = kMainMinWidth;
        return out;
    }
    if (in.outerHeight < kMainMinHeight) {
        out.outcome = MainLayout::Outcome::SetHeight;
        out.correctedSize = kMainMinHeight;
        return out;
    }

    const double W = std::round(in.clientWidth);
    const double T = in.toolbarVisible ? kMainBarHeight : 0;
    const double H =
        std::round(in.clientHeight) - (in.toolbarVisible ? kMainBarHeight : 0) - (in.statusBarVisible ? kMainBarHeight : 0);
    const double D = (W - 5055) / 2;
    out.W = W;
    out.T = T;
    out.H = H;
    out.D = D;
    Placer place(out);

    // Status bar: only the information box stretches; this runs also while the bar is hidden.
    place(ElementName(QStringLiteral("picSbr"), 2), kept, kept, W - 4690, kept);
    place(QStringLiteral("lblInfo"), kept, kept, W - 4770, kept);

    // The panels keep their Left, which is how the hidden ones stay off-screen.
    for (int n = 0; n <= 2; ++n) place(ElementName(QStringLiteral("pnlMain"), n), kept, T, W, H);
    // The surfaces lie under the panels; which of them is in front is the view's business.
    for (const char* surface : {"imgMain", "txtMain", "fraExternal"}) place(QLatin1String(surface), 0.0, T, W, H);

    // Project panel.
    place(ElementName(QStringLiteral("fraMain"), 0), 240.0, 60.0, W - 480, H - 660);
    place(QStringLiteral("olnMain"), 300.0, 300.0, W - 1080, H - 1200);
    place(QStringLiteral("btnSearchProj"), W - 1455, H - 495, kept, kept);
    place(ElementName(QStringLiteral("btnGlobalSearch"), 0), W - 2715, H - 495, kept, kept);

    // Search panel: its fixed controls, then the rows.
    place(ElementName(QStringLiteral("fraMain"), 1), 240.0, 60.0, W - 480, H - 660);
    place(ElementName(QStringLiteral("fraIDMove"), 0), 300.0, 540.0, W - 1080, H - 2040);
    place(QStringLiteral("lblSearchType"), 300.0, H - 1395, kept, kept);
    place(QStringLiteral("cmbSearchType"), 300.0, H - 1155, kept, kept);
    place(QStringLiteral("lblSortBy"), 2040.0, H - 1395, kept, kept);
    place(QStringLiteral("cmbSortBy"), 2040.0, H - 1155, W - 2820, kept);
    place(QStringLiteral("btnSearch"), W - 1455, H - 495, kept, kept);
    place(QStringLiteral("btnClear"), W - 2715, H - 495, kept, kept);
    place(QStringLiteral("vScroll"), W - 1335, 0.0, 255.0, H - 2040);
    place(ElementName(QStringLiteral("fraIDMove"), 1), kept, kept, W - 1320, kept);
    const int rows = static_cast<int>(in.rangeRows.size());
    for (int k = 0; k < rows; ++k) {
        // The To label and box are placed on every row, also where they are hidden.
        const CriteriaRowPlaces row = CriteriaRowGeometry(k, W, in.rangeRows[k] && k != rows - 1);
        place(ElementName(QStringLiteral("txtIDFrom"), k), kept, kept, row.fromWidth, kept);
        place(ElementName(QStringLiteral("lblTo"), k), row.toLabelLeft, kept, kept, kept);
        place(ElementName(QStringLiteral("txtIDTo"), k), row.toLeft, kept, row.toWidth, kept);
    }
    // The box around the rows: 20 twips outside the clipping frame at the left and top, 5 at the right and bottom.
    const double right = W - 775, bottom = H - 1495;
    out.lines = {
        {ElementName(QStringLiteral("Line1"), 0), 280, 520, 280, bottom},
        {ElementName(QStringLiteral("Line1"), 1), right, 520, right, bottom},
        {ElementName(QStringLiteral("Line1"), 2), 280, 520, right, 520},
        {ElementName(QStringLiteral("Line1"), 3), 280, bottom, right, bottom},
    };

    // Results panel: two rows of buttons 420 apart, four fixed columns and one at the right edge.
    place(ElementName(QStringLiteral("fraMain"), 2), 246.0, 60.0, W - 480, H - 1080);
    place(QStringLiteral("grdSearch"), 300.0, 300.0, W - 1080, H - 1680);
    place(QStringLiteral("btnDisplay"), W - 1455, H - 495, kept, kept);
    place(QStringLiteral("btnMoreDocs"), W - 1455, H - 915, kept, kept);
    place(QStringLiteral("btnPrintList"), 240.0, H - 915, kept, kept);
    place(QStringLiteral("btnDeleteDocs"), 1500.0, H - 915, kept, kept);
    place(QStringLiteral("btnSaveList"), 240.0, H - 495, kept, kept);
    place(QStringLiteral("btnAttachDoc"), 1500.0, H - 495, kept, kept);
    place(QStringLiteral("btnBatchPrint"), 2760.0, H - 915, kept, kept);
    place(QStringLiteral("btnMigrate"), 2760.0, H - 495, kept, kept);
    place(ElementName(QStringLiteral("btnGlobalSearch"), 1), 4020.0, H - 915, kept, kept);
    place(QStringLiteral("btnDocSec"), 4020.0, H - 495, kept, kept);
    place(QStringLiteral("lblHitCount"), 60.0, H - 1335, W - 600, kept);
    return out;
}

} // namespace qf

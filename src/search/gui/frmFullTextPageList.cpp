// The full-text page list: its placement read from and saved to FULLTEXTPAGELIST, its layout that
// follows the window's size, the rows of the hits, and Display Page and Close.
#include "search/gui/frmFullTextPageList.h"
#include "core/formposition.h"
#include "core/gui/formsupport.h"
#include "core/gui/frameplacement.h"
#include "core/gui/panelcontrols.h"
#include "platform/grid/gui/grid.h"
#include "platform/ui/prompts.h"
#include "search/fulltextpages.h"
#include <QGroupBox>
#include <QPushButton>

namespace qf {
namespace {

// Lists the pages of one document that hold the searched words and hands the chosen page back in
// JumpToPage. The constructor applies the saved placement, prepares an empty grid and lays out the
// controls; the caller then sets ProjID and DocID, which ShowFullTextPages reads. Displaying and
// closing both only hide the window, so JumpToPage can still be read afterwards and Form_Unload
// can still save the placement.
const QString kSection = QStringLiteral("FULLTEXTPAGELIST");
constexpr double kDesignedWidth = 7935, kDesignedHeight = 5190;
constexpr double kLeastWidth = 4000, kLeastHeight = 3000;

} // namespace

frmFullTextPageList::frmFullTextPageList(QWidget* parent)
    : ProgramDialog(parent, PointerReset::FirstActivation,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                        Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFullTextPageList"));
    setWindowTitle(QStringLiteral("Full Text Search Results"));
    setMinimumSize(TwipsSize(this, kLeastWidth, kLeastHeight));
    Frame1 = Named(new QGroupBox(QStringLiteral("Pages Containing Requested Text"), this), QStringLiteral("Frame1"));
    grdPage = Named(new grid::Grid(Frame1), QStringLiteral("grdPage"));
    grdPage->setAccessibleName(Frame1->title());
    btnDisplay = MakePanelButton(this, QStringLiteral("btnDisplay"), QStringLiteral("&Display Page"));
    btnDisplay->setDefault(true);
    btnClose = MakePanelButton(this, QStringLiteral("btnClose"), QStringLiteral("Close"));
    connect(btnDisplay, &QPushButton::clicked, this, &frmFullTextPageList::btnDisplay_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmFullTextPageList::btnClose_Click);
    connect(grdPage, &grid::Grid::DblClick, this, &frmFullTextPageList::btnDisplay_Click);
    connect(grdPage, &grid::Grid::KeyPress, this, [this](QChar typed) {
        if (typed == QLatin1Char('+') || typed == QLatin1Char(' ')) btnDisplay_Click();
    });

    // The placement saved when the window last closed, within the screen.
    const QRect screen = ScreenArea(this);
    // A window just made is in no state yet, so maximising adds to nothing.
    ApplyFormPlacement(this,
                       ReadFormPosition(kSection,
                                        {PixelsToTwipsX(this, screen.width()), PixelsToTwipsY(this, screen.height()), kLeastWidth,
                                         kLeastHeight, kDesignedWidth, kDesignedHeight}));
    SetupGrid();
    // Qt holds back the resize event of a window not yet shown, so the first layout is done by
    // hand.
    LayOut();
}

void frmFullTextPageList::SetupGrid()
{
    grdPage->SetFormatString(QStringLiteral("<Page|<Full Text"));
    grdPage->SetRows(1);
}

void frmFullTextPageList::ShowFullTextPages(const QString& criteria)
{
    const FullTextHits hits = ListFullTextPages(ProjID, DocID, criteria);
    // Returns before the grid is touched, so an empty result leaves the rows already there.
    if (hits.empty()) return;
    grdPage->SetRows(1);
    grdPage->SetRedraw(false);
    grdPage->BeginRows(static_cast<int>(hits.size()));
    for (const FullTextHit& hit : hits) grdPage->AppendRow({QString::number(hit.page), hit.excerpt});
    grdPage->EndRows();
    grdPage->SetRedraw(true);
    grdPage->AutoSize(0, 1);
    // Row 0 is the header, so this puts the user on the first hit and Enter works at once. Row 1
    // exists because an empty list has already returned.
    grdPage->SetRow(1);
}

void frmFullTextPageList::btnDisplay_Click()
{
    const int row = grdPage->Row();
    if (row <= 0) {
        ui::MsgBox(QStringLiteral("Please select a page to display."), ui::vbInformation);
        return;
    }
    ShowHourglass();
    // Column 0 was written from hit.page as plain digits, so it converts back to the same number.
    JumpToPage = grdPage->TextMatrix(row, 0).toInt();
    hide();
}

void frmFullTextPageList::btnClose_Click()
{
    ShowHourglass();
    JumpToPage = 0;
    hide();
}

// QDialog sends both Esc and the close box here. Going through btnClose_Click resets JumpToPage to
// 0, so a window dismissed this way never reports a page.
void frmFullTextPageList::reject() { btnClose_Click(); }

void frmFullTextPageList::Form_Unload()
{
    FormPlacement placement = FramePlacement(this);
    // This window saves a maximised state even when it is minimised as well.
    if (isMaximized()) placement.windowState = kFormMaximized;
    SaveFormPlacement(placement, kSection);
}

void frmFullTextPageList::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void frmFullTextPageList::LayOut()
{
    // From the window's outer size, as its placement is kept.
    const double W = PixelsToTwipsX(this, frameGeometry().width());
    const double H = PixelsToTwipsY(this, frameGeometry().height());
    // All figures are twips. At the designed 7935 by 5190 the frame is 7575 by 4170 and the grid
    // 7095 by 3630, which leaves 240 beside and below the grid. The buttons then stand at 5220 and
    // 6480, 105 under the frame.
    Frame1->setGeometry(TwipsRect(this, 120, 60, W - 360, H - 1020));
    grdPage->setGeometry(TwipsRect(Frame1, 240, 300, W - 840, H - 1560));
    btnDisplay->move(TwipsX(this, W - 2715), TwipsY(this, H - 855));
    btnClose->move(TwipsX(this, W - 1455), TwipsY(this, H - 855));
}

} // namespace qf

// The document view for the output: a page shown through the viewer, saved through the imaging
// layer's writers, printed through the Qt print sink, and the print panel placed and parked.
#include "output/gui/viewpages.h"
#include "core/commandhost.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "output/gui/printpanel.h"
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/grid/gui/grid.h"
#include "platform/imaging/gui/imageview.h"
#include "platform/imaging/gui/pagewriter.h"
#include "search/gui/resultspanel.h"
#include "viewer/display.h"
#include "viewer/documentrecord.h"
#include "viewer/gui/documentview.h"
#include "viewer/gui/textview.h"
#include "viewer/viewerhost.h"
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace qf {

// Lets the output code work on the page on display, with no page store of its own. ShowPage
// changes the session's page and redraws; saving, bit depth, sizes and the print sink then read
// the view's controls, so a page must be shown before it is saved or printed. A print job is
// framed by ShowPrintPanel and ParkPrintPanel. Between them LetEventsRun lets a click on Cancel
// through, and CancelConfirmed tells whether it was confirmed.
constexpr int kParkedLeft = -30000; // twips: where the print panel waits, out of sight

ViewPages::ViewPages(CommandHost& host, Viewer& viewer, ViewerWindow& window, DocumentView& view, PrintPanel& panel,
                     ResultsPanel& results)
    : host_(host),
      viewer_(viewer),
      window_(window),
      view_(view),
      panel_(panel),
      results_(results),
      sink_(
          [&view] {
              // Read when the sink asks, not when it is built, so it yields the page and rotation
              // shown at that moment.
              return imaging::ShownPage{view.imgMain->PageImage(), view.imgMain->Rotation()};
          },
          [&view, &window](QPainter& painter, const QTransform& pageToDevice) {
              // The marks print as the page shows them.
              if (window.ShowAnnotationsDown() && !window.TempAnnoteHideOn() && view.Art->isVisible())
                  view.Art->PaintMarks(painter, pageToDevice);
          })
{}

void ViewPages::ShowPage(qint16 page)
{
    // The number must be in CurrentDocument before the display call, which is given only the
    // viewer. It stays changed afterwards; going back to the former page takes another call.
    CurrentDocument.gPageNum = page;
    // Qualified because the plain name would find the member function, which takes no argument.
    qf::DisplayCurrentPage(viewer_);
}

QString ViewPages::Text() const { return view_.txtMain->toPlainText(); }
bool ViewPages::ImageView() const { return window_.EntryEnabled(ViewEntry::Image); }
int ViewPages::ImagingPageCount() const { return view_.imgMain->PageCount(); }
int ViewPages::BitDepth() const { return imaging::PageBitDepth(view_.imgMain->PageImage()); }

void ViewPages::SavePage(const QString& path, qint32 saveCode, bool jpegOption)
{
    imaging::SaveOptions options;
    // The other save options keep their defaults.
    options.jpegConvert = jpegOption;
    imaging::SavePage(view_.imgMain->PageImage(), path, saveCode, options);
}

// Goes through the document fragment because QTextCursor::selectedText would give Unicode
// paragraph separators in place of newlines. With nothing selected the result is empty.
QString ViewPages::SelectedText() const
{
    // The selection as it stands in the box, its line breaks as line ends.
    return view_.txtMain->textCursor().selection().toPlainText();
}

PrintFont ViewPages::TextFont() const
{
    const QFont f = view_.txtMain->font();
    // Qt gives −1 as the point size of a font that was set in pixels.
    return {f.family(), f.pointSizeF(), f.bold(), f.italic()};
}

QRect ViewPages::DisplayRect() const
{
    const imaging::ImageView& image = *view_.imgMain;
    // QRect built from two corners includes both, so a left of 10 and a right of 109 make a width
    // of 100.
    return QRect(QPoint(image.ViewLeft(), image.ViewTop()), QPoint(image.ViewRight(), image.ViewBottom()));
}

QSize ViewPages::ImageSize() const { return {view_.imgMain->ImageWidth(), view_.imgMain->ImageHeight()}; }
int ViewPages::MarkCount() const { return view_.Art->MarkCount(); }
bool ViewPages::ShowAnnotationsDown() const { return window_.ShowAnnotationsDown(); }

void ViewPages::SetTempAnnoteHide(bool on) { window_.SetTempAnnoteHide(on); }
void ViewPages::DisplayCurrentPage() { qf::DisplayCurrentPage(viewer_); }

void ViewPages::ShowPrintPanel(const QString& docNum, const QString& pageCaption, const QString& pageNum)
{
    panel_.lblPrintDocNum->setText(docNum);
    panel_.Label2[1]->setText(pageCaption);
    panel_.lblPrintPageNum->setText(pageNum);
    QFrame* p = panel_.pnlPrint;
    const QWidget* client = p->parentWidget();
    // Centres the panel in the client area, bringing it back from its parked place: a client 1000
    // pixels wide and a panel of 240 give x = 380.
    p->move((client->width() - p->width()) / 2, (client->height() - p->height()) / 2);
    p->raise();
    // Cleared before Cancel is enabled, or a confirmation left from the last job would stop this
    // one at once.
    SetTag(panel_.btnCancelPrint, QString());
    // Also makes PrintPanel::JobRuns answer true.
    panel_.btnCancelPrint->setEnabled(true);
    // The menu bar is held because LetEventsRun handles all waiting events, and a menu command
    // could otherwise start in the middle of the job.
    HoldCommands(true);
    p->repaint();
}

void ViewPages::SetPrintDocNum(const QString& text)
{
    panel_.lblPrintDocNum->setText(text);
    // Paints directly, so the number changes even if the job has not let events run.
    panel_.lblPrintDocNum->repaint();
}

void ViewPages::SetPrintPageNum(const QString& text)
{
    panel_.lblPrintPageNum->setText(text);
    panel_.lblPrintPageNum->repaint();
}

void ViewPages::LetEventsRun() { QCoreApplication::processEvents(); }
bool ViewPages::CancelConfirmed() const { return !Tag(panel_.btnCancelPrint).isEmpty(); }

// Undoes ShowPrintPanel but leaves the Tag, so CancelConfirmed still answers for the finished job
// until the next one starts.
void ViewPages::ParkPrintPanel()
{
    panel_.pnlPrint->lower();
    panel_.pnlPrint->move(TwipsX(panel_.pnlPrint, kParkedLeft), panel_.pnlPrint->y());
    panel_.btnCancelPrint->setEnabled(false);
    HoldCommands(false);
}

void ViewPages::HoldCommands(bool hold)
{
    // The main window is found through the image control; in any other kind of window the cast
    // gives null and nothing is held.
    if (auto* main = qobject_cast<QMainWindow*>(view_.imgMain->window())) main->menuBar()->setEnabled(!hold);
}

int ViewPages::GridRows() const { return results_.grdSearch->Rows(); }
int ViewPages::GridRow() const { return results_.grdSearch->Row(); }
bool ViewPages::RowSelected(int row) const { return results_.grdSearch->IsSelected(row); }
// The id is the text in the row's column 0, so that column must keep its place.
QString ViewPages::GridIndexId(int row) const { return results_.grdSearch->TextMatrix(row, 0); }
// Loading and displaying are separate calls, so the caller can look at this result before it asks
// for DisplayCurrentDocument.
bool ViewPages::LoadDocument() { return LoadDocumentRecord(); }
void ViewPages::DisplayCurrentDocument() { qf::DisplayCurrentDocument(viewer_, 0); }
void ViewPages::ClearDocumentDisplay() { viewer_.host.ClearDocumentDisplay(); }
void ViewPages::DisableViewSubmenus() { host_.ViewStuffEnable(3); }
void ViewPages::ShowPnlResults() { host_.ShowPanel(panelResults); }
void ViewPages::SetBusyPointer(bool busy) { window_.SetBusyPointer(busy); }
void ViewPages::ResetIdleCount() { window_.ResetIdleCount(); }

} // namespace qf

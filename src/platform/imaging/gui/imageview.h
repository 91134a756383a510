// The image view of the document window: one page of an image file shown on black, fitted to the
// view's width or height or zoomed to a dragged rectangle, turned in quarter turns; text pages too.
#pragma once
#include "platform/imaging/gui/pagefile.h"
#include "platform/imaging/gui/textpage.h"
#include "platform/imaging/viewgeometry.h"
#include <QByteArray>
#include <QImage>
#include <QScrollBar>
#include <QString>
#include <QWidget>

class QPainter;

namespace qf::imaging {

// Every operation that fails throws QfError (numbers in imageerrors.h) for the caller's error
// handling; loads, text imports and merges also leave that number in LastErrorCode (0 after
// one that succeeded). Coordinates of the view region and of ZoomRect are pixels of the page
// as shown, that is after its rotation; Right and Bottom are the far edges (Left + width).
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    // Loads page 1 of the file (an archive path, as ReadPage takes it) and shows it unrotated,
    // fitted by the present fit mode; an empty path empties the view (no file, page 0, page count
    // 0). Every load starts from a fresh page: nothing has to be switched on before it. A failed
    // load leaves the view empty.
    void LoadImageFile(const QString& path);
    QString LoadedFileName() const { return fileName_; }
    // The load switches callers set before a load. Every load already starts from a fresh page
    // with the file's own settings, so there is nothing to switch; calling it changes nothing.
    void LoadOptionsOn() {}
    // Shows page `page` (1..PageCount) of the file held, unrotated and fitted anew; the page is
    // read from the file as the load opened it, which stays open until another file is loaded,
    // the view is emptied or a text page replaces it. While no file is held there is no page to
    // choose: the call changes nothing and fails for nothing.
    void SetPageNumber(int page);
    int PageNumber() const { return pageNumber_; }
    int PageCount() const { return pageCount_; }
    long LastErrorCode() const { return lastError_; }
    bool HasImage() const { return !image_.isNull(); }
    // The pixel size of the page as shown (after rotation); 0 without a page.
    int ImageWidth() const { return image_.width(); }
    int ImageHeight() const { return image_.height(); }
    // The page as shown (after rotation), for printing and export: bitonal pages stay one bit a
    // pixel (Format_Mono).
    const QImage& PageImage() const { return image_; }

    // Fits the page to the view's width (FitWidth) or height (FitHeight); loads, page changes
    // and turns fit by this mode, and so does a change of the view's size while the region shown
    // still spans that side of the page. Other modes fail with InvalidPropertyValue.
    void SetFitMode(int mode);
    int CurrentFitMode() const { return fitMode_; }
    // Turns the page from its present orientation by a quarter-turn angle (0 and 360 turn
    // nothing) and fits it again by the fit mode.
    void RotateBy(int degrees);
    int Rotation() const { return rotation_; }

    // The part of the page shown: it is displayed whole, as large as the view allows, centred.
    // The edges are 32-bit: pages taller or wider than 32767 pixels are fitted and aligned too.
    int ViewLeft() const;
    int ViewTop() const;
    int ViewRight() const;
    int ViewBottom() const;
    void SetViewLeft(int value);
    void SetViewTop(int value);
    void SetViewRight(int value);
    void SetViewBottom(int value);
    QRectF ViewRegion() const { return region_; }
    // View pixels per page pixel as the page is now drawn.
    double DisplayScale() const;
    // Page pixels (as shown) to view pixels and back, for layers drawn over the page.
    QPointF PageToView(QPointF page) const;
    QPointF ViewToPage(QPointF view) const;

    // BeginUpdate stops drawing until EndUpdate, which draws once with every change between.
    void BeginUpdate();
    void EndUpdate();
    bool Redraw() const { return redraw_; }
    // Draws the page again at once (when drawing is on).
    void Repaint();
    // Puts the view above its sibling surfaces (the text view, the external-document frame).
    void BringToFront() { raise(); }

    // Replaces what the view holds by the text file drawn as one bitonal page (no file name,
    // page 1 of 1); the file is read as Windows text (CP-1252) and fails as the file helpers do.
    void ImportText(const QString& textFile, const TextPageOptions& options);
    // Writes the page as a one-bit TIFF into `block`, which the caller owns; fails (and leaves the
    // block empty) when there is no page or it would not fit in `maxBytes`.
    void SaveToMemory(QByteArray& block, qsizetype maxBytes);
    // Lays the image held in `block` onto the page, its top-left at (x, y) page pixels, keeping
    // the darker pixel of each pair; fails with InvalidPicture when the block holds no image.
    void MergeFromMemory(const QByteArray& block, int x, int y);

signals:
    // The user dragged a rectangle with the left button; the view has already zoomed to it.
    void ZoomRect(int left, int top, int right, int bottom);
    void MouseDown(Qt::MouseButton button, QPoint viewPosition);
    void MouseMove();
    // The page, its rotation or the region shown changed (layers over the view redraw).
    void ViewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Scroll bars while the page is larger than the view in their direction; moving one moves the
    // region shown over the page.
    void updateScrollBars();
    void scrollTo(Qt::Orientation orientation, int value);
    class EarlyReduction;
    void showPage(QImage page, const EarlyReduction* early = nullptr);
    void setRegion(const QRectF& region);
    void changed();
    void fail(long number, const QString& description);
    ViewMapping mapping() const;
    QRect opaquePageRect(const ViewMapping& m) const;
    void drawPage(QPainter& painter, const ViewMapping& m);
    void drawReduced(QPainter& painter, const ViewMapping& m, const QRectF& target);
    void reduceBitonal(const ViewMapping& m);
    void drawDrag(QPainter& painter);

    QString fileName_;
    std::unique_ptr<PageSource> source_; // the file held, open for its other pages (null without one)
    int pageNumber_ = 0;
    int pageCount_ = 0;
    long lastError_ = 0;
    QImage image_; // the page as shown, already turned
    int rotation_ = 0;
    int fitMode_ = FitHeight;
    QRectF region_;
    bool redraw_ = true;
    bool dragging_ = false;
    QPointF dragFrom_, dragTo_;
    // While the page is drawn smaller: the page reduced to its drawn size (for a bitonal page only
    // what lies inside the view, averaged to grey, one byte a pixel) and where it goes in the view;
    // for painters that are not written straight, the grey page widened to RGB32 once.
    QImage reduced_;
    QImage reducedRgb_;
    QPointF reducedAt_;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;

public:
    // The scroll bars, for tests and the accessibility tree (hidden while not needed).
    QScrollBar* HorizontalScrollBar() const { return hScroll_; }
    QScrollBar* VerticalScrollBar() const { return vScroll_; }
};

} // namespace qf::imaging

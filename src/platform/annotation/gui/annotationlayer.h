// The annotation layer of the document window: a transparent surface laid over the image view that
// holds the page's marks, draws them through the view's mapping and lets them be drawn and edited.
#pragma once
#include "platform/annotation/marklist.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <QTransform>
#include <QWidget>
#include <map>

class QButtonGroup;
class QPainter;
class QPlainTextEdit;

namespace qf::imaging {
class ImageView;
}

namespace qf::annotation {

class MarkAttributesDialog;

// Tool numbers are the layer's own: 0 is the selection pointer; the layer knows 0 to 10 and 500
// to 514, all offered until RemoveTool takes one off the palette; the marks it draws are those of
// marks.h. Marks are kept in pixels of the unturned page, so they follow every fit, zoom and turn
// of the view. Operations on a mark number that holds no mark throw QfError.
class AnnotationLayer : public QWidget {
    Q_OBJECT
public:
    explicit AnnotationLayer(QWidget* parent = nullptr);
    ~AnnotationLayer() override;

    // Lays the layer over the view: it becomes the view's child, covers it and follows its size.
    void AttachTo(imaging::ImageView* view);
    imaging::ImageView* AttachedView() const { return view_; }

    // Attributes of marks drawn from now on.
    void SetNewMarkStyle(const MarkStyle& style) { newStyle_ = style; }
    MarkStyle NewMarkStyle() const { return newStyle_; }
    void SetForeColor(const QColor& color);
    QColor ForeColor() const;
    void SetBackColor(const QColor& color);
    QColor BackColor() const;
    void SetArrowLength(int length) { newStyle_.arrowLength = length; }
    int ArrowLength() const { return newStyle_.arrowLength; }

    // ViewMarks lets the mouse through to the image view (zoom drags, its popup menu); EditMarks
    // keeps the left button for the layer and still passes the right button to the view.
    void SetEditMode(int mode);
    int EditMode() const { return editMode_; }

    // The tools on the palette; a tool the layer does not know is ignored.
    static QList<int> KnownTools();
    void RemoveTool(int tool);
    bool IsToolOffered(int tool) const { return offered_.contains(tool); }
    QList<int> OfferedTools() const { return offered_; }

    // The tool that draws the next mark; the palette shows it pressed.
    void SetCurrentTool(int tool);
    int CurrentTool() const { return currentTool_; }
    // Shows the tool's palette button pressed or released.
    void SetToolButton(int tool, bool pressed);
    bool IsToolButtonPressed(int tool) const;

    // Shows the floating palette with its left edge at screen x (its top at the view's top), or
    // hides it.
    void ShowToolbar(bool show, int screenX = 0);
    bool ToolbarVisible() const;
    QWidget* Toolbar() const { return palette_; }

    // The page's marks from the file (see MarkList::Load; an empty path empties the page), and
    // back to it (MarkList::Save). The marks also go when the view shows another page or none.
    void LoadMarks(const QString& path, int page);
    void SaveMarks(const QString& path, int page, bool replace);
    const MarkList& Marks() const { return marks_; }
    int MarkCount() const { return marks_.Count(); }
    int SelectedMarkCount() const { return marks_.SelectedCount(); }
    int FirstMark() const { return marks_.First(); }
    int NextMark(int mark) const { return marks_.Next(mark); }
    bool IsMarkSelected(int mark) const { return marks_.IsSelected(mark); }
    void DeleteMark(int mark);

    // FetchedMarkType (the tool that drew it) and FetchedMarkStyle describe the mark from now on.
    void FetchMarkAttributes(int mark);
    int FetchedMarkType() const { return fetchedType_; }
    MarkStyle FetchedMarkStyle() const { return fetchedStyle_; }
    // The layer's attribute dialog edits the mark; Cancel leaves it as it was.
    void EditMarkAttributes(int mark);

    // Draws the page's marks with `pageToDevice` mapping pixels of the unturned page to the
    // painter's device (printing builds its own; the screen uses PageToViewTransform).
    void PaintMarks(QPainter& painter, const QTransform& pageToDevice) const;
    // Pixels of the unturned page to view pixels, as the view now shows the page.
    QTransform PageToViewTransform() const;

signals:
    // A palette button was chosen (action 0) or the palette was closed by the user (action 2).
    void ToolbarClick(int tool, int action);
    // A mark was drawn: its number and the tool that drew it.
    void MarkAdded(int value, int tool);

protected:
    // Runs the attribute dialog; true when the user accepted it. Tests answer it without a screen.
    virtual bool RunAttributesDialog(MarkAttributesDialog& dialog);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Draw, Move, Resize };

    void rebuildPalette();
    void viewChanged();
    QSizeF unturnedPageSize() const;
    QPointF pageAt(QPointF viewPosition) const;
    QRectF viewBounds(int mark) const;
    int handleAt(QPointF viewPosition, int* mark) const;
    void pressPointer(QMouseEvent* event);
    void finishDrawing();
    // The main window made active again and the focus given to the page.
    void returnFocus();
    void openTextEditor(int mark);
    void closeTextEditor();

    imaging::ImageView* view_ = nullptr;
    MarkStyle newStyle_;
    int editMode_ = ViewMarks;
    QList<int> offered_;
    int currentTool_ = 0;
    QPointer<QWidget> palette_; // a tool window, owned by the main window once shown
    QButtonGroup* buttons_ = nullptr;
    bool pressingButtons_ = false; // the program itself presses or releases palette buttons

    MarkList marks_;
    int fetchedType_ = 0;
    MarkStyle fetchedStyle_;
    // What the view showed when the marks were loaded: the marks belong to that page.
    QString shownFile_;
    int shownPage_ = 0;
    bool shownImage_ = false;

    Drag drag_ = Drag::None;
    QPointF pressedAt_;          // view position of the press
    Mark drawing_;               // the mark being drawn
    std::map<int, Mark> before_; // the marks being moved or resized, as they were at the press
    int handle_ = -1;            // the handle being dragged (0 top-left, clockwise to 7 left)
    int pressedMark_ = -1;       // the mark the pointer took
    QPlainTextEdit* textEditor_ = nullptr;
    int editedText_ = -1; // the text or note mark whose text is being typed
};

} // namespace qf::annotation

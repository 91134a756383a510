// The annotation layer of the document window: a transparent surface laid over the image view that
// keeps the attributes of new marks, the editing mode and the tools offered on its floating palette.
#pragma once
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QButtonGroup;

namespace qf::imaging {
class ImageView;
}

namespace qf::annotation {

// The editing modes the viewer switches between.
enum EditModeValue : int { EditMarks = 0, ViewMarks = 2 };

// Tool numbers are the layer's own: 0 is the selection pointer; the layer knows 0 to 10 and 500
// to 514, all offered until RemoveTool takes one off the palette.
class AnnotationLayer : public QWidget {
    Q_OBJECT
public:
    explicit AnnotationLayer(QWidget* parent = nullptr);
    ~AnnotationLayer() override;

    // Lays the layer over the view: it becomes the view's child, covers it and follows its size.
    void AttachTo(imaging::ImageView* view);
    imaging::ImageView* AttachedView() const { return view_; }

    // Attributes of marks drawn from now on.
    void SetForeColor(const QColor& color) { foreColor_ = color; }
    QColor ForeColor() const { return foreColor_; }
    void SetBackColor(const QColor& color) { backColor_ = color; }
    QColor BackColor() const { return backColor_; }
    void SetArrowLength(int length) { arrowLength_ = length; }
    int ArrowLength() const { return arrowLength_; }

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

signals:
    // A palette button was chosen (action 0) or the palette was closed by the user (action 2).
    void ToolbarClick(int tool, int action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuildPalette();

    imaging::ImageView* view_ = nullptr;
    QColor foreColor_ = Qt::yellow;
    QColor backColor_ = Qt::black;
    int arrowLength_ = 50;
    int editMode_ = ViewMarks;
    QList<int> offered_;
    int currentTool_ = 0;
    QPointer<QWidget> palette_; // a tool window, owned by the main window once shown
    QButtonGroup* buttons_ = nullptr;
};

} // namespace qf::annotation

// The annotation layer of the document window: laid over the image view, passing the mouse to it
// while marks are only viewed; the page's marks, drawn through the view's mapping, drawn and edited
// with the mouse; the attributes of new marks and the floating tool palette.
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/annotation/gui/markattributesdialog.h"
#include "platform/annotation/gui/markpainter.h"
#include "platform/imaging/gui/imageview.h"
#include "platform/imaging/viewgeometry.h"
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QIcon>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace qf::annotation {

namespace {

// The tools the layer knows: the selection pointer and the marks 1 to 10, and 500 to 514.
QList<int> AllTools()
{
    QList<int> tools;
    for (int t = 0; t <= 10; ++t) tools.append(t);
    for (int t = 500; t <= 514; ++t) tools.append(t);
    return tools;
}

// What each palette button is called for a person and a screen reader; tools without a mark of
// their own keep their number.
QString ToolName(int tool)
{
    switch (tool) {
    case tool::Pointer: return AnnotationLayer::tr("Select Annotations");
    case tool::Freehand: return AnnotationLayer::tr("Freehand Line");
    case tool::HollowRect: return AnnotationLayer::tr("Hollow Rectangle");
    case tool::ArrowLine: return AnnotationLayer::tr("Arrow");
    case tool::Text: return AnnotationLayer::tr("Text");
    case tool::FilledRect: return AnnotationLayer::tr("Filled Rectangle");
    case tool::Highlighter: return AnnotationLayer::tr("Highlighter");
    case tool::NoteBox: return AnnotationLayer::tr("Note");
    default: return AnnotationLayer::tr("Annotation tool %1").arg(tool);
    }
}

// The picture on a tool's palette button, drawn at 24 x 24 pixels; a tool without a mark of its
// own has none and shows its number.
QIcon ToolIcon(int tool)
{
    constexpr int kSide = 24;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(200, 0, 0);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (tool) {
    case tool::Pointer: {
        const QPointF arrow[] = {{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow, int(std::size(arrow)));
        break;
    }
    case tool::Freehand: {
        const QPointF stroke[] = {{3, 17}, {7, 8}, {11, 15}, {15, 6}, {20, 14}};
        p.drawPolyline(stroke, int(std::size(stroke)));
        break;
    }
    case tool::HollowRect: p.drawRect(QRectF(4, 6, 16, 12)); break;
    case tool::ArrowLine: {
        p.drawLine(QPointF(4, 20), QPointF(19, 5));
        const QPointF head[] = {{20, 4}, {12, 7}, {17, 12}};
        p.setBrush(ink);
        p.drawPolygon(head, int(std::size(head)));
        break;
    }
    case tool::Text: {
        QFont font = p.font();
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case tool::FilledRect:
        p.setBrush(ink);
        p.drawRect(QRectF(4, 6, 16, 12));
        break;
    case tool::Highlighter:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 230, 0, 170));
        p.drawRect(QRectF(2, 8, 20, 9));
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(4, 12.5), QPointF(20, 12.5));
        break;
    case tool::NoteBox:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 255, 160));
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        for (double y : {8.5, 12.5, 16.5}) p.drawLine(QPointF(6, y), QPointF(18, y));
        break;
    default: return {};
    }
    return QIcon(picture);
}

constexpr double HandleReach = 5; // view pixels around a handle's centre that take it
constexpr double HitSlack = 3;    // view pixels around a mark that count as on it
constexpr double MinimumDrag = 3; // a shorter drag draws no mark

// The eight handles of a rectangle: corners and side middles, clockwise from the top-left.
QList<QPointF> Handles(const QRectF& r)
{
    const QPointF c = r.center();
    return {r.topLeft(),     {c.x(), r.top()},    r.topRight(),   {r.right(), c.y()},
            r.bottomRight(), {c.x(), r.bottom()}, r.bottomLeft(), {r.left(), c.y()}};
}

// The rectangle with the sides that handle `handle` holds moved to `to`.
QRectF Stretched(QRectF r, int handle, QPointF to)
{
    if (handle == 0 || handle == 6 || handle == 7) r.setLeft(to.x());
    if (handle == 2 || handle == 3 || handle == 4) r.setRight(to.x());
    if (handle == 0 || handle == 1 || handle == 2) r.setTop(to.y());
    if (handle == 4 || handle == 5 || handle == 6) r.setBottom(to.y());
    return r.normalized();
}

} // namespace

AnnotationLayer::AnnotationLayer(QWidget* parent)
    : QWidget(parent),
      offered_(AllTools())
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    SetEditMode(ViewMarks);

    palette_ = new QWidget(nullptr, Qt::Tool);
    palette_->setObjectName(QStringLiteral("ArtToolbar"));
    palette_->setWindowTitle(tr("Annotation Tools"));
    palette_->installEventFilter(this);
    new QVBoxLayout(palette_);
    buttons_ = new QButtonGroup(palette_);
    buttons_->setExclusive(false); // the viewer presses and releases buttons one by one
    // A click toggles a button, and so does a screen reader's toggle action, which clicks nothing:
    // either chooses the tool. The program's own presses and releases choose nothing.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int tool, bool) {
        if (pressingButtons_) return;
        SetToolButton(tool, tool == currentTool_); // the viewer decides which tool is current
        emit ToolbarClick(tool, 0);
        // The keyboard goes back to the page the tool draws on: its keys (Page Down, the letter
        // keys) work again without a click on it. Once more after the click's own activation of
        // the palette has come in, unless the focus has moved on by then.
        returnFocus();
        QTimer::singleShot(0, this, [this] {
            if (QApplication::activeWindow() == palette_) returnFocus();
        });
    });
    rebuildPalette();

    textEditor_ = new QPlainTextEdit(this);
    textEditor_->setObjectName(QStringLiteral("MarkText"));
    textEditor_->setAccessibleName(tr("Mark text"));
    textEditor_->hide();
    textEditor_->installEventFilter(this);
}

AnnotationLayer::~AnnotationLayer()
{
    textEditor_->removeEventFilter(this);
    delete palette_.data();
}

void AnnotationLayer::AttachTo(imaging::ImageView* view)
{
    if (view_) {
        view_->removeEventFilter(this);
        disconnect(view_, nullptr, this, nullptr);
    }
    view_ = view;
    setParent(view);
    if (!view) return;
    setGeometry(view->rect());
    view->installEventFilter(this);
    connect(view, &imaging::ImageView::ViewChanged, this, &AnnotationLayer::viewChanged, Qt::UniqueConnection);
    raise();
    show();
}

void AnnotationLayer::SetForeColor(const QColor& color) { newStyle_.foreColor = RgbOf(color); }
QColor AnnotationLayer::ForeColor() const { return ColorOf(newStyle_.foreColor); }
void AnnotationLayer::SetBackColor(const QColor& color) { newStyle_.backColor = RgbOf(color); }
QColor AnnotationLayer::BackColor() const { return ColorOf(newStyle_.backColor); }

void AnnotationLayer::SetEditMode(int mode)
{
    closeTextEditor();
    drag_ = Drag::None;
    editMode_ = mode;
    update();
    // Only while marks are edited does the layer take the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents, mode != EditMarks);
}

QList<int> AnnotationLayer::KnownTools() { return AllTools(); }

void AnnotationLayer::RemoveTool(int tool)
{
    if (offered_.removeAll(tool) > 0) rebuildPalette();
}

void AnnotationLayer::SetCurrentTool(int tool)
{
    if (!IsToolOffered(tool)) return;
    currentTool_ = tool;
    const QScopedValueRollback quiet(pressingButtons_, true);
    for (QAbstractButton* b : buttons_->buttons()) b->setChecked(buttons_->id(b) == tool);
}

void AnnotationLayer::SetToolButton(int tool, bool pressed)
{
    const QScopedValueRollback quiet(pressingButtons_, true);
    if (QAbstractButton* b = buttons_->button(tool)) b->setChecked(pressed);
}

bool AnnotationLayer::IsToolButtonPressed(int tool) const
{
    const QAbstractButton* b = buttons_->button(tool);
    return b && b->isChecked();
}

void AnnotationLayer::ShowToolbar(bool show, int screenX)
{
    if (!show) {
        palette_->hide();
        return;
    }
    // A tool window of the main window: it stays above it and goes with it.
    if (palette_->parentWidget() != window()) palette_->setParent(window(), Qt::Tool);
    const int top = view_ ? view_->mapToGlobal(QPoint(0, 0)).y() : 0;
    palette_->adjustSize();
    palette_->move(screenX, top);
    palette_->show();
    palette_->raise();
}

void AnnotationLayer::returnFocus()
{
    if (window() != palette_) window()->activateWindow();
    if (view_) view_->setFocus(Qt::OtherFocusReason);
}

bool AnnotationLayer::ToolbarVisible() const { return palette_->isVisible(); }

void AnnotationLayer::rebuildPalette()
{
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;
    }
    for (int tool : offered_) {
        auto* button = new QToolButton(palette_);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus); // a click chooses the tool and leaves the focus where it is
        button->setText(QString::number(tool));
        button->setIcon(ToolIcon(tool));
        button->setIconSize(QSize(24, 24));
        button->setAccessibleName(ToolName(tool));
        button->setToolTip(ToolName(tool));
        button->setChecked(tool == currentTool_);
        buttons_->addButton(button, tool);
        palette_->layout()->addWidget(button);
    }
}

bool AnnotationLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::Resize) setGeometry(view_->rect());
    // Closing the palette is its own "close" action; ShowToolbar hides it without closing.
    if (watched == palette_ && event->type() == QEvent::Close) emit ToolbarClick(currentTool_, 2);
    if (watched == textEditor_ && event->type() == QEvent::FocusOut) closeTextEditor();
    return QWidget::eventFilter(watched, event);
}

void AnnotationLayer::viewChanged()
{
    // The marks belong to the page they were loaded or drawn on: once the view holds another page,
    // or none, they are gone, also when the viewer loads none for the new page.
    const bool image = view_->HasImage();
    if (!image || view_->LoadedFileName() != shownFile_ || view_->PageNumber() != shownPage_ || image != shownImage_) {
        if (textEditor_->isVisible()) textEditor_->hide();
        editedText_ = -1;
        drag_ = Drag::None;
        marks_.Clear();
    }
    shownFile_ = view_->LoadedFileName();
    shownPage_ = view_->PageNumber();
    shownImage_ = image;
    if (editedText_ >= 0) textEditor_->setGeometry(viewBounds(editedText_).toAlignedRect());
    update();
}

void AnnotationLayer::LoadMarks(const QString& path, int page)
{
    closeTextEditor();
    drag_ = Drag::None;
    update();
    marks_.Load(path, page); // empty when it throws
}

void AnnotationLayer::SaveMarks(const QString& path, int page, bool replace)
{
    closeTextEditor();
    marks_.Save(path, page, replace);
}

void AnnotationLayer::DeleteMark(int mark)
{
    if (mark == editedText_) {
        textEditor_->hide();
        editedText_ = -1;
    }
    marks_.Remove(mark);
    before_.erase(mark);
    update();
}

void AnnotationLayer::FetchMarkAttributes(int mark)
{
    const Mark& m = marks_.At(mark);
    fetchedType_ = m.tool;
    fetchedStyle_ = m.style;
}

void AnnotationLayer::EditMarkAttributes(int mark)
{
    Mark& m = marks_.At(mark);
    MarkAttributesDialog dialog(m.style, m.tool, this);
    if (!RunAttributesDialog(dialog)) return;
    marks_.At(mark).style = dialog.Style();
    update();
}

bool AnnotationLayer::RunAttributesDialog(MarkAttributesDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

QSizeF AnnotationLayer::unturnedPageSize() const
{
    if (!view_) return {};
    return imaging::RotatedSize(QSize(view_->ImageWidth(), view_->ImageHeight()), view_->Rotation());
}

QTransform AnnotationLayer::PageToViewTransform() const
{
    if (!view_ || !view_->HasImage()) return {};
    // The turn as the view makes it, taken from where it puts the page's origin and unit steps.
    const QSizeF size = unturnedPageSize();
    const int turn = view_->Rotation();
    const QPointF o = imaging::TurnedPoint({0, 0}, size, turn);
    const QPointF ex = imaging::TurnedPoint({1, 0}, size, turn) - o;
    const QPointF ey = imaging::TurnedPoint({0, 1}, size, turn) - o;
    const QTransform turned(ex.x(), ex.y(), ey.x(), ey.y(), o.x(), o.y());
    const double scale = view_->DisplayScale();
    const QPointF offset = view_->PageToView({0, 0});
    return turned * QTransform(scale, 0, 0, scale, offset.x(), offset.y());
}

QPointF AnnotationLayer::pageAt(QPointF viewPosition) const
{
    return imaging::UnturnedPoint(view_->ViewToPage(viewPosition), unturnedPageSize(), view_->Rotation());
}

QRectF AnnotationLayer::viewBounds(int mark) const { return PageToViewTransform().mapRect(MarkBounds(marks_.At(mark))); }

void AnnotationLayer::PaintMarks(QPainter& painter, const QTransform& pageToDevice) const
{
    for (int n = marks_.First(); n >= 0; n = marks_.Next(n)) PaintMark(painter, marks_.At(n), pageToDevice);
}

void AnnotationLayer::paintEvent(QPaintEvent*)
{
    if (!view_ || !view_->HasImage()) return;
    QPainter painter(this);
    const QTransform toView = PageToViewTransform();
    PaintMarks(painter, toView);
    if (drag_ == Drag::Draw) PaintMark(painter, drawing_, toView);
    if (editMode_ != EditMarks) return;
    // The selection: a dashed frame with its eight handles round each selected mark, black on
    // white so that it shows on light and dark pages alike.
    for (int n : marks_.Selected()) {
        const QRectF r = viewBounds(n);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        for (const QPointF& h : Handles(r)) painter.drawRect(QRectF(h - QPointF(3, 3), QSizeF(6, 6)));
    }
}

int AnnotationLayer::handleAt(QPointF viewPosition, int* mark) const
{
    for (int n : marks_.Selected()) {
        const QList<QPointF> handles = Handles(viewBounds(n));
        for (int h = 0; h < handles.size(); ++h) {
            if (QLineF(handles[h], viewPosition).length() <= HandleReach) {
                *mark = n;
                return h;
            }
        }
    }
    return -1;
}

void AnnotationLayer::mousePressEvent(QMouseEvent* event)
{
    // The right button belongs to the image view (its popup menus) also while editing.
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    event->accept();
    closeTextEditor();
    if (event->button() != Qt::LeftButton || !view_ || !view_->HasImage() || editMode_ != EditMarks) return;
    pressedAt_ = event->position();
    if (currentTool_ == tool::Pointer) {
        pressPointer(event);
        return;
    }
    if (!DrawsMarks(currentTool_)) return;
    const QPointF at = pageAt(pressedAt_);
    drawing_ = Mark{};
    drawing_.tool = currentTool_;
    drawing_.page = std::max(view_->PageNumber(), 1);
    drawing_.style = newStyle_;
    if (KeepsPoints(currentTool_))
        drawing_.points = {at, at};
    else
        drawing_.rect = QRectF(at, at);
    drag_ = Drag::Draw;
}

void AnnotationLayer::pressPointer(QMouseEvent* event)
{
    before_.clear();
    int mark = -1;
    handle_ = handleAt(pressedAt_, &mark);
    if (handle_ >= 0) {
        before_[mark] = marks_.At(mark);
        drag_ = Drag::Resize;
        return;
    }
    const double slack = HitSlack / std::max(view_->DisplayScale(), 1e-9);
    const int hit = marks_.TopmostAt(pageAt(pressedAt_), slack);
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift-click adds the mark to the selection or takes it out.
        if (hit >= 0) marks_.Select(hit, !marks_.IsSelected(hit));
        update();
        return;
    }
    if (hit < 0) {
        marks_.ClearSelection();
        update();
        return;
    }
    if (!marks_.IsSelected(hit)) {
        marks_.ClearSelection();
        marks_.Select(hit, true);
    }
    pressedMark_ = hit;
    for (int n : marks_.Selected()) before_[n] = marks_.At(n);
    drag_ = Drag::Move;
    update();
}

void AnnotationLayer::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_ == Drag::None) return;
    const QPointF at = pageAt(event->position());
    switch (drag_) {
    case Drag::Draw:
        if (drawing_.tool == tool::Freehand)
            drawing_.points.append(at);
        else if (KeepsPoints(drawing_.tool))
            drawing_.points.last() = at;
        else
            drawing_.rect = QRectF(drawing_.rect.topLeft(), at);
        break;
    case Drag::Move: {
        const QPointF by = at - pageAt(pressedAt_);
        for (const auto& [n, m] : before_) {
            Mark moved = m;
            MoveMark(moved, by);
            marks_.At(n) = moved;
        }
        break;
    }
    case Drag::Resize: {
        const auto& [n, m] = *before_.begin();
        const QTransform toView = PageToViewTransform();
        const QRectF shown = Stretched(toView.mapRect(MarkBounds(m)), handle_, event->position());
        Mark resized = m;
        ResizeMark(resized, toView.inverted().mapRect(shown));
        marks_.At(n) = resized;
        break;
    }
    case Drag::None: break;
    }
    update();
}

void AnnotationLayer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || drag_ == Drag::None) return;
    mouseMoveEvent(event);
    const Drag ended = drag_;
    drag_ = Drag::None;
    // A click on a selected mark, without moving it, selects it alone.
    const bool moved = QLineF(pressedAt_, event->position()).length() >= MinimumDrag;
    if (ended == Drag::Move && !moved && marks_.Contains(pressedMark_)) {
        for (const auto& [n, m] : before_) marks_.At(n) = m;
        marks_.ClearSelection();
        marks_.Select(pressedMark_, true);
    }
    before_.clear();
    if (ended == Drag::Draw) finishDrawing();
    update();
}

void AnnotationLayer::finishDrawing()
{
    // A mark needs a drag of a few view pixels; a click draws nothing.
    const QRectF shown = PageToViewTransform().mapRect(MarkBounds(drawing_));
    const bool line = KeepsPoints(drawing_.tool);
    if (line ? std::hypot(shown.width(), shown.height()) < MinimumDrag
             : (shown.width() < MinimumDrag || shown.height() < MinimumDrag))
        return;
    if (!line) drawing_.rect = drawing_.rect.normalized();
    const int number = marks_.Add(drawing_);
    emit MarkAdded(number, drawing_.tool);
    if (HoldsText(drawing_.tool) && marks_.Contains(number)) openTextEditor(number);
}

void AnnotationLayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a text or note mark with the pointer types its text anew.
    if (editMode_ != EditMarks || currentTool_ != tool::Pointer || event->button() != Qt::LeftButton || !view_) return;
    const double slack = HitSlack / std::max(view_->DisplayScale(), 1e-9);
    const int hit = marks_.TopmostAt(pageAt(event->position()), slack);
    if (hit >= 0 && HoldsText(marks_.At(hit).tool)) openTextEditor(hit);
}

void AnnotationLayer::openTextEditor(int mark)
{
    editedText_ = mark;
    textEditor_->setPlainText(marks_.At(mark).text);
    textEditor_->setGeometry(viewBounds(mark).toAlignedRect());
    textEditor_->show();
    textEditor_->raise();
    textEditor_->setFocus();
}

void AnnotationLayer::closeTextEditor()
{
    if (editedText_ < 0) return;
    const int mark = editedText_;
    editedText_ = -1; // first: hiding the editor takes its focus, which comes back here
    if (marks_.Contains(mark)) marks_.At(mark).text = textEditor_->toPlainText();
    textEditor_->hide();
    update();
}

} // namespace qf::annotation

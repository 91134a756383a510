// The annotation layer of the document window: laid over the image view, passing the mouse to it
// while marks are only viewed, with the attributes of new marks and the floating tool palette.
#include "platform/annotation/gui/annotationlayer.h"
#include "platform/imaging/gui/imageview.h"
#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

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
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int tool) {
        SetToolButton(tool, tool == currentTool_); // the viewer decides which tool is current
        emit ToolbarClick(tool, 0);
    });
    rebuildPalette();
}

AnnotationLayer::~AnnotationLayer() { delete palette_.data(); }

void AnnotationLayer::AttachTo(imaging::ImageView* view)
{
    if (view_) view_->removeEventFilter(this);
    view_ = view;
    setParent(view);
    if (!view) return;
    setGeometry(view->rect());
    view->installEventFilter(this);
    connect(view, &imaging::ImageView::ViewChanged, this, qOverload<>(&QWidget::update), Qt::UniqueConnection);
    raise();
    show();
}

void AnnotationLayer::SetEditMode(int mode)
{
    editMode_ = mode;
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
    for (QAbstractButton* b : buttons_->buttons()) b->setChecked(buttons_->id(b) == tool);
}

void AnnotationLayer::SetToolButton(int tool, bool pressed)
{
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
        button->setText(QString::number(tool));
        button->setAccessibleName(tr("Annotation tool %1").arg(tool));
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
    return QWidget::eventFilter(watched, event);
}

void AnnotationLayer::mousePressEvent(QMouseEvent* event)
{
    // The right button belongs to the image view (its popup menus) also while editing.
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace qf::annotation

// Shared window helpers: twips conversion, the mouse pointer kept as one state over Qt's
// override-cursor stack, Tags as a dynamic property, and selecting a box's text on entry.
#include "core/gui/formsupport.h"
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace qf {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr char kTagProperty[] = "Tag";

// Rounds to the nearest pixel: at 96 dpi a pixel is 15 twips, so 100 twips (6.67) become 7.
int Scaled(double twips, int dpi) { return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch)); }

// Runs a callback before the watched object handles an event of one type. The filter returns
// false, so the object still receives the event.
class EventWatch : public QObject {
public:
    EventWatch(QObject* parent, QEvent::Type type, std::function<void()> run)
        : QObject(parent),
          type_(type),
          run_(std::move(run))
    {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) run_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> run_;
};

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus that comes back with the window or from a closed popup is no new entry, so the
            // user's selection stays.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                // After the box's own focus handling, which a mouse press would otherwise undo.
                auto* box = static_cast<QLineEdit*>(watched);
                box->selectAll();
                // Runs once control is back in the event loop. With the box as context the call is
                // dropped if the box is destroyed first, and the focus test skips a box already
                // left.
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus()) box->selectAll();
                });
            }
        }
        return false;
    }
};

} // namespace

int TwipsX(const QWidget* widget, double twips) { return Scaled(twips, widget->logicalDpiX()); }
int TwipsY(const QWidget* widget, double twips) { return Scaled(twips, widget->logicalDpiY()); }

// The result is not rounded, but a round trip still shifts: 100 twips become 7 pixels at 96 dpi,
// and those give 105.
double PixelsToTwipsX(const QWidget* widget, int pixels) { return pixels * kTwipsPerInch / widget->logicalDpiX(); }
double PixelsToTwipsY(const QWidget* widget, int pixels) { return pixels * kTwipsPerInch / widget->logicalDpiY(); }

QSize TwipsSize(const QWidget* widget, double width, double height) { return {TwipsX(widget, width), TwipsY(widget, height)}; }

QRect TwipsRect(const QWidget* widget, double left, double top, double width, double height)
{
    // Position and size are rounded separately, so edges can differ by a pixel: at 96 dpi, left
    // 100 and width 100 end at 7 + 7 = 14, while 200 twips alone give 13.
    return {TwipsX(widget, left), TwipsY(widget, top), TwipsX(widget, width), TwipsY(widget, height)};
}

void PlaceTwips(QWidget* widget, double left, double top, double width, double height)
{
    QRect r = TwipsRect(widget, left, top, width, height);
    // A label grows to the right when its text needs more room, so its text and font must be set
    // before this call.
    if (qobject_cast<QLabel*>(widget)) r.setWidth(std::max(r.width(), widget->sizeHint().width()));
    widget->setGeometry(r);
}

void ShowHourglass()
{
    // Replacing the top cursor instead of pushing another keeps repeated calls from stacking.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Empties the whole stack, so calls are not counted: one call ends the hourglass for every caller
// that asked for it.
void ShowDefaultPointer()
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool IsHourglass()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

void SetHourglass(bool on)
{
    if (on)
        ShowHourglass();
    else
        ShowDefaultPointer();
}

// A control without a tag gives an empty string.
QString Tag(const QObject* control) { return control->property(kTagProperty).toString(); }

void SetTag(QObject* control, const QString& tag) { control->setProperty(kTagProperty, tag); }

// The box owns the filter, which casts the object it watches to QLineEdit and so must not be
// installed on other widgets.
void SelectAllOnEntry(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }

// The target owns the watch, so whatever `run` captures must stay valid as long as the target
// lives.
void OnEvent(QObject* target, QEvent::Type type, std::function<void()> run)
{
    target->installEventFilter(new EventWatch(target, type, std::move(run)));
}

QLabel* SetUpProductWindow(QWidget* window, double widthTwips, double heightTwips)
{
    window->setFixedSize(TwipsSize(window, widthTwips, heightTwips));
    // Without this a child widget would not paint the white set below.
    window->setAutoFillBackground(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(white);
    auto* picture = new QLabel(window);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setScaledContents(true);
    return picture;
}

QLabel* MakeFontLabel(QWidget* parent, const char* name, double points, bool bold, bool italic, Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    // With 0 points or less the label keeps its inherited font, and `bold` and `italic` are
    // ignored too.
    if (points > 0) {
        QFont font = label->font();
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        label->setFont(font);
    }
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, bool isDefault)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (isDefault) button->setDefault(true);
    return button;
}

} // namespace qf

// Small pieces every window of the program shares: twips and pixels at the screen's logical
// resolution, the one mouse pointer (default or hourglass), a control's Tag, whole-text selection
// on entry, a control's name and the buttons and labels made with it.
#pragma once
#include <QEvent>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

class QLabel;
class QPushButton;

namespace qf {

// 1440 twips to the logical inch of the screen the widget is on.
int TwipsX(const QWidget* widget, double twips);
int TwipsY(const QWidget* widget, double twips);
QSize TwipsSize(const QWidget* widget, double width, double height);
QRect TwipsRect(const QWidget* widget, double left, double top, double width, double height);
// The other way: pixels of the widget's screen in twips, not rounded.
double PixelsToTwipsX(const QWidget* widget, int pixels);
double PixelsToTwipsY(const QWidget* widget, int pixels);

// Places `widget` at a position and size in twips inside its parent. A label is never made
// narrower than its text needs, as fonts here are not the ones the sizes were drawn for.
void PlaceTwips(QWidget* widget, double left, double top, double width, double height);

// The screen's mouse pointer: one state, the hourglass or the default, however often either is set.
void ShowHourglass();
void ShowDefaultPointer();
bool IsHourglass();
void SetHourglass(bool on);

// The Tag a control carries: the result of a dialog that its caller reads after the dialog has
// hidden itself (for example "1" in btnCancel's Tag for a cancelled dialog).
QString Tag(const QObject* control);
void SetTag(QObject* control, const QString& tag);

// Whenever the box receives the focus from the keyboard, the mouse or the program, its whole
// text is selected (not when its window merely becomes active again).
void SelectAllOnEntry(QLineEdit* box);

// `run` is called whenever `target` receives an event of `type`; the event goes on to the target.
void OnEvent(QObject* target, QEvent::Type type, std::function<void()> run);

// The product's own windows (splash, About): a fixed size in twips, black on white, and the
// picture label they show, which is returned.
QLabel* SetUpProductWindow(QWidget* window, double widthTwips, double heightTwips);
// The object given its name (its objectName), so that tests and screen readers find it.
template <typename T>
T* Named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}
// A push button with its given name as objectName; `isDefault` makes Enter press it.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, bool isDefault = false);
// A word-wrapped label with its own font; 0 points keeps the window's font.
QLabel* MakeFontLabel(QWidget* parent, const char* name, double points, bool bold, bool italic, Qt::Alignment align);

} // namespace qf

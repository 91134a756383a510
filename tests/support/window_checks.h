// Checks shared by the window tests: what a screen reader calls a control, the order Tab walks
// the controls in, sizes in twips, and running code against a modal window once it is up.
#pragma once
#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace qftest {

// The label assistive technology reads for the control: the label or titled frame it is
// "labelled by" (how a combo box is named here, its own name being its value), else its name.
inline QString AccessibleLabel(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (!face) return QString();
    const auto labels = face->relations(QAccessible::Label);
    if (!labels.isEmpty() && labels.first().first) return labels.first().first->text(QAccessible::Name);
    return face->text(QAccessible::Name);
}

// The named controls that Tab reaches, in the order it reaches them, starting at `first`.
inline QStringList TabChain(QWidget* first)
{
    QStringList names;
    QWidget* w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != first);
    return names;
}

// Pixels for twips at the widget's logical resolution, as the windows convert them.
inline int PxX(const QWidget* w, double twips) { return qRound(twips * w->logicalDpiX() / 1440.0); }
inline int PxY(const QWidget* w, double twips) { return qRound(twips * w->logicalDpiY() / 1440.0); }

namespace detail {

// One look for the modal window; each later look is a new single-shot call that carries what it
// needs, so nothing keeps itself alive once the window has been found or the looks run out.
template <typename T>
void PollModal(std::function<void(T*)> act, int looksLeft)
{
    if (T* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
        act(window);
    } else if (looksLeft > 0) {
        QTimer::singleShot(10, [act = std::move(act), looksLeft] { PollModal<T>(act, looksLeft - 1); });
    } else {
        ADD_FAILURE() << "no modal window of the expected kind appeared";
        if (QWidget* other = QApplication::activeModalWidget()) other->hide(); // do not hang the run
    }
}

} // namespace detail

// Runs `act` on the modal window of type T once its exec() is running; fails the test when none
// comes up within about three seconds.
template <typename T>
void WhenModal(std::function<void(T*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] { detail::PollModal<T>(act, 300); });
}

} // namespace qftest

// The main window's keys and toolbar: every key of the window previewed before the focused
// control sees it, Enter for the default button, the tool clicks dispatched by their keys, and
// the window-wide events (client area resized, the status bar pressed) that the same filter sees.
#include "app/main/gui/frmMain.h"
#include "app/main/maindispatch.h"
#include "app/main/maintoolbar.h"
#include "core/errors.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace qf {
namespace {

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= shiftShift;
    if (modifiers & Qt::ControlModifier) shift |= shiftCtrl;
    if (modifiers & Qt::AltModifier) shift |= shiftAlt;
    return shift;
}

bool TypesCharacter(const QKeyEvent* key) { return !key->text().isEmpty() && key->text().at(0).isPrint(); }

} // namespace

bool frmMain::PartTakesTyping(const QWidget* receiver) const
{
    return std::any_of(parts_.begin(), parts_.end(),
                       [receiver](const MainWindowPart* part) { return part->TakesTyping(receiver); });
}

bool frmMain::PartJobRuns() const
{
    return std::any_of(parts_.begin(), parts_.end(), [](const MainWindowPart* part) { return part->JobRuns(); });
}

void frmMain::Form_KeyDown(int& KeyCode, int Shift)
{
    ResetIdleCount();
    KeyState s;
    s.keyCode = KeyCode;
    s.shift = Shift;
    s.printJobRuns = PartJobRuns();
    s.defaultPointer = !QApplication::overrideCursor();
    s.currentPanel = currentPanel_;
    s.shownPanel = ShownPanel();
    s.rotateAvailable = mnuViewRotate->isEnabled() && mnuViewRotate->isVisible();
    s.imageView = mnuViewImage->isEnabled();
    s.textView = mnuViewText->isEnabled();
    const KeyOutcome out = DecideKey(s);

    // A failing command is passed over: the key handler reports nothing of its own.
    if (out.hourglass) ShowHourglass();
    PassOverError([&] {
        switch (out.effect) {
        case KeyEffect::None: break;
        case KeyEffect::ShowPanel: ShowPanel(static_cast<MainPanel>(out.panel)); break;
        case KeyEffect::Command: CallHandler(out.command, out.index); break;
        case KeyEffect::FlipShowAnnoteTool: Tool(toolShowAnnote)->toggle(); break;
        }
    });
    if (out.hourglass) ShowDefaultPointer();
    if (out.consumed) KeyCode = 0;
}

void frmMain::tbrMain_ButtonClick(const QString& key)
{
    ToolState s;
    s.printJobRuns = PartJobRuns();
    s.projectOpen = !CurrentProject.gProjName.isEmpty();
    s.procAnotBtn = viewFlags_.procAnotBtn;
    s.rotateAvailable = mnuViewRotate->isEnabled() && mnuViewRotate->isVisible();
    const ToolOutcome out = DecideTool(key, s);
    if (out.resetIdle) ResetIdleCount();
    if (out.hourglass) ShowHourglass();
    if (out.effect == ToolEffect::ShowPanel)
        ShowPanel(static_cast<MainPanel>(out.panel));
    else if (out.effect == ToolEffect::Command)
        RunCommand(out.command, out.index);
    if (out.hourglass) ShowDefaultPointer();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        keyEvent_ = nullptr; // the press it ends has been handled
        return false;
    case QEvent::MouseButtonPress:
        // The status bar's panels pass a press on to the index line; the labels in them leave it
        // to their panel, so it is run once, there or on the index line itself.
        if (watched == lblInfo || std::find(picSbr.begin(), picSbr.end(), watched) != picSbr.end()) {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            RunCommand(MainCommand::lblInfoMouseDown, button == Qt::RightButton ? 2 : button == Qt::LeftButton ? 1 : 4);
            return true;
        }
        return false;
    case QEvent::Resize:
        // The client area is what the layout divides; it changes after the window's frame.
        if (watched == client_) Form_Resize();
        return false;
    case QEvent::KeyPress: break;
    default: return false;
    }

    auto* key = static_cast<QKeyEvent*>(event);
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (forwardingKey_ || !receiver || receiver->window() != this) return false;
    // A text typed into a mark on the page (its in-place editor has the focus) is the editor's:
    // the window's letter keys wait until it loses the focus.
    if (PartTakesTyping(receiver)) return false;
    // A key the focused control leaves travels up to its parents as the same event; it was
    // handled when it first came. (A new event may well reuse the address of one whose release
    // has not come yet, as a modifier's press does, so the key itself is compared too.)
    if (event == keyEvent_ && keyReceiver_ && receiver->isAncestorOf(keyReceiver_) && key->key() == keyCode_ &&
        key->modifiers() == keyModifiers_)
        return false;
    keyEvent_ = event;
    keyReceiver_ = receiver;
    keyCode_ = key->key();
    keyModifiers_ = key->modifiers();

    const int vk = VirtualKeyCode(key->key());
    int keyCode = vk;
    Form_KeyDown(keyCode, ShiftState(key->modifiers()));
    if (vk != 0 && keyCode == 0) {
        // Consumed: the control does not see the key, but the character it types still arrives
        // (a criteria box takes the "O" whose key ran the overlay command).
        if (TypesCharacter(key)) {
            QKeyEvent character(QEvent::KeyPress, Qt::Key_unknown, key->modifiers(), key->text());
            forwardingKey_ = true;
            QCoreApplication::sendEvent(receiver, &character);
            forwardingKey_ = false;
        }
        return true;
    }

    // Space in the outline opens the selected project; every other key is the outline's own.
    if (receiver == olnMain && key->key() == Qt::Key_Space && olnMain->currentRow() >= 0) {
        btnSearchProj_Click();
        return true;
    }
    // Enter presses the focused button, else the panel's default button.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::AltModifier)) {
        if (auto* button = qobject_cast<QPushButton*>(receiver)) {
            button->click();
            return true;
        }
        if (defaultButton_ && defaultButton_->isEnabled() && defaultButton_->isVisibleTo(this)) {
            defaultButton_->click();
            return true;
        }
    }
    return false;
}

} // namespace qf

// Test fixture for the main window: a fresh program folder with a central database, the session and
// settings reset, the window built on demand, its controls found by name, and recording handlers.
#pragma once
#include "app/main/gui/frmMain.h"
#include "app/main/mainmenus.h"
#include "core/gui/formsupport.h"
#include "core/session.h"
#include "core/settings.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qftest {

class MainWindowTest : public CentralDbTest {
protected:
    std::unique_ptr<qf::frmMain> form;
    // Every command a recording handler received, with its index, in order.
    std::vector<std::pair<qf::MainCommand, int>> ran;

    MainWindowTest() { qf::Settings = qf::SettingsRecord{}; }
    ~MainWindowTest() override
    {
        form.reset();
        qf::CurrentDocument = {};
        qf::ShowDefaultPointer();
    }

    void LogIn(const QString& name, qint32 id, bool admin) { qf::CurrentUser = {name, id, admin}; }

    qf::frmMain& Build()
    {
        form = std::make_unique<qf::frmMain>();
        return *form;
    }

    // Installs a recording handler for each command; `effect` runs after the recording.
    void Record(std::initializer_list<qf::MainCommand> commands, std::function<void(qf::MainCommand, int)> effect = {})
    {
        for (qf::MainCommand c : commands)
            form->SetCommandHandler(c, [this, c, effect](int index) {
                ran.emplace_back(c, index);
                if (effect) effect(c, index);
            });
    }

    // Recording handlers for every command of the document view, so that the view's own rules
    // alone decide what is enabled.
    void RecordDocumentCommands()
    {
        using C = qf::MainCommand;
        Record({C::mnuViewDocVal,   C::mnuViewPageVal,   C::mnuViewScaleHeight, C::mnuViewScaleWidth,     C::mnuViewRotateVal,
                C::RotateImage,     C::mnuViewReset,     C::mnuViewShowAnnote,  C::ToggleShowAnnotes,     C::mnuViewAddAnnote,
                C::mnuViewOverlay,  C::mnuViewFont,      C::mnuViewSearchText,  C::mnuViewShowTextAnnote, C::mnuViewPrintPage,
                C::mnuViewPrintDoc, C::mnuViewPrintZoom, C::mnuViewExportDoc,   C::mnuViewEmail,          C::mnuViewAlterIndex,
                C::mnuViewDeleteDoc});
    }

    int Count(qf::MainCommand command) const
    {
        int n = 0;
        for (const auto& r : ran) n += r.first == command;
        return n;
    }

    // A document loaded as the viewer would have it, for the document view to show.
    void LoadDocument(qint32 docType = -1)
    {
        qf::CurrentDocument.gDocID = 7;
        qf::CurrentDocument.gDocType = docType;
    }

    // The window's control of that objectName and type, as a test finds what a user sees. None
    // fails the test, which then stops: nothing can be checked on a control that is not there.
    template <class T>
    T* Ctl(const QString& name) const
    {
        if (T* found = form->findChild<T*>(name)) return found;
        ADD_FAILURE() << "the window has no " << T::staticMetaObject.className() << " named " << name.toStdString();
        throw std::runtime_error("missing control");
    }
    // An element of a control array: Ctl<QFrame>("pnlMain", 0) is "pnlMain_0".
    template <class T>
    T* Ctl(const QString& array, int index) const
    {
        return Ctl<T>(qf::ElementName(array, index));
    }

    // Runs `inside` on the modal window that `open` brings up (failing when none does), which
    // `inside` must close.
    template <class Window>
    void WithModal(const std::function<void()>& open, const std::function<void(Window&)>& inside)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* w = qobject_cast<Window*>(modal)) {
                seen = true;
                inside(*w);
            } else if (modal) {
                modal->hide();
            }
        });
        open();
        EXPECT_TRUE(seen) << "no " << Window::staticMetaObject.className() << " was shown";
    }

    // Pixels of a twips value at the window's resolution.
    int PxX(double twips) const { return qf::TwipsX(form.get(), twips); }
    int PxY(double twips) const { return qf::TwipsY(form.get(), twips); }
};

} // namespace qftest

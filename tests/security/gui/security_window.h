// Shared set-up of the security window tests: the central database with a few accounts, and a
// dialog shown and active so that its first activation has run.
#pragma once
#include "core/gui/formsupport.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include <QListWidget>
#include <QTest>

namespace qftest {

class SecurityWindowTest : public CentralDbTest {
protected:
    void TearDown() override { qf::ShowDefaultPointer(); }

    template <typename Dialog>
    static void ShowActive(Dialog& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Waits until a modal dialog that WhenModal found is active, so that its first activation has run.
    static bool WaitActive(QWidget* dialog)
    {
        dialog->activateWindow();
        return QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 2000);
    }

    // The texts of a list, in list order.
    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }

    // Selects the entries of these texts (and makes the last one current).
    static void Select(QListWidget* list, const QStringList& texts)
    {
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i)
            if (texts.contains(list->item(i)->text())) {
                list->setCurrentRow(i, QItemSelectionModel::Select);
            }
    }
};

} // namespace qftest

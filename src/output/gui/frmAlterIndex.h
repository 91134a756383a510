// The "Alter Index Values" window: the shown document's values in the entry panel, Save (Enter)
// writing the values changed and Close (Esc, the close box) writing nothing.
#pragma once
#include "core/gui/programdialog.h"
#include <functional>

class QCloseEvent;
class QPushButton;

namespace qf {

class IndexEntryPanel;

class frmAlterIndex : public ProgramDialog {
    Q_OBJECT
public:
    // `setInfoLine` shows the information line of the main window's status bar.
    frmAlterIndex(QWidget* parent, std::function<void(const QString&)> setInfoLine);

    IndexEntryPanel* panel = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    void SetupIndexes();
    void IDCheckVisibility(qint16 IDNum);
    // The changed values normalised and saved; once the row is written CurrentDocument and the
    // information line show them and the window hides, else it stays open with what was typed.
    void btnSave_Click();
    void btnClose_Click();

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(const QString&)> setInfoLine_;
};

} // namespace qf

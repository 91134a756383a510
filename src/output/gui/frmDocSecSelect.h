// The "Selected Document Security Levels" window: the open project's levels with check boxes,
// sorted by name; Save leaves btnClose's Tag empty, Close (Esc, the close box) sets it to "1".
#pragma once
#include "core/gui/programdialog.h"
#include "output/docsecurity.h"
#include <optional>
#include <vector>

class QCloseEvent;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace qf {

class frmDocSecSelect : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmDocSecSelect(QWidget* parent = nullptr);

    QGroupBox* fraDocSec = nullptr;
    QListWidget* lstDocSec = nullptr; // entry text LEVELNAME, entry data LEVELID
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    void btnSave_Click();
    void btnClose_Click();
    // The LEVELIDs of the checked entries, top to bottom.
    std::vector<qint32> CheckedLevels() const;

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;
};

// Fills the dialog's list with the levels of project `projId`.
void LoadProjectDocSecLevels(frmDocSecSelect& dialog, qint32 projId);

// The dialog as the command shows it over `owner`: the frame caption, the entries of `levels`
// checked as `checked` says, shown modally; the levels chosen, or nullopt when it was closed.
std::optional<std::vector<qint32>> ChooseDocSecLevelsIn(QWidget* owner, const std::vector<DocSecLevel>& levels,
                                                        const std::vector<bool>& checked, const QString& frameCaption);

} // namespace qf

// The attachment editor, "Attach External Document" or "Alter External Document": the entry
// panel, the file box with Browse, Save attaching a new document or altering an attached one.
#pragma once
#include "core/gui/programdialog.h"
#include "output/indexedit.h"
#include <QtGlobal>
#include <functional>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class IndexEntryPanel;

class frmAttach : public ProgramDialog {
    Q_OBJECT
public:
    // `setInfoLine` shows the information line of the main window's status bar.
    frmAttach(QWidget* parent, std::function<void(const QString&)> setInfoLine);

    // 0: a new attachment; else the INDEXID of the attached document being altered.
    qint32 DocID = 0;

    IndexEntryPanel* panel = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr; // its Tag: the new INDEXID after an attachment, else "0"

    // The boxes filled for an alteration: the values of CurrentDocument and its file, which then
    // count as shown, so that a box left alone is neither normalised nor written.
    void ShowDocument(const FieldTexts& values, const QString& file);
    void IDCheckVisibility(qint16 IDNum);
    void btnBrowse_Click();
    void btnSave_Click();
    void btnClose_Click();
    // The values as the last Save took them, normalised.
    const IndexValueEdit& SavedEdit() const { return saved_; }

protected:
    void reject() override; // Esc: Close
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(const QString&)> setInfoLine_;
    IndexValueEdit saved_{};
    bool altering_ = false;
};

} // namespace qf

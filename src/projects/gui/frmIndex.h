// The index field dialog: one field's name, type, display format and wildcard mode, read back by
// the project definition dialog from the public variables; an empty btnCancel Tag means OK.
#pragma once
#include "core/gui/programdialog.h"
#include <QStringList>
#include <array>

class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qf {

class frmIndex : public ProgramDialog {
    Q_OBJECT
public:
    // `projectNumber` and `fieldList` are the project definition dialog's: its project number
    // (saved when above 0) and the names of its field list in order.
    frmIndex(qint32 projectNumber, const QStringList& fieldList, QWidget* parent = nullptr);

    qint16 IDNum = 0; // 0: a new field
    QString IDName;
    qint16 IDType = 0;
    QString IDFormat;
    bool IDIndexed = false;
    qint16 IDWildcards = 0;

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 3> Label1{};
    QLineEdit* txtName = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbFormat = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QRadioButton*, 4> optWildCard{};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void cmbType_Click();
    void btnOK_Click();
    void btnCancel_Click();

protected:
    void Form_Activate() override;
    void reject() override; // Esc: Cancel
    void closeEvent(QCloseEvent* event) override;

private:
    qint32 projectNumber_;
    QStringList fieldList_;
};

} // namespace qf

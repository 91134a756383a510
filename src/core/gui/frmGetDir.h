// The folder picker: a list of mount points in place of drives, the folders of the current one,
// and Create Dir; the caller sets the caption and reads the folder from lblDir after OK.
#pragma once
#include "core/gui/programdialog.h"
#include <QStringList>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qf {

class FolderBrowser;

class frmGetDir : public ProgramDialog {
    Q_OBJECT
public:
    explicit frmGetDir(QWidget* parent = nullptr);

    QPushButton* btnOK;
    QPushButton* btnCancel; // Tag: "" OK pressed, "1" cancelled
    QPushButton* btnCreateDir;
    QGroupBox* Frame1;
    QLabel* lblDir;              // the current folder, ending with "/"
    QListWidget* Dir1;           // the path from the mount point down, then the folders inside
    std::vector<QLabel*> Label1; // (0) "&Drives:"
    QComboBox* Drive1;           // the mount points

    // The folder list's path; setting it shows that folder as a folder change does.
    QString Dir1Path() const;
    void SetDir1Path(const QString& folder);

public slots:
    void btnOK_Click();
    void btnCancel_Click();
    void btnCreateDir_Click();
    void Drive1_Change();
    void Dir1_Change();
    // Esc and the close box, like Cancel.
    void reject() override;

private:
    FolderBrowser* browser_; // the "Directory" frame and its controls above
};

} // namespace qf

// The "Directory" frame that the folder dialogs share: lblDir showing the chosen folder, the
// folder list Dir1, "&Drives:" and the drive list Drive1 of mount points, kept in step.
#pragma once
#include <QObject>
#include <QStringList>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace qf {

// Builds its controls in a frame of `dialog`, which the dialog places. It starts on the program
// folder's mount point, showing that mount point's root.
class FolderBrowser : public QObject {
    Q_OBJECT
public:
    explicit FolderBrowser(QWidget* dialog);

    QGroupBox* Frame1;           // "Directory"
    QLabel* lblDir;              // the current folder, ending with "/"
    QListWidget* Dir1;           // the path from the mount point down, then the folders inside
    std::vector<QLabel*> Label1; // (0) "&Drives:"
    QComboBox* Drive1;           // the mount points

    // The folder list's path; setting it shows that folder as a folder change does.
    QString Dir1Path() const { return dirPath_; }
    void SetDir1Path(const QString& folder);
    // Drive1 set to the program folder's mount point, whose root the folder list then shows.
    void SetDriveToProgramFolder();

public slots:
    void Drive1_Change();
    void Dir1_Change();

private:
    void Dir1_DblClick(QListWidgetItem* item);
    void FillDir1();

    QStringList mountPoints_;
    QString dirPath_;
};

} // namespace qf

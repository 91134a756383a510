// The export dialog: the folder to write into, the base name and output type, the pages, Create
// Dir, and OK, which runs the export while Cancel stays live to stop it.
#pragma once
#include "core/gui/programdialog.h"
#include "output/pageexport.h"
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qf {

class FolderBrowser;

class frmCMDir : public ProgramDialog, private ExportControl {
    Q_OBJECT
public:
    // `imageView` chooses the types offered; `pageCount` is asked when OK is pressed; `jpegOption`
    // is the imaging control's JPEG save option, which a JPG export may turn on.
    frmCMDir(bool imageView, ExportView& view, std::function<qint32()> pageCount, bool& jpegOption, QWidget* parent = nullptr);

    QGroupBox* Frame1; // "Directory" (the shared folder frame)
    QLabel* lblDir;    // the folder chosen, ending with "/"
    QGroupBox* Frame2; // "File Information"
    QLineEdit* txtFileName;
    QComboBox* cmbType;                  // item data: the type code
    QGroupBox* Frame3;                   // "Pages to Export"
    std::vector<QRadioButton*> optPages; // (0) "&All", (1) "&Pages", (2) "&Selection"
    std::vector<QLabel*> Label3;         // (0) "&from:", (1) "&to:"
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QPushButton* btnCreateDir;
    QPushButton* btnOK;
    QPushButton* btnCancel; // Tag "STOP": the running export is asked to stop
    bool AlreadyActive = false;

    // True while an export runs.
    bool Running() const { return running_; }

public slots:
    void btnOK_Click();
    void btnCancel_Click();
    void btnCreateDir_Click();
    void optPages_Click(int index);
    // Esc and the close box, like Cancel.
    void reject() override;

protected:
    void Form_Activate() override;

private:
    void LetEventsRun() override;
    bool StopAsked() const override;
    void SetCaption(const QString& caption) override;
    void SetBusyPointer(bool busy) override;

    FolderBrowser* browser_;
    ExportView& view_;
    std::function<qint32()> pageCount_;
    bool& jpegOption_;
    bool running_ = false;
};

} // namespace qf

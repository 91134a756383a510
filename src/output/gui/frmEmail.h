// The e-mail dialog: the pages to send and Start, which prepares them as attachments and hands
// the message to the mail system, while Cancel stays live to stop the preparation.
#pragma once
#include "core/gui/programdialog.h"
#include "output/email.h"
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qf {

class frmEmail : public ProgramDialog, private ExportControl {
    Q_OBJECT
public:
    // `pageCount` is asked when Start is pressed.
    frmEmail(bool imageView, ExportView& view, std::function<qint32()> pageCount, MailSender& sender, QWidget* parent = nullptr);

    QGroupBox* Frame1;                   // "Pages to Email"; disabled while pages are being prepared
    std::vector<QRadioButton*> optPages; // (0) "&All", (1) "&Pages", (2) "&Selection"
    std::vector<QLabel*> Label1;         // (0) "&from:", (1) "&to:"
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QPushButton* btnStart;
    QPushButton* btnClose; // Tag "STOP": the running preparation is asked to stop

public slots:
    void btnStart_Click();
    void btnClose_Click();
    void optPages_Click(int index);
    // Esc and the close box, like Cancel.
    void reject() override;

private:
    void LetEventsRun() override;
    bool StopAsked() const override;
    void SetCaption(const QString& caption) override;
    void SetBusyPointer(bool busy) override;

    bool imageView_;
    ExportView& view_;
    std::function<qint32()> pageCount_;
    MailSender& sender_;
};

} // namespace qf

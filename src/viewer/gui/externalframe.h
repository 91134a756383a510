// The external-document frame of the document window: a borderless frame that names a file of a
// kind the image view cannot show and offers the button that opens it with its own application.
#pragma once
#include <QFrame>

class QLabel;
class QPushButton;

namespace qf {

// Holds lblExtDoc (the file's full path) and btnViewExt ("View Doc."); the main window connects
// the button's click. The contents keep their places whatever the frame's size.
class ExternalFrame : public QFrame {
    Q_OBJECT
public:
    explicit ExternalFrame(QWidget* parent = nullptr);

    QLabel* lblExtDoc = nullptr;
    QPushButton* btnViewExt = nullptr;
};

} // namespace qf

// The layer's own dialog for the attributes of one mark: colours, line size, arrow, font,
// highlight and transparency. Its controls carry object names, so tests fill them by name.
#pragma once
#include "platform/annotation/marks.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace qf::annotation {

class MarkAttributesDialog : public QDialog {
    Q_OBJECT
public:
    MarkAttributesDialog(const MarkStyle& style, int tool, QWidget* parent = nullptr);

    // The attributes as the controls now show them.
    MarkStyle Style() const;
    // The colours that the colour buttons hold (the buttons open a colour dialog).
    void SetForeColor(quint32 rgb);
    void SetBackColor(quint32 rgb);

private:
    void showColours();

    MarkStyle original_;
    quint32 fore_, back_;
    QPushButton* foreColor_ = nullptr;
    QPushButton* backColor_ = nullptr;
    QSpinBox* lineSize_ = nullptr;
    QComboBox* arrowType_ = nullptr;
    QSpinBox* arrowLength_ = nullptr;
    QComboBox* fontName_ = nullptr;
    QDoubleSpinBox* fontSize_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* strikeThrough_ = nullptr;
    QCheckBox* highlight_ = nullptr;
    QCheckBox* transparent_ = nullptr;
};

} // namespace qf::annotation

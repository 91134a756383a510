// The mark attributes dialog: a form of the mark's attributes, the colours chosen with the
// colour dialog, OK and Cancel.
#include "platform/annotation/gui/markattributesdialog.h"
#include "platform/annotation/gui/markpainter.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qf::annotation {

namespace {

// Builds the form for one mark's attributes and turns what the controls show back into a
// MarkStyle. The constructor fills the controls from the style it is given and greys out those
// that don't apply to the tool. The two colours live in members rather than controls, and
// showColours repaints their buttons after each change. Nothing is written back to the caller: it
// runs the dialog and, once accepted, takes the result from Style(). The helpers here name a
// widget as they create it and hand back its own type, so creation and naming fit in one
// expression.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QCheckBox* Check(const QString& caption, bool on, const char* name)
{
    auto* box = Named(new QCheckBox(caption), name);
    box->setChecked(on);
    return box;
}

} // namespace

// Widgets are created without a parent; they become children of the dialog when the finished form
// joins the dialog's layout near the end. The untouched style is kept in original_, since Style()
// starts from it.
MarkAttributesDialog::MarkAttributesDialog(const MarkStyle& style, int tool, QWidget* parent)
    : QDialog(parent),
      original_(style),
      fore_(style.foreColor),
      back_(style.backColor)
{
    setObjectName(QStringLiteral("MarkAttributesDialog"));
    setWindowTitle(tr("Mark Attributes"));
    setModal(true);
    auto* form = new QFormLayout;

    foreColor_ = Named(new QPushButton, "ForeColor");
    backColor_ = Named(new QPushButton, "BackColor");
    connect(foreColor_, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(ColorOf(fore_), this, tr("Fore Colour"));
        // Cancelling the colour dialog yields an invalid colour, and then the old one stays.
        if (c.isValid()) SetForeColor(RgbOf(c));
    });
    connect(backColor_, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(ColorOf(back_), this, tr("Back Colour"));
        if (c.isValid()) SetBackColor(RgbOf(c));
    });
    form->addRow(tr("&Fore colour:"), foreColor_);
    form->addRow(tr("&Back colour:"), backColor_);

    lineSize_ = Named(new QSpinBox, "LineSize");
    lineSize_->setRange(1, 999);
    // The range starts at 1, so a stored size of 0 shows as 1, and Style() returns 1 even if the
    // user touches nothing.
    lineSize_->setValue(std::max(style.lineSize, 1));
    form->addRow(tr("&Line size:"), lineSize_);

    arrowType_ = Named(new QComboBox, "ArrowType");
    // The order of the items is the meaning of arrowType: Style() stores the index and PaintMark
    // draws by it, so 0 is filled, 1 open, 2 none and 3 both ends. Adding or moving an item means
    // changing the painter and the clamp below too.
    arrowType_->addItems({tr("Filled head"), tr("Open head"), tr("No head"), tr("Heads at both ends")});
    arrowType_->setCurrentIndex(std::clamp(style.arrowType, 0, 3));
    arrowLength_ = Named(new QSpinBox, "ArrowLength");
    arrowLength_->setRange(1, 9999);
    arrowLength_->setValue(std::max(style.arrowLength, 1));
    form->addRow(tr("&Arrow:"), arrowType_);
    form->addRow(tr("Arrow &length:"), arrowLength_);
    // Disabled controls still hold the mark's values, so Style() carries them through for tools
    // that don't use them.
    arrowType_->setEnabled(tool == tool::ArrowLine);
    arrowLength_->setEnabled(tool == tool::ArrowLine);

    // An editable list: a font this workstation lacks keeps its name.
    fontName_ = Named(new QComboBox, "FontName");
    fontName_->setEditable(true);
    fontName_->addItems(QFontDatabase::families());
    fontName_->setCurrentText(style.font.name);
    fontSize_ = Named(new QDoubleSpinBox, "FontSize");
    fontSize_->setRange(1, 999);
    fontSize_->setDecimals(2);
    fontSize_->setValue(style.font.size);
    form->addRow(tr("F&ont:"), fontName_);
    form->addRow(tr("Font &size:"), fontSize_);
    bold_ = Check(tr("Bold"), style.font.bold, "FontBold");
    italic_ = Check(tr("Italic"), style.font.italic, "FontItalic");
    underline_ = Check(tr("Underline"), style.font.underline, "FontUnderline");
    strikeThrough_ = Check(tr("Strike-through"), style.font.strikeThrough, "FontStrikeThrough");
    highlight_ = Check(tr("&Highlight"), style.highlight, "Highlight");
    transparent_ = Check(tr("&Transparent"), style.transparent, "Transparent");
    // Each box takes a whole row, as its caption is part of it.
    for (QCheckBox* box : {bold_, italic_, underline_, strikeThrough_, highlight_, transparent_}) form->addRow(box);
    const bool text = HoldsText(tool);
    for (QWidget* w : std::initializer_list<QWidget*>{fontName_, fontSize_, bold_, italic_, underline_, strikeThrough_})
        w->setEnabled(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Needs both colour buttons to exist, so it comes after they are made.
    showColours();
}

void MarkAttributesDialog::SetForeColor(quint32 rgb)
{
    fore_ = rgb;
    showColours();
}

void MarkAttributesDialog::SetBackColor(quint32 rgb)
{
    back_ = rgb;
    showColours();
}

// Shows each colour as the button's text, accessible name and background. A value of 255 has only
// its red byte set, so the button reads #ff0000.
void MarkAttributesDialog::showColours()
{
    for (auto [button, rgb] : {std::pair{foreColor_, fore_}, std::pair{backColor_, back_}}) {
        const QColor c = ColorOf(rgb);
        button->setText(c.name());
        button->setAccessibleName(c.name());
        button->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
    }
}

// Starts from the original style so that attributes without a control, such as the font weight,
// survive the edit. It can be called at any time, as it only reads the controls and the two colour
// members.
MarkStyle MarkAttributesDialog::Style() const
{
    MarkStyle s = original_;
    s.foreColor = fore_;
    s.backColor = back_;
    s.lineSize = lineSize_->value();
    s.arrowType = arrowType_->currentIndex();
    s.arrowLength = arrowLength_->value();
    s.font.name = fontName_->currentText().trimmed();
    s.font.size = fontSize_->value();
    s.font.bold = bold_->isChecked();
    // The weight follows a change of bold; an untouched one keeps its own value.
    if (s.font.bold != original_.font.bold) s.font.weight = s.font.bold ? 700 : 400;
    s.font.italic = italic_->isChecked();
    s.font.underline = underline_->isChecked();
    s.font.strikeThrough = strikeThrough_->isChecked();
    s.highlight = highlight_->isChecked();
    s.transparent = transparent_->isChecked();
    return s;
}

} // namespace qf::annotation

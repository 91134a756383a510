// The main window's panel controls: named objects and command buttons of the designed size whose
// captions shrink, down to a readable least, until they fit.
#include "core/gui/panelcontrols.h"
#include "core/gui/formsupport.h"
#include <QFontMetrics>
#include <QPushButton>

namespace qf {
namespace {

constexpr double kButtonWidth = 1215, kButtonHeight = 375;
constexpr double kSmallestPoints = 6.5;

} // namespace

QPushButton* MakePanelButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->resize(TwipsSize(parent, kButtonWidth, kButtonHeight));
    QString shown = caption;
    shown.remove(QLatin1Char('&'));
    QFont font = button->font();
    const int room = button->width() - 8;
    while (font.pointSizeF() > kSmallestPoints && QFontMetrics(font).horizontalAdvance(shown) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != button->font()) button->setFont(font);
    return button;
}

} // namespace qf

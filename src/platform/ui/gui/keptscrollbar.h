// A scroll bar that keeps the picture the style painted of it and draws that again while nothing
// it shows has changed, as when one page after another of the same size comes into the view.
#pragma once
#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace qf::ui {

class KeptScrollBar : public QScrollBar {
public:
    explicit KeptScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the picture may be kept: not while the pointer is over the bar or a button is down,
    // where the style shows what is hovered or pressed.
    bool Keepable() const;
    // Whether the kept picture shows the bar as it stands now.
    bool KeptShows(const QStyleOptionSlider& now) const;

    QImage kept_;
    QStyleOptionSlider keptOption_;
    qint64 keptPalette_ = 0;
    const QStyle* keptStyle_ = nullptr;
};

} // namespace qf::ui

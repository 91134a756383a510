// The text view of the document window: the locked multi-line box in which COLD report pages and
// the full text of image pages are shown, in one fixed-pitch font for every document.
#pragma once
#include "viewer/findtext.h"
#include <QFont>
#include <QPlainTextEdit>

namespace qf {

// Read-only (the text can be selected and copied, never typed over), without line wrapping so
// that a report's columns stay in place. Find text reads and selects in it.
class TextView : public QPlainTextEdit, public SearchableText {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    // The page font: name, size in points, bold and italic, never struck through or underlined.
    // A name the system lacks falls back to a fixed-pitch font.
    void SetPageFont(const QString& name, int pointSize, bool bold, bool italic);

    QString Text() const override;
    int SearchStart() const override;
    // The range selected and scrolled into view.
    void Select(int start, int length) override;
};

} // namespace qf

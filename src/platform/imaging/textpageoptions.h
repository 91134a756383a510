// How a text page is drawn as an image: the options of the image view's text import, kept free
// of widgets so that the procedures that fill them in need no window.
#pragma once
#include <QString>

namespace qf::imaging {

// How a text page is drawn. The page size is in thousandths of an inch; 0 sizes that side to
// the text. Fonts are in points at the page's resolution.
struct TextPageOptions {
    int xDpi = 200;
    int yDpi = 200;
    double pageWidthMils = 0;
    double pageHeightMils = 0;
    QString fontName = QStringLiteral("Courier New");
    int fontSize = 10;
    bool bold = true;
    bool italic = false;
};

} // namespace qf::imaging

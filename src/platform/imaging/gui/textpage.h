// Text pages as images for the forms overlay: a text file drawn as a bitonal page, the page carried
// through memory as a bitonal TIFF, and a page laid onto another with the dark pixels of both kept.
#pragma once
#include "platform/imaging/textpageoptions.h"
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

namespace qf::imaging {

// The text (lines separated by CR LF or LF; a TAB advances to the next multiple of 8 columns)
// drawn black on white from the top-left corner in a fixed-pitch font, as a one-bit image with
// the resolution set. Text beyond a fixed page size is cut off.
QImage RenderTextPage(const QString& text, const TextPageOptions& options);

// The image as a one-bit TIFF; empty when it cannot be encoded or would exceed maxBytes.
QByteArray EncodeBitonalTiff(const QImage& image, qsizetype maxBytes);

// `base` with `overlay` laid on it, top-left at `at` (base pixels): each pixel keeps the darker
// of the two, so the base's marks stay and the overlay's black shows; parts outside are cut off.
QImage MergeDarker(const QImage& base, const QImage& overlay, QPoint at);

} // namespace qf::imaging

// Page files of the raster types that neither libtiff nor Qt reads (CALS, DCX, PCX, Sun raster,
// JBIG, Utah RLE, WMF and more), read through GraphicsMagick; its headers stay inside this layer.
#pragma once
#include "platform/imaging/pageraster.h"
#include <QByteArray>
#include <QString>
#include <memory>

namespace qf::imaging {

// One file that GraphicsMagick reads, held in memory. Every failure throws QfError(InvalidPicture).
class MagickFile {
public:
    // The file at `hostPath`, whose first bytes are `header`, when its content (or, for the types
    // that carry no signature, its extension) is one of the raster types let through; else null.
    // Types that would be handed to other programs or run drawing commands are never let through.
    static std::unique_ptr<MagickFile> Open(const QString& hostPath, const QByteArray& header);

    // GraphicsMagick's name for the file's type ("PCX", "SUN", "CALS", ...).
    QString format() const { return format_; }
    int pageCount() const { return pageCount_; }
    // Page `page`, from 1 to pageCount(); a page of black and white only comes out bitonal.
    PageRaster readPage(int page) const;

private:
    MagickFile(QString format, QByteArray bytes);
    QString format_;
    QByteArray bytes_;
    int pageCount_ = 0;
};

} // namespace qf::imaging

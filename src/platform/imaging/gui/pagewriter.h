// Writing the page the image view holds into a file by the program's save codes: bitonal G4 and
// colour LZW TIFF (a page added to an existing file), BMP, JPEG, CALS, DCX and PCX.
#pragma once
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace qf::imaging {

// The save codes the output passes.
namespace savecode {
constexpr qint32 TiffG4 = 262184; // one-bit CCITT group 4 TIFF
constexpr qint32 TiffLzw = 40;    // LZW TIFF, grey or colour
constexpr qint32 Bmp = 2;
constexpr qint32 Cals = 4; // CALS type 1 (group 4)
constexpr qint32 Dcx = 8;
constexpr qint32 Jpeg = 21;
constexpr qint32 Pcx = 31;
} // namespace savecode

// The page's bit depth as the output tells pages apart: 1 bitonal, 8 grey, 24 colour.
int PageBitDepth(const QImage& page);

struct SaveOptions {
    // The JPEG save option: the page is made 8-bit grey or 24-bit colour before it is encoded.
    bool jpegConvert = false;
};

// Writes `page` to `path` (the archive's path form) in the format of `saveCode`. The two TIFF
// codes add the page after the pages an existing file holds; the others replace the file. The
// bit depth written is the page's own (a bitonal page stays bitonal), except for TiffG4 and CALS,
// which write one bit, and JPEG, which has no one-bit form. Failures throw QfError: the path
// layer's errors, InvalidPropertyValue (380) for an unknown code, DeviceIO (57) when writing fails.
void SavePage(const QImage& page, const QString& path, qint32 saveCode, const SaveOptions& options = {});

} // namespace qf::imaging

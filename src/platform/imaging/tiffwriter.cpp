// The Group 4 writer: libtiff works on a growing byte array through its client procedures, one
// strip of rows, black as a set bit (white is zero), libtiff's messages kept from the terminal.
#include "platform/imaging/tiffwriter.h"
#include <algorithm>
#include <cstring>
#include <tiffio.h>
#include <vector>

namespace qf::imaging {
namespace {

// The position may stand past the end of the bytes: Read then yields nothing and Write fills the
// gap.
struct MemoryFile {
    QByteArray bytes;
    toff_t at = 0;
};

// The handle is the address given to TIFFClientOpenExt, so the MemoryFile must outlive the TIFF
// handle.
MemoryFile& Of(thandle_t h) { return *static_cast<MemoryFile*>(h); }

tmsize_t Read(thandle_t h, void* into, tmsize_t size)
{
    MemoryFile& f = Of(h);
    // With 100 bytes and the position at 90, a request for 20 gives 10; at 120 the difference is
    // -20, which the clamp turns into 0.
    const tmsize_t n = std::clamp<tmsize_t>(tmsize_t(f.bytes.size()) - tmsize_t(f.at), 0, size);
    if (n > 0) std::memcpy(into, f.bytes.constData() + f.at, size_t(n));
    f.at += toff_t(n);
    return n;
}

tmsize_t Write(thandle_t h, void* from, tmsize_t size)
{
    MemoryFile& f = Of(h);
    const qsizetype end = qsizetype(f.at) + qsizetype(size);
    // Grows only, with zeros in any gap, so going back to overwrite earlier bytes keeps what
    // follows them.
    if (end > f.bytes.size()) f.bytes.resize(end, '\0');
    std::memcpy(f.bytes.data() + f.at, from, size_t(size));
    f.at = toff_t(end);
    return size;
}

toff_t Seek(thandle_t h, toff_t offset, int whence)
{
    MemoryFile& f = Of(h);
    // toff_t is unsigned, so a negative offset arrives wrapped round and the addition wraps it
    // back: from 10, an offset of -4 ends at 6.
    const toff_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? toff_t(f.bytes.size()) : 0;
    f.at = base + offset;
    return f.at;
}

// Nothing to release here: the bytes belong to the caller's MemoryFile and are still needed after
// the close.
int Close(thandle_t) { return 0; }
toff_t Size(thandle_t h) { return toff_t(Of(h).bytes.size()); }
// Returning 0 reports that no mapping is available, which leaves libtiff to use Read.
int Map(thandle_t, void**, toff_t*) { return 0; }
void Unmap(thandle_t, void*, toff_t) {}
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Bit i moves to bit 7 - i, so 0x01 becomes 0x80 and 0x03 becomes 0xC0.
uchar Reversed(uchar b)
{
    uchar r = 0;
    for (int i = 0; i < 8; ++i) r = uchar(r | (((b >> i) & 1) << (7 - i)));
    return r;
}

} // namespace

QByteArray EncodeGroup4Tiff(const BitonalRows& page, double xDpi, double yDpi)
{
    if (!page.bits || page.width <= 0 || page.height <= 0) return {};
    MemoryFile file;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tif = TIFFClientOpenExt("memory", "w", &file, Read, Write, Seek, Close, Size, Map, Unmap, options);
    TIFFOpenOptionsFree(options);
    if (!tif) return {};
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(page.width)) &&
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(page.height)) && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(1)) &&
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1)) &&
        TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_CCITTFAX4)) &&
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISWHITE)) &&
        TIFFSetField(tif, TIFFTAG_FILLORDER, uint16_t(FILLORDER_MSB2LSB)) &&
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) &&
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(page.height));
    if (ok && xDpi > 0 && yDpi > 0)
        ok = TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(xDpi)) && TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(yDpi)) &&
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
    // Rows as the file holds them: black a set bit, the padding bits past the width white.
    const qsizetype rowBytes = (page.width + 7) / 8;
    // Keeps the pixels of the last byte: width 10 shifts by 6 and gives 0xC0, two pixels; for
    // width 16 the outer % 8 makes the shift 0 and the mask 0xFF.
    const uchar tail = uchar(0xFF << ((8 - page.width % 8) % 8));
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    for (int y = 0; ok && y < page.height; ++y) {
        const uchar* from = page.bits + qsizetype(y) * page.bytesPerLine;
        for (qsizetype b = 0; b < rowBytes; ++b) {
            const uchar byte = page.lsbFirst ? Reversed(from[b]) : from[b];
            row[size_t(b)] = page.blackIsOne ? byte : uchar(~byte);
        }
        // Must follow the inversion, which can turn padding bits into set ones, that is, black.
        row[size_t(rowBytes - 1)] &= tail;
        ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
    }
    ok = ok && TIFFWriteDirectory(tif);
    // Closed on failure too, and before the bytes are taken, since closing can still write through
    // the procedures.
    TIFFClose(tif);
    return ok ? file.bytes : QByteArray();
}

} // namespace qf::imaging

// Text pages as images for the forms overlay: drawing a text as a bitonal page, carrying it as a
// one-bit TIFF, and laying it onto the form with the darker pixel of each pair kept.
#include "platform/imaging/gui/textpage.h"
#include "platform/files/fileio.h"
#include "platform/imaging/tiffwriter.h"
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qf::imaging {

namespace {

constexpr int kTabWidth = 8;
constexpr double kMetresPerInch = 0.0254;

QString ExpandTabs(const QString& line)
{
    QString out;
    for (QChar c : line) {
        if (c == u'\t')
            out.append(QString(kTabWidth - out.size() % kTabWidth, u' '));
        else
            out.append(c);
    }
    return out;
}

QFont PageFont(const TextPageOptions& o)
{
    QFont font(o.fontName);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(o.bold);
    font.setItalic(o.italic);
    // Points at the page's resolution; a page whose two resolutions differ gets its letters
    // widened or narrowed so that columns land where the report put them.
    font.setPixelSize(std::max(1, int(std::lround(o.fontSize * o.yDpi / 72.0))));
    if (o.yDpi > 0 && o.xDpi != o.yDpi) font.setStretch(std::clamp(int(std::lround(100.0 * o.xDpi / o.yDpi)), 1, 4000));
    // Bitonal output: smoothing would only turn into ragged edges at the threshold.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int SideInPixels(double mils, int dpi, double textExtent)
{
    if (mils > 0) return std::max(1, int(std::lround(mils / 1000.0 * dpi)));
    return std::max(1, int(std::ceil(textExtent)));
}

} // namespace

QImage RenderTextPage(const QString& text, const TextPageOptions& options)
{
    QStringList lines = SplitLines(text);
    for (QString& line : lines) line = ExpandTabs(line);
    const QFont font = PageFont(options);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = SideInPixels(options.pageWidthMils, options.xDpi, widest);
    const int height = SideInPixels(options.pageHeightMils, options.yDpi, metrics.lineSpacing() * lines.size());

    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setFont(font);
        painter.setPen(Qt::black);
        double baseline = metrics.ascent();
        for (const QString& line : lines) {
            if (baseline - metrics.ascent() >= height) break;
            painter.drawText(QPointF(0, baseline), line);
            baseline += metrics.lineSpacing();
        }
    }
    QImage mono = page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    mono.setDotsPerMeterX(int(std::lround(options.xDpi / kMetresPerInch)));
    mono.setDotsPerMeterY(int(std::lround(options.yDpi / kMetresPerInch)));
    return mono;
}

QByteArray EncodeBitonalTiff(const QImage& image, qsizetype maxBytes)
{
    if (image.isNull()) return {};
    // Group 4 compressed: an uncompressed one-bit form page of 1700 x 2800 pixels is larger than the
    // block it travels in.
    const QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    BitonalRows page;
    page.bits = mono.constBits();
    page.bytesPerLine = mono.bytesPerLine();
    page.width = mono.width();
    page.height = mono.height();
    page.blackIsOne = mono.colorCount() == 2 && qGray(mono.color(1)) < qGray(mono.color(0));
    const QByteArray bytes = EncodeGroup4Tiff(page, mono.dotsPerMeterX() * kMetresPerInch, mono.dotsPerMeterY() * kMetresPerInch);
    if (bytes.size() > maxBytes) return {};
    return bytes;
}

QImage MergeDarker(const QImage& base, const QImage& overlay, QPoint at)
{
    QImage merged = base.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&merged);
        painter.setCompositionMode(QPainter::CompositionMode_Darken);
        painter.drawImage(at, overlay.convertToFormat(QImage::Format_RGB32));
    }
    // Two bitonal pages give a bitonal page; keep it so, as the form was.
    if (base.depth() == 1 && overlay.depth() == 1)
        merged = merged.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    merged.setDotsPerMeterX(base.dotsPerMeterX());
    merged.setDotsPerMeterY(base.dotsPerMeterY());
    return merged;
}

} // namespace qf::imaging

// Cutting one page out of a COLD report: the file read block by block, so that no more than one
// block and the text since the last form feed are held, and reading stops at the page's end.
#include "viewer/coldpage.h"
#include "core/errors.h"
#include "platform/error.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/ui/prompts.h"
#include <QFile>
#include <algorithm>
#include <optional>

namespace qf {
namespace {

const QChar kFormFeed(12);
constexpr qsizetype kAfterFormFeed = 2; // the CR LF the COLD product writes after each form feed

void OpenReport(QFile& file, const QString& path)
{
    const QString host = HostPathOf(path);
    if (!FileExists(path)) throw QfError(fileerr::FileNotFound, QStringLiteral("File not found"));
    file.setFileName(host);
    if (!file.open(QIODevice::ReadOnly)) throw QfError(fileerr::PathFileAccess, QStringLiteral("Path/File access error"));
}

QString ReadBlock(QFile& file, qint64 offset, qint64 size)
{
    QByteArray bytes;
    if (!file.seek(offset) || (bytes = file.read(size)).size() != size)
        throw QfError(fileerr::DeviceIO, QStringLiteral("Device I/O error"));
    return FromCp1252(bytes);
}

// The text between form feeds, fed block by block.
class PageCutter {
public:
    explicit PageCutter(qint32 page)
        : page_(page)
    {}

    // True once the page's closing form feed has come.
    bool feed(QString block)
    {
        const qsizetype dropped = std::min(owed_, block.size());
        block.remove(0, dropped);
        owed_ -= dropped;
        buffer_ += block;
        for (qsizetype at = buffer_.indexOf(kFormFeed); at >= 0; at = buffer_.indexOf(kFormFeed)) {
            if (++count_ == page_) {
                text_ = buffer_.left(at);
                return true;
            }
            const qsizetype next = at + 1 + kAfterFormFeed;
            owed_ = std::max<qsizetype>(0, next - buffer_.size());
            buffer_.remove(0, std::min(next, buffer_.size()));
        }
        return false;
    }

    const std::optional<QString>& text() const { return text_; }

private:
    qint32 page_;
    qint32 count_ = 0;
    qsizetype owed_ = 0; // characters after a form feed still to come with the next block
    QString buffer_;
    std::optional<QString> text_;
};

} // namespace

bool ExtractColdPage(const QString& outputFile, const QString& textFile, qint32 page)
{
    const QString procedure = QStringLiteral("ExtractColdPage");
    QFile file;
    qint64 toRead = 0;
    if (RunStep(procedure, [&] {
            OpenReport(file, textFile);
            toRead = file.size() - 1;
        }) == StepResult::Aborted)
        return false;

    PageCutter cutter(page);
    // No page below 1 can be found, so nothing need be read for one.
    for (qint64 offset = 0; page >= 1 && offset < toRead;) {
        const qint64 size = std::min(kColdBlockSize, toRead - offset);
        QString block;
        if (RunStep(procedure, [&] { block = ReadBlock(file, offset, size); }) == StepResult::Aborted) return false;
        offset += size;
        if (cutter.feed(std::move(block))) break;
    }
    file.close();

    const std::optional<QString>& text = cutter.text();
    if (!text || text->isEmpty()) {
        ui::MsgBox(QStringLiteral("Unable to locate page ") + QString::number(page) + QStringLiteral(" in file ") + textFile +
                       QLatin1Char('.'),
                   ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    return RunStep(procedure, [&] { WriteFileBytes(outputFile, ToCp1252(*text + QStringLiteral("\r\n"))); }) !=
        StepResult::Aborted;
}

} // namespace qf

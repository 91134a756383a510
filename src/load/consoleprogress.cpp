// Console progress: operations as lines, statuses thinned out so that a load of many thousand
// documents writes a hundred lines of them, not one per ten documents.
#include "load/consoleprogress.h"

namespace qf {
namespace {

// The status without its digits: "Document 10 of 500" and "Document 20 of 500" are one kind.
QString Shape(const QString& text)
{
    QString shape;
    for (QChar c : text)
        if (!c.isDigit()) shape += c;
    return shape;
}

} // namespace

void ConsoleProgress::Line(const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out_);
}

void ConsoleProgress::SetOperation(const QString& text)
{
    if (text.isEmpty()) return;
    Line(text);
    lastShape_.clear();
    lastPercent_ = -1;
}

void ConsoleProgress::SetStatus(const QString& text)
{
    if (text.isEmpty()) return;
    const QString shape = Shape(text);
    const double span = maximum_ - minimum_;
    const int percent = span > 0 ? int((value_ - minimum_) * 100 / span) : -1;
    if (shape == lastShape_ && percent == lastPercent_) return;
    Line(QStringLiteral("  ") + text);
    lastShape_ = shape;
    lastPercent_ = percent;
}

void ConsoleProgress::SetProgressRange(double minimum, double maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void ConsoleProgress::SetProgressValue(double value) { value_ = value; }

} // namespace qf

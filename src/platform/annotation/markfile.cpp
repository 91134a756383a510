// Writing and reading the marks file: one "key value" line per item, every item of every mark
// required, anything else refused as damaged with the file's name and the line at fault.
#include "platform/annotation/markfile.h"
#include "platform/error.h"
#include "platform/files/fileio.h"
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>

namespace qf::annotation {

namespace {

// Turns a list of marks into text and back. Writing goes through MarksToBytes, which builds the
// lines and joins them; reading goes through a Reader, whose constructor decodes and splits the
// bytes and whose read() consumes the lines strictly forward through next(). The two sides must
// agree: the item names spelled out in MarksToBytes are those of ItemKeys(), with "rect" and
// "points" standing for the geometry, and the escapes Quoted writes are those that Reader::quoted
// undoes. A bad value ends the read with an exception from damaged(), so a caller gets the
// complete list or none.
QString Quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // Other control characters become two hexadecimal digits: character 7 is written as
            // \x07. Line ends are escaped above, which keeps a text on one line, as the line-based
            // reader needs.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// The shortest digits that read back as the same double, so finite coordinates do not drift over
// repeated saves; 0.1 is written as 0.1.
QString Number(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }
QString Flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// The items of a mark after its "mark" line, in the order written.
const QStringList& ItemKeys()
{
    // readMark uses the list twice, to refuse unknown names and to find missing items. A new item
    // therefore has to be added here, in MarksToBytes and in readMark together.
    static const QStringList keys = {
        QStringLiteral("page"),       QStringLiteral("geometry"),      QStringLiteral("forecolor"),
        QStringLiteral("backcolor"),  QStringLiteral("highlight"),     QStringLiteral("transparent"),
        QStringLiteral("linesize"),   QStringLiteral("arrowtype"),     QStringLiteral("arrowlength"),
        QStringLiteral("fontname"),   QStringLiteral("fontsize"),      QStringLiteral("fontbold"),
        QStringLiteral("fontitalic"), QStringLiteral("fontunderline"), QStringLiteral("fontstrikethrough"),
        QStringLiteral("fontweight"), QStringLiteral("text"),
    };
    return keys;
}

// Holds the lines and a cursor that only moves forward, so an instance is good for one read().
class Reader {
public:
    Reader(const QByteArray& bytes, const QString& fileName)
        : fileName_(fileName)
    {
        // Stateless makes a character cut off at the end of the bytes an error at once, instead of
        // being kept for a later call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode() does its work when its result is converted, so it has to become a QString
        // before hasError() is asked.
        const QString text = utf8.decode(bytes);
        if (utf8.hasError()) damaged(0, QStringLiteral("it is not UTF-8 text"));
        lines_ = text.split(QLatin1Char('\n'));
        // Splitting "a\nb\n" gives a, b and an empty string. Just one empty string is dropped, so
        // a further blank line is still seen and refused. Empty input leaves no lines, and the
        // header check then reports that the file ends too early.
        if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast(); // the final line's end
        for (QString& line : lines_)
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }

    QList<Mark> read()
    {
        readHeader();
        QList<Mark> marks;
        while (true) {
            const auto [key, value] = next(QStringLiteral("a mark or the closing count"));
            if (key == QLatin1String("mark")) {
                marks.append(readMark(value));
                continue;
            }
            if (key != QLatin1String("marks")) damaged(at_, QStringLiteral("\"%1\" where a mark was expected").arg(key));
            if (wholeNumber(value) != marks.size())
                damaged(at_, QStringLiteral("it counts %1 marks but holds %2").arg(value).arg(marks.size()));
            if (at_ != lines_.size()) damaged(at_ + 1, QStringLiteral("lines follow the closing count"));
            return marks;
        }
    }

private:
    [[noreturn]] void damaged(qsizetype line, const QString& why) const
    {
        const QString where = line > 0 ? QStringLiteral(" (line %1: %2)").arg(line).arg(why) : QStringLiteral(" (%1)").arg(why);
        // Both strings go in with one arg call, so a "%2" inside the file name is not taken for a
        // placeholder.
        throw QfError(BadMarksFile, QStringLiteral("The marks file %1 is damaged and cannot be read%2.").arg(fileName_, where));
    }

    // Splits at the first space only, so a value keeps its own spaces: fontname "Times New Roman"
    // gives the key fontname and the whole quoted name.
    std::pair<QString, QString> next(const QString& expected)
    {
        if (at_ >= lines_.size()) damaged(0, QStringLiteral("it ends before %1").arg(expected));
        const QString& line = lines_[at_++];
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        // A line without a space, such as "end", is all key. One that begins with a space is also
        // returned whole, as a key that no caller knows.
        if (space <= 0) return {line, QString()};
        return {line.left(space), line.mid(space + 1)};
    }

    void readHeader()
    {
        const auto [name, version] = next(QStringLiteral("the format line"));
        if (name != QLatin1String(MarksFormatName)) damaged(1, QStringLiteral("it is not a marks file"));
        const int v = wholeNumber(version);
        // Tested apart from damage, so that version 2 gets a message of its own. Version 0 or less
        // falls to the check below, and a missing version has already failed in wholeNumber.
        if (v > MarksFormatVersion)
            throw QfError(BadMarksFile,
                          QStringLiteral("The marks file %1 was written in marks format %2 by a later version of the "
                                         "program; this version reads format %3 and earlier.")
                              .arg(fileName_)
                              .arg(v)
                              .arg(MarksFormatVersion));
        if (v < 1) damaged(1, QStringLiteral("version %1 is no format version").arg(version));
    }

    // Collects the lines up to "end" by name and converts them afterwards, so the items may come
    // in any order and completeness is checked before a value is used. The tool is read first
    // because it decides which kind of geometry is valid.
    Mark readMark(const QString& toolText)
    {
        Mark mark;
        current_ = 0;
        mark.tool = wholeNumber(toolText);
        if (!DrawsMarks(mark.tool)) damaged(at_, QStringLiteral("%1 is no tool that draws marks").arg(toolText));
        QHash<QString, QString> items;
        while (true) {
            auto [key, value] = next(QStringLiteral("the end of a mark"));
            if (key == QLatin1String("end")) break;
            // The geometry is named by its kind, which must suit the tool.
            if (key == QLatin1String("rect") || key == QLatin1String("points")) {
                // True when the two disagree either way: "points" for a rectangle tool, or "rect"
                // for a freehand or line tool.
                if ((key == QLatin1String("points")) != KeepsPoints(mark.tool))
                    damaged(at_, QStringLiteral("a tool %1 mark has no %2").arg(mark.tool).arg(key));
                // Both names share one key from here on, so a second geometry line is caught as a
                // duplicate.
                key = QStringLiteral("geometry");
            }
            if (!ItemKeys().contains(key)) damaged(at_, QStringLiteral("\"%1\" is not an item of a mark").arg(key));
            if (items.contains(key)) damaged(at_, QStringLiteral("\"%1\" is given twice").arg(key));
            items.insert(key, value);
            // Entries of the previous mark are overwritten. None can be stale when used, since a
            // mark is converted only after all its items were found.
            lineOf_.insert(key, at_);
        }
        for (const QString& key : ItemKeys())
            if (!items.contains(key)) damaged(at_, QStringLiteral("the mark lacks \"%1\"").arg(key));
        // Makes the item's line the current one, so that a failed conversion names that line and
        // not the "end" line where the cursor stands. Call it directly before converting the
        // value.
        auto item = [&](const char* key) {
            current_ = lineOf_.value(QLatin1String(key));
            return items.value(QLatin1String(key));
        };
        mark.page = wholeNumber(item("page"));
        const QList<double> geometry = numbers(item("geometry"));
        if (KeepsPoints(mark.tool)) {
            // Two points are four numbers, so 2 or 5 numbers are refused and a mark from a file
            // has at least one segment.
            if (geometry.size() < 4 || geometry.size() % 2 != 0)
                damaged(current(), QStringLiteral("points come in pairs, two or more"));
            for (qsizetype i = 0; i < geometry.size(); i += 2) mark.points.append(QPointF(geometry[i], geometry[i + 1]));
        } else {
            // Negative sizes are refused, not normalised; MarksToBytes normalises before it
            // writes.
            if (geometry.size() != 4 || geometry[2] < 0 || geometry[3] < 0)
                damaged(current(), QStringLiteral("a rectangle is left, top, width and height"));
            mark.rect = QRectF(geometry[0], geometry[1], geometry[2], geometry[3]);
        }
        MarkStyle& s = mark.style;
        s.foreColor = colour(item("forecolor"));
        s.backColor = colour(item("backcolor"));
        s.highlight = flag(item("highlight"));
        s.transparent = flag(item("transparent"));
        s.lineSize = wholeNumber(item("linesize"));
        s.arrowType = wholeNumber(item("arrowtype"));
        s.arrowLength = wholeNumber(item("arrowlength"));
        s.font.name = quoted(item("fontname"));
        const QList<double> size = numbers(item("fontsize"));
        // numbers() may return none or several values, and first() below needs one to be there.
        if (size.size() != 1) damaged(current(), QStringLiteral("the font size is one number"));
        s.font.size = size.first();
        s.font.bold = flag(item("fontbold"));
        s.font.italic = flag(item("fontitalic"));
        s.font.underline = flag(item("fontunderline"));
        s.font.strikeThrough = flag(item("fontstrikethrough"));
        s.font.weight = wholeNumber(item("fontweight"));
        mark.text = quoted(item("text"));
        // Messages go back to the cursor's line, which the next "mark" or "marks" line needs for
        // its own number check.
        current_ = 0;
        return mark;
    }

    // The value must fit an int: 2147483648 is refused in the same way as a word.
    int wholeNumber(const QString& text)
    {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok) damaged(current(), QStringLiteral("\"%1\" is not a whole number").arg(text));
        return value;
    }

    quint32 colour(const QString& text)
    {
        bool ok = false;
        // Unsigned, so that a colour using the top bit is accepted: 4294967295 would not fit an
        // int. Negative numbers fail.
        const quint32 value = text.toUInt(&ok);
        if (!ok) damaged(current(), QStringLiteral("\"%1\" is not a colour").arg(text));
        return value;
    }

    bool flag(const QString& text)
    {
        if (text != QLatin1String("0") && text != QLatin1String("1"))
            damaged(current(), QStringLiteral("\"%1\" is neither 0 nor 1").arg(text));
        return text == QLatin1String("1");
    }

    // Several spaces count as one and an empty value gives an empty list, so callers check the
    // size themselves.
    QList<double> numbers(const QString& text)
    {
        QList<double> values;
        for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double v = part.toDouble(&ok);
            if (!ok || !std::isfinite(v)) damaged(current(), QStringLiteral("\"%1\" is not a number").arg(part));
            values.append(v);
        }
        return values;
    }

    QString quoted(const QString& text)
    {
        // The length is tested as well because a single quote character both starts and ends with
        // a quote.
        if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
            damaged(current(), QStringLiteral("a text is written in quotes"));
        QString out;
        const qsizetype end = text.size() - 1;
        for (qsizetype i = 1; i < end; ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('"')) damaged(current(), QStringLiteral("a quote inside a text is not escaped"));
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            // In "ab\" the last quote closes the text, so nothing is left for the backslash to
            // escape.
            if (++i >= end) damaged(current(), QStringLiteral("a text ends in a lone backslash"));
            switch (text[i].unicode()) {
            case '\\': out += QLatin1Char('\\'); break;
            case '"': out += QLatin1Char('"'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'x': {
                bool ok = false;
                // Both digits must stand before the closing quote. In "\x07" the x is at 2 and end
                // is 5, so 4 < 5 passes and the code is 7; with one digit fewer, ok stays false.
                const uint code = i + 2 < end ? text.mid(i + 1, 2).toUInt(&ok, 16) : 0;
                if (!ok) damaged(current(), QStringLiteral("\\x takes two hexadecimal digits"));
                out += QChar(char16_t(code));
                // Leaves i on the second digit; the loop's own step moves past it.
                i += 2;
                break;
            }
            default: damaged(current(), QStringLiteral("\\%1 is no escape").arg(text[i]));
            }
        }
        return out;
    }

    // The line of the value being read: that of a mark's item while its items are read.
    qsizetype current() const { return current_ > 0 ? current_ : at_; }

    QString fileName_;
    QStringList lines_;
    qsizetype at_ = 0; // lines read; the last one read is line at_ (counting from 1)
    // The line of the item being converted, or 0 to make current() use at_.
    qsizetype current_ = 0;
    QHash<QString, qsizetype> lineOf_;
};

} // namespace

// The marks are written unchecked, so callers must pass what readMark accepts: a tool that draws
// marks, and at least two points for freehand and line marks. An empty list gives the format line
// and "marks 0".
QByteArray MarksToBytes(const QList<Mark>& marks)
{
    QStringList lines;
    lines << QStringLiteral("%1 %2").arg(QLatin1String(MarksFormatName)).arg(MarksFormatVersion);
    for (const Mark& m : marks) {
        const MarkStyle& s = m.style;
        QStringList geometry;
        if (KeepsPoints(m.tool)) {
            for (const QPointF& p : m.points) geometry << Number(p.x()) << Number(p.y());
        } else {
            // Left 10 with width -4 becomes left 6 with width 4, since the reader takes no
            // negative size.
            const QRectF r = m.rect.normalized();
            geometry << Number(r.left()) << Number(r.top()) << Number(r.width()) << Number(r.height());
        }
        lines << QStringLiteral("mark %1").arg(m.tool) << QStringLiteral("page %1").arg(m.page)
              << (KeepsPoints(m.tool) ? QStringLiteral("points ") : QStringLiteral("rect ")) + geometry.join(QLatin1Char(' '))
              << QStringLiteral("forecolor %1").arg(s.foreColor) << QStringLiteral("backcolor %1").arg(s.backColor)
              << QStringLiteral("highlight ") + Flag(s.highlight) << QStringLiteral("transparent ") + Flag(s.transparent)
              << QStringLiteral("linesize %1").arg(s.lineSize) << QStringLiteral("arrowtype %1").arg(s.arrowType)
              << QStringLiteral("arrowlength %1").arg(s.arrowLength) << QStringLiteral("fontname ") + Quoted(s.font.name)
              << QStringLiteral("fontsize ") + Number(s.font.size) << QStringLiteral("fontbold ") + Flag(s.font.bold)
              << QStringLiteral("fontitalic ") + Flag(s.font.italic) << QStringLiteral("fontunderline ") + Flag(s.font.underline)
              << QStringLiteral("fontstrikethrough ") + Flag(s.font.strikeThrough)
              << QStringLiteral("fontweight %1").arg(s.font.weight) << QStringLiteral("text ") + Quoted(m.text)
              << QStringLiteral("end");
    }
    lines << QStringLiteral("marks %1").arg(marks.size());
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// The file name serves the messages only; nothing is opened here.
QList<Mark> MarksFromBytes(const QByteArray& bytes, const QString& fileName) { return Reader(bytes, fileName).read(); }

QList<Mark> ReadMarksFile(const QString& path) { return MarksFromBytes(ReadFileBytes(path), path); }

// The bytes are complete before the file is touched.
void WriteMarksFile(const QString& path, const QList<Mark>& marks) { WriteFileBytes(path, MarksToBytes(marks)); }

} // namespace qf::annotation

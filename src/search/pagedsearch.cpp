// RunSearch: the statements over INDEX1 to INDEX10 after each table's cursor, the security
// filter, the cells and sort keys of each row, the page sort and the hit caption.
#include "search/pagedsearch.h"
#include "core/doctype.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "core/ini.h"
#include "core/values/dateserial.h"
#include "core/values/indexvalue.h"
#include "core/values/valueformat.h"
#include "db/creators.h"
#include "platform/jet/forwardreader.h"
#include "platform/ui/prompts.h"
#include "search/securelist.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace qf {
namespace {

const QString kProcedure = QStringLiteral("RunSearch");

// A field column of the grid as the search writes it.
struct FieldColumn {
    QString column;           // IFIELD<n>
    IndexValueFormat display; // the field's type and format, compiled once for the page
};

// Where a table's columns stand in its rows; found at the table's first row.
struct RowColumns {
    int indexId = -1, dataGroup = -1, docType = -1, secureList = -1;
    std::vector<int> fields;
};

RowColumns FindColumns(const jet::ForwardRow& row, const std::vector<FieldColumn>& fields)
{
    RowColumns c;
    c.indexId = row.requiredFieldIndex(QStringLiteral("INDEXID"));
    c.dataGroup = row.requiredFieldIndex(QStringLiteral("DATAGROUP"));
    c.docType = row.requiredFieldIndex(QStringLiteral("TYPE"));
    c.secureList = row.fieldIndex(QStringLiteral("SECURELIST")); // files older than the column: unrestricted
    for (const FieldColumn& f : fields) c.fields.push_back(row.requiredFieldIndex(f.column));
    return c;
}

constexpr double kNoKey = std::numeric_limits<double>::quiet_NaN();

// What the Data Group column shows for a document's kind (DocType), written as the row's last cell.
template <typename View>
void AppendDocumentKind(grid::RowCells& cells, qint64 docType, View dataGroup)
{
    if (IsColdReport(docType)) {
        cells.AppendText(QLatin1StringView("COLD-"));
        cells.AppendText(dataGroup.left(kColdNameLength));
    } else {
        if (docType == kExternalDocument)
            cells.AppendText(QLatin1StringView("EXT-"));
        else if (docType != kFilmReference)
            cells.AppendText(QLatin1StringView("IMAGE-"));
        cells.AppendText(dataGroup);
    }
    cells.EndCell(kNoKey);
}

// The grid key of a number column's cell whose page sort key is `key` (GridSortKey), NaN for none.
double NumberKey(const QString& key)
{
    const grid::SortKey k = GridSortKey(ColumnOrder::Numeric, key);
    return k.IsNumber() ? k.Number() : kNoKey;
}

// A number in its general form, written without a string of its own, with its grid key: the
// number that text reads as.
class NumberText {
public:
    explicit NumberText(double n)
        : value_(n),
          size_(GeneralNumberChars(n, chars_))
    {}
    QLatin1StringView View() const { return QLatin1StringView(chars_, size_); }
    double Key() const
    {
        // A whole number below 10^15 is written with every digit, which reads back as itself.
        if (value_ == std::trunc(value_) && std::abs(value_) < 1e15) return value_;
        double value = 0;
        const auto [end, error] = std::from_chars(chars_, chars_ + size_, value);
        if (size_ > 0 && error == std::errc() && end == chars_ + size_ && std::isfinite(value)) return value;
        return NumberKey(QString(View()));
    }

private:
    double value_;
    char chars_[kGeneralNumberChars];
    qsizetype size_;
};

// A text value's cell: the text trimmed, a single space when that leaves nothing. An ASCII text
// is cut at its blanks as it stands in the file, without a string of its own.
void AppendTrimmedText(grid::RowCells& cells, QUtf8StringView text)
{
    if (grid::IsAscii(text)) {
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }; // QChar::isSpace in ASCII
        qsizetype from = 0, to = text.size();
        while (from < to && blank(text[from])) ++from;
        while (to > from && blank(text[to - 1])) --to;
        cells.AppendCell(from == to ? QLatin1StringView(" ") : QLatin1StringView(text.data() + from, to - from));
        return;
    }
    const QString wide = text.toString();
    const QStringView trimmed = QStringView(wide).trimmed();
    cells.AppendCell(trimmed.isEmpty() ? QStringView(u" ") : trimmed);
}

// The grid key of a number shown in its general form: the number that text reads as. A whole
// number below 10^15, or one of at most four decimals below 10^11 that reads back from those
// decimals, is written with digits that read back as itself.
double GeneralNumberKey(double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e15) return value;
    if (std::abs(value) < 1e11 && std::nearbyint(value * 1e4) / 1e4 == value) return value;
    return NumberText(value).Key();
}

// What a cell kept as a value holds (PageFormatter writes its text).
enum ValueKind : int {
    kNullValue,    // no value, in the field's display format
    kBooleanValue, // True (1) or False (0) in the field's display format
    kNumberValue,  // a number in the field's display format
    kDateValue,    // a valid day number in the field's display format
    kGeneralNumber // a number in its general form
};

// The texts of a page's value cells, as FormatIndexValue and the general form write them; the
// cell's column is the grid column it was read for (value cells are written out before a move).
class PageFormatter : public grid::CellFormatter {
public:
    explicit PageFormatter(std::vector<FieldColumn> fields)
        : fields_(std::move(fields))
    {}
    QString Text(int col, int kind, double value) const override
    {
        if (kind == kGeneralNumber) {
            const NumberText text(value);
            return text.View().isEmpty() ? QStringLiteral(" ") : QString(text.View());
        }
        if (col < 1 || col > int(fields_.size())) return {};
        const IndexValueFormat& display = fields_[size_t(col - 1)].display;
        switch (kind) {
        case kBooleanValue: return FormatIndexValue(display, jet::Value::boolean(value != 0));
        case kNumberValue: return FormatIndexValue(display, jet::Value::number(value));
        case kDateValue: return FormatIndexValue(display, jet::Value::date(value));
        default: return FormatIndexValue(display, jet::Value());
        }
    }

private:
    std::vector<FieldColumn> fields_;
};

// A value cell whose key is `key`: kept as the value's own key when the two are the same number.
void AppendValue(grid::RowCells& cells, ValueKind kind, double value, double key)
{
    if (key == value)
        cells.AppendValueCell(kind, value, kNoKey, true);
    else
        cells.AppendValueCell(kind, value, key);
}

// A field's cell, with its grid key where its column is compared as numbers or dates. Boolean,
// Currency and date fields show their display format; the others their text, trimmed, and a single
// space when that leaves nothing. A number's key is the number it shows in its general form (a
// Currency cell's is the stored amount so written), a date's key its stored day as "yyyymmdd", and
// a cell without a value has no key. Numbers, Booleans and days are kept as values, written when
// the row is first read.
void AppendField(grid::RowCells& cells, const FieldColumn& f, const jet::ForwardRow& row, int index)
{
    using Kind = jet::Value::Kind;
    const int type = f.display.FieldType();
    const bool formatted = type == ftBoolean || type == ftCurrency || IsDateFieldType(type);
    const bool number = IsNumberFieldType(type);
    if (!formatted && !number)
        if (const std::optional<QUtf8StringView> text = row.storedText(index)) {
            AppendTrimmedText(cells, *text);
            return;
        }
    const jet::Value value = row.field(index);
    const bool numeric = value.kind() == Kind::Integer || value.kind() == Kind::Double || value.kind() == Kind::Currency;
    if (formatted) {
        double key = kNoKey;
        if (type == ftCurrency && !value.isNull()) {
            key = GeneralNumberKey(value.toDouble());
        } else if (IsDateFieldType(type) && value.kind() == Kind::Date && IsValidDateSerial(value.toDouble())) {
            if (const std::optional<DateTimeParts> day = SplitDateSerial(value.toDouble()))
                key = double(day->year) * 10000 + day->month * 100 + day->day; // "yyyymmdd" read as a number
            else
                key = NumberKey(FormatDate(value.toDouble(), QStringLiteral("yyyymmdd")));
        }
        // The kinds FormatIndexValue formats as such are kept as values; the rest is written now.
        if (value.isNull()) {
            cells.AppendValueCell(kNullValue, 0, key);
        } else if (value.kind() == Kind::Boolean) {
            cells.AppendValueCell(kBooleanValue, value.toBool() ? 1 : 0, key);
        } else if (numeric && !(IsDateFieldType(type) && !IsValidDateSerial(value.toDouble()))) {
            AppendValue(cells, kNumberValue, value.toDouble(), key);
        } else if (value.kind() == Kind::Date && IsValidDateSerial(value.toDouble())) {
            AppendValue(cells, kDateValue, value.toDouble(), key);
        } else {
            cells.AppendCell(FormatIndexValue(f.display, value), key);
        }
        return;
    }
    if (numeric && number) {
        // Shown in the general form, which is already trimmed; a Number or Double Number cell
        // shows a stored number so, and its key, like a Currency amount's, is that text's number.
        AppendValue(cells, kGeneralNumber, value.toDouble(), GeneralNumberKey(value.toDouble()));
        return;
    }
    if (numeric) {
        const NumberText text(value.toDouble());
        cells.AppendCell(text.View().isEmpty() ? QLatin1StringView(" ") : text.View());
        return;
    }
    if (value.kind() == Kind::Text && !number) {
        const QStringView text = QStringView(value.textRef()).trimmed();
        cells.AppendCell(text.isEmpty() ? QStringView(u" ") : text);
        return;
    }
    QString text = GeneralText(value).trimmed();
    if (text.isEmpty()) text = QStringLiteral(" ");
    const double key = number && !value.isNull() ? NumberText(value.toDouble()).Key() : kNoKey;
    cells.AppendCell(text, key);
}

// The row's cells are written into `scratch`, which keeps its room from row to row, and kept in
// a row of their own size.
ResultRow BuildRow(const jet::ForwardRow& row, const RowColumns& at, const std::vector<FieldColumn>& fields, qint64 indexId,
                   const std::shared_ptr<const PageFormatter>& formatter, grid::RowCells& scratch)
{
    scratch.Clear();
    scratch.SetFormatter(formatter);
    const NumberText id{double(indexId)};
    scratch.AppendCell(id.View(), id.Key());
    for (size_t k = 0; k < fields.size(); ++k) AppendField(scratch, fields[k], row, at.fields[k]);
    const qint64 docType = row.field(at.docType).toInteger();
    const std::optional<QUtf8StringView> group = row.storedText(at.dataGroup);
    if (group && grid::IsAscii(*group))
        AppendDocumentKind(scratch, docType, QLatin1StringView(group->data(), group->size()));
    else
        AppendDocumentKind(scratch, docType, QStringView(row.field(at.dataGroup).toString()));
    return ResultRow{scratch.Compact(), false};
}

// The columns of the table that a page row reads (FindColumns), in the table's own spelling; "*"
// when the table is missing, so that its statement fails as it always did. A column the table
// lacks is left out, and the row reports it missing as it would from every column.
QString PageColumns(const jet::Database& db, const QString& table, const std::vector<FieldColumn>& fields)
{
    if (!db.hasTable(table)) return QStringLiteral("*");
    QStringList wanted{QStringLiteral("INDEXID"), QStringLiteral("DATAGROUP"), QStringLiteral("TYPE"),
                       QStringLiteral("SECURELIST")};
    for (const FieldColumn& f : fields) wanted << f.column;
    QStringList read;
    for (const QString& name : db.fieldNames(table))
        if (wanted.contains(name, Qt::CaseInsensitive)) read << QLatin1Char('[') + name + QLatin1Char(']');
    return read.isEmpty() ? QStringLiteral("*") : read.join(QStringLiteral(", "));
}

QString TableStatement(const QString& table, const QString& columns, qint32 cursor, const QString& where)
{
    // The condition is one operand: with Search Type OR its groups are joined by OR at the top.
    return QStringLiteral("SELECT ALL ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE (INDEXID > ") +
        QString::number(cursor) + QStringLiteral(") AND (") + where + QStringLiteral(") ORDER BY INDEXID");
}

std::vector<FieldColumn> FieldColumns(const std::vector<qint16>& gridIndx)
{
    std::vector<FieldColumn> fields;
    for (size_t c = 1; c < gridIndx.size(); ++c) {
        const qint16 f = gridIndx[c];
        const bool slot = f >= 1 && f <= kProjectFieldSlots;
        const qint16 type = slot ? CurrentProject.gIDType[f] : qint16(0);
        const QString format = slot ? CurrentProject.gIDFormat[f] : QString();
        fields.push_back({Numbered("IFIELD", f), IndexValueFormat(type, format)});
    }
    return fields;
}

// The first grid column showing the field, 0 when none does.
int ColumnOfField(const std::vector<qint16>& gridIndx, qint16 field)
{
    for (size_t c = 1; c < gridIndx.size(); ++c)
        if (gridIndx[c] == field) return static_cast<int>(c);
    return 0;
}

} // namespace

QString HitCaption(qint16 resultPage, qint32 maxRec, qint64 hitCount, bool moreRemaining)
{
    if (hitCount <= 0) return QStringLiteral("No Documents Found");
    const qint64 before = qint64(qMax<qint16>(resultPage, 1) - 1) * qMax(maxRec, 0);
    QString caption =
        QStringLiteral("Documents ") + QString::number(before + 1) + QStringLiteral(" to ") + QString::number(before + hitCount);
    if (moreRemaining) caption += QStringLiteral(" - More Remaining");
    return caption;
}

bool RunSearch(qint16 sortField, ResultModel& model)
{
    SearchRecord& s = SearchState;
    const auto step = [](const std::function<void()>& body) { return RunStep(kProcedure, body); };

    model = ResultModel{};
    model.columns = ResultColumns(CurrentProject, s.gGridIndx);
    if (step([&] {
            if (s.gResultPage == std::numeric_limits<qint16>::max()) throw QfError(runerr::Overflow, QStringLiteral("Overflow"));
            ++s.gResultPage;
        }) == StepResult::Aborted)
        return false;

    const qint32 maxRec = Settings.gMaxRec;
    const bool admin = CurrentUser.gUserAdmin;
    const QString levels = CurrentRights.gSecLevels;
    const std::vector<FieldColumn> fields = FieldColumns(s.gGridIndx);
    qint64 hits = 0;
    bool more = false;
    grid::RowCells scratch;
    const auto formatter = std::make_shared<const PageFormatter>(fields);

    jet::Database db;
    if (step([&] {
            db = jet::Database::open(db::ProjectFilePath(gCentralDbPath, QStringLiteral("INDX"), CurrentProject.gProjID),
                                     jet::OpenMode::ReadOnly);
        }) == StepResult::Aborted)
        return false;

    for (int t = 1; t <= kIndexTables && !more; ++t) {
        qint32& cursor = s.gLastIndexID[static_cast<size_t>(t)];
        // Rows are read until the page is full and one more visible row shows that hits remain, so
        // rows hidden from the user never take the place of visible ones. A retry starts again after
        // the last row shown.
        const StepResult read = step([&] {
            std::optional<RowColumns> at;
            const QString table = QStringLiteral("INDEX") + QString::number(t);
            const QString statement = TableStatement(table, PageColumns(db, table, fields), cursor, s.gSearchWhere);
            jet::forEachRow(db, statement, [&](const jet::ForwardRow& row) {
                if (!at) at = FindColumns(row, fields);
                const QString secureList = at->secureList < 0 ? QString() : row.field(at->secureList).toString();
                const DocumentAccess access = SecureListAccess(secureList, admin, levels);
                if (access == DocumentAccess::Hidden) return true;
                if (maxRec > 0 && hits == maxRec) {
                    more = true;
                    return false;
                }
                const qint64 indexId = row.field(at->indexId).toInteger();
                ResultRow r = BuildRow(row, *at, fields, indexId, formatter, scratch);
                r.red = access == DocumentAccess::ShownRed;
                model.rows.push_back(std::move(r));
                ++hits;
                if (indexId > cursor) cursor = static_cast<qint32>(indexId);
                return true;
            });
        });
        if (read == StepResult::Aborted) return false;
    }
    db.close();
    model.rows.shrink_to_fit(); // the page is kept while it is shown: no room beyond its rows

    if (sortField > 0 && hits > 0)
        if (const int column = ColumnOfField(s.gGridIndx, sortField); column > 0) SortResultRows(model, column, false);

    s.HitCount = static_cast<qint32>(qMin<qint64>(hits, std::numeric_limits<qint32>::max()));
    model.moreRemaining = hits > 0 && more;
    model.currentRow = hits > 0 ? 1 : 0;
    model.caption = HitCaption(s.gResultPage, maxRec, hits, model.moreRemaining);
    if (model.moreRemaining && ReadIni(QStringLiteral("GENERAL"), QStringLiteral("STOPWARN"), QString()) == QLatin1String("1"))
        ui::MsgBox(QStringLiteral("Your search criteria has been met by more than ") + QString::number(maxRec) +
                       QStringLiteral(" documents.  The displayed documents may not completely be in the selected sort "
                                      "order.  Be sure to use the More Docs button to see additional documents meeting "
                                      "your search criteria."),
                   ui::vbInformation);
    return true;
}

} // namespace qf

// Translation of one statement of the engine's dialect into SQLite: the SQLite text with numbered
// parameters, how each parameter is made from the statement's literals, and the result's column types.
#pragma once
#include "platform/jet/internal.h"
#include "platform/jet/lexer.h"

namespace qf::jet::detail {

// FieldType value for a result column that carries no column type (an expression).
constexpr FieldType kNoType = static_cast<FieldType>(0);

// One value of an IN list: a literal, negated when it stands after a minus sign.
struct ListItem {
    int literal = -1;
    bool negate = false;
};

struct ParamSpec {
    enum Mode {
        Plain,       // the literal as it is
        Assign,      // converted to the column's type for storing
        Compare,     // converted to the column's type for a comparison
        LikePattern, // the pattern text, checked
        LikeLow,     // the pattern's literal start: lower end of the index range
        LikeHigh,    // just above every text with that start
        List,        // the values of an IN list, bound together for qf_list
    } mode = Plain;
    int literal = -1;
    FieldType type = kNoType;
    QString column;              // for messages
    bool negate = false;         // the literal stands after a minus sign
    std::vector<ListItem> items; // List: compared with a column of `type`, or as they are (kNoType)
};

struct OutColumn {
    QString name;
    FieldType type = kNoType;
    QString source; // the table's column it shows (empty for an expression): what a dynaset writes
};

// The position of the result column of that name (letter case ignored), -1 when there is none.
inline int columnIndex(const std::vector<OutColumn>& columns, const QString& name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

struct Translation {
    enum Kind { Select, Insert, Update, Delete, CreateTable, CreateIndex, AddColumn, DropTable, DropIndex, Transaction };
    Kind kind = Select;
    QString sql;                    // SQLite text (DML only)
    std::vector<ParamSpec> params;  // parameter k + 1 of the SQLite text
    std::vector<OutColumn> columns; // SELECT: the result's columns (after the row id of a dynaset)
    QString table;                  // the one table the statement reads or changes
    bool withRowId = false;         // SELECT for a dynaset: column 0 is the row id
    // DDL
    TableDef tableDef;
    FieldDef fieldDef;
    IndexDef indexDef;
    QString keyword; // Transaction: BEGIN, COMMIT or ROLLBACK
};

// Translates a lexed statement against the connection's schema. `failOnError` selects whether rows
// refused by a rule raise an error; `forDynaset` asks for the row id beside the columns.
std::shared_ptr<Translation> translate(Connection& c, Lexed& lexed, const QString& sql, bool failOnError, bool forDynaset);

// The values bound to a statement: one per parameter, and the values of each IN list.
struct BoundValues {
    std::vector<Value> values;
    std::vector<std::vector<Value>> lists;
};

// Binds the statement's literals as the translation says (bind.cpp). `failOnError` decides whether
// a value that cannot take its column's type is an error or stored as Null.
// The bound values are kept in `bound` until the statement has run.
void bindParams(sqlite3_stmt* stmt, const Translation& t, const std::vector<Literal>& literals, bool failOnError,
                BoundValues& bound);

// The value a literal stands for (a parameter's: the value bound to it).
Value literalValue(const Literal& lit);

// The translation of a statement run by execute, from the connection's cache when it has one of
// that shape (database.cpp).
std::shared_ptr<Translation> statementTranslation(Connection& c, Lexed& lx, const QString& sql, bool failOnError);
// Runs a translated INSERT, UPDATE or DELETE with the statement's literals; the rows affected.
long runChange(Connection& c, const Translation& t, const std::vector<Literal>& literals, bool failOnError);

// How a record set is opened (recordset.cpp).
enum class RecordsetMode { Snapshot, Dynaset, AppendOnly };
// The translation of a SELECT as the caller wrote it, for a record set of that mode, from the
// connection's cache: lexed into `lx` (which, like `sql`, must outlive the read) and refused when
// it has "?" marks.
std::shared_ptr<Translation> selectTranslation(Connection& c, Lexed& lx, const QString& sql,
                                               RecordsetMode mode = RecordsetMode::Snapshot);
// A record set over a translated SELECT: its rows read at once, or none for an append-only set.
std::unique_ptr<RecordsetData> openRecordset(const std::shared_ptr<Connection>& c, const Translation& t,
                                             const std::vector<Literal>& literals, RecordsetMode mode);

} // namespace qf::jet::detail

namespace qf::jet {

// What a record set holds: its columns, the rows read when it opened and the row being edited.
struct RecordsetData {
    std::shared_ptr<detail::Connection> conn; // kept for updates; snapshots do not need it
    std::vector<detail::OutColumn> columns;
    std::vector<std::vector<Value>> rows;
    std::vector<int64_t> rowIds;
    QString table;
    bool updatable = false;
    bool appendOnly = false;
    long pos = 0;
    bool deletedCurrent = false; // the current row was deleted; the next move leaves it
    enum class EditMode { None, Edit, AddNew } editMode = EditMode::None;
    std::vector<Value> buffer;
    std::vector<bool> touched;
    // Append-only: the one INSERT of every column the set shows, prepared on the first update.
    sqlite3_stmt* insert = nullptr;
    std::vector<QString> requiredNames; // per column: "TABLE.COLUMN" when it is Required, else empty
    std::vector<size_t> insertColumns;  // the columns the INSERT's parameters take, in order

    RecordsetData() = default;
    RecordsetData(const RecordsetData&) = delete;
    RecordsetData& operator=(const RecordsetData&) = delete;
    ~RecordsetData() { sqlite3_finalize(insert); }

    int column(const QString& name) const { return detail::columnIndex(columns, name); }
    bool hasCurrent() const { return pos >= 0 && pos < static_cast<long>(rows.size()); }
};

} // namespace qf::jet

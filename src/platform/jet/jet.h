// The database layer: every database file of the program is opened, queried and changed here.
// Callers write SQL in the desktop engine's dialect; the layer runs it on SQLite with that meaning.
#pragma once
#include "platform/error.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qf::jet {

// ---------------------------------------------------------------------------------------------
// Error numbers. They are the desktop engine's numbers, kept stable because callers test some of
// them and users recognise them.
namespace err {
constexpr long Reserved = 3000; // any failure without a number of its own
constexpr long InvalidArgument = 3001;
constexpr long NoCurrentRecord = 3021;
constexpr long DuplicateKey = 3022; // a unique or primary index refused the value
constexpr long FileNotFound = 3024; // open of a missing file
constexpr long ReadOnly = 3027;     // change through a read-only database or record set
constexpr long DiskOrNetwork = 3043;
constexpr long InvalidPath = 3044;
constexpr long FileInUse = 3045;  // opened exclusively elsewhere, or open elsewhere for an exclusive open
constexpr long CannotOpen = 3049; // damaged file
constexpr long NoPermission = 3051;
constexpr long IndexNull = 3058;        // a required or primary index refused Null
constexpr long TooFewParameters = 3061; // a name in a statement is no column of its table
constexpr long SyntaxInExpression = 3075;
constexpr long TableNotFound = 3078;
constexpr long InvalidSql = 3129; // not a statement the layer knows
constexpr long SyntaxInFrom = 3131;
constexpr long SyntaxInInsert = 3134;
constexpr long SyntaxInUpdate = 3144;
constexpr long FieldTooSmall = 3163;     // text longer than the column's length
constexpr long DuplicateFieldDef = 3191; // one column twice in a table definition
constexpr long DatabaseExists = 3204;    // create over an existing file
constexpr long UpdateNotEdit = 3020;     // Update without Edit or AddNew
constexpr long Locked = 3218;            // another connection holds the file too long
constexpr long ItemNotFound = 3265;      // no field of that name
constexpr long FieldInIndex = 3280;      // drop of a column that an index covers
constexpr long SyntaxInCreate = 3290;
constexpr long SyntaxInAlter = 3293;
constexpr long RequiredNull = 3314;       // Null in a Required column
constexpr long ZeroLength = 3315;         // empty text where it is not allowed
constexpr long UnrecognizedFormat = 3343; // not a database of this layer
constexpr long NumericOverflow = 3349;
constexpr long QueryTooComplex = 3360; // nested too deeply, or beyond what SQLite takes in one statement
constexpr long TableExists = 3010;
constexpr long IndexExists = 3284;
constexpr long PrimaryExists = 3283;
constexpr long NoSuchTable = 3376;     // drop of a missing table
constexpr long FieldExists = 3380;     // add of a column that exists
constexpr long ConversionError = 3421; // a value that cannot take the column's type
constexpr long TypeMismatch = 3464;    // a literal of the wrong type in a condition
} // namespace err

// ---------------------------------------------------------------------------------------------
// Column types, with the engine's type codes.
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    DateTime = 8,
    Text = 10,
    Memo = 12,
};
QString fieldTypeName(FieldType type); // BOOLEAN, BYTE, INTEGER, LONG, ... as the schema lists them

// Field attributes as the engine numbers them.
constexpr int kAttrVariable = 2;
constexpr int kAttrAutoIncrement = 16;

// Dates are carried as the engine's day number: days since 12/30/1899, the time as the fraction.
double serialFromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
struct DateParts {
    int year, month, day, hour, minute, second;
};
DateParts partsFromSerial(double serial);

// One value of a column or of a result: Null, or a value of one of the column kinds.
class Value {
public:
    enum class Kind { Null, Boolean, Integer, Double, Currency, Date, Text };

    Value() = default; // Null
    static Value null() { return Value(); }
    static Value boolean(bool b);
    static Value integer(int64_t i);
    static Value number(double d);   // Double (and Single)
    static Value currency(double c); // rounded to four decimals
    static Value date(double serial);
    static Value text(const QString& s);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

    bool toBool() const;       // numbers: non-zero; text: "True"/"-1"/non-zero number
    int64_t toInteger() const; // rounds numbers; text parsed; Null 0
    double toDouble() const;   // dates give their day number
    // The value's text form: Long and Integer plain decimal; Double the shortest decimal that reads
    // back the same (no trailing ".0"); Currency up to four decimals without trailing zeros; a
    // magnitude below 1 keeps its leading zero; Boolean "True"/"False"; Date/Time m/d/yyyy, then
    // " h:nn:ss AM" or " PM" when the time is not midnight. Null gives the empty text.
    QString toString() const;
    // The text of a Text value without copying it (empty for other kinds).
    const QString& textRef() const { return s_; }

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Kind kind_ = Kind::Null;
    int64_t i_ = 0;
    double d_ = 0;
    QString s_;
};

// ---------------------------------------------------------------------------------------------
// Schema definitions.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // Text: 0 means the largest, 255
    bool required = false;
    bool allowZeroLength = false;
    bool autoIncrement = false; // Long only
    int effectiveSize() const { return type == FieldType::Text ? (size <= 0 || size > 255 ? 255 : size) : 0; }
};

struct IndexDef {
    QString name; // per table, as the engine keeps them
    QString column;
    bool primary = false; // refuses duplicates and Null whether or not unique is set
    bool unique = false;
    bool required = false;
    bool clustered = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

// Options recorded in a new file. The format and the encryption flag have no meaning for the
// storage; they are kept so that the program and the schema listing can read them back.
struct CreateOptions {
    bool format16Bit = false;
    bool encrypted = true;
    QString locale = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");
};

// ExclusiveReadOnly holds the file alone, as Exclusive does, and changes nothing in it: it proves
// that nobody else has the file open while reading it.
enum class OpenMode { Shared, ReadOnly, Exclusive, ExclusiveReadOnly };
inline bool isExclusive(OpenMode mode) { return mode == OpenMode::Exclusive || mode == OpenMode::ExclusiveReadOnly; }
inline bool isReadOnly(OpenMode mode) { return mode == OpenMode::ReadOnly || mode == OpenMode::ExclusiveReadOnly; }

class Recordset;
class Query;
namespace detail {
struct Connection;
}

// An open database file. Closing (or destroying the last handle) releases the file.
class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Creates a new file (refused with DatabaseExists when any file is at the path) and returns it
    // opened exclusively.
    static Database create(const QString& path, const CreateOptions& options = {});
    // Opens an existing file; a missing file is FileNotFound, never created.
    static Database open(const QString& path, OpenMode mode = OpenMode::Shared);
    // Opens an existing file read-only on a connection that stays out of the workspace: no
    // transaction joins it, so another thread may read through it while this one writes through
    // the others. It is used by one thread at a time (the one that opened it may hand it on).
    static Database openApart(const QString& path);

    bool isOpen() const;
    void close();
    QString path() const;
    OpenMode mode() const;

    bool is16Bit() const;
    bool isEncrypted() const;
    QString locale() const;

    // Schema.
    void createTable(const TableDef& table);
    void addField(const QString& table, const FieldDef& field);
    void createIndex(const QString& table, const IndexDef& index);
    void dropTable(const QString& table);
    // Index and column changes of an existing table, each whole or not at all (inside a running
    // transaction too). A column that an index covers cannot be dropped (FieldInIndex): its index
    // goes first. A dropped column takes its values with it; a renamed column or index keeps them,
    // and a new name that another column or index of the table holds is refused (FieldExists,
    // IndexExists). A missing column or index is ItemNotFound.
    void dropIndex(const QString& table, const QString& index);
    void dropField(const QString& table, const QString& field);
    void renameField(const QString& table, const QString& field, const QString& newName);
    void renameIndex(const QString& table, const QString& index, const QString& newName);
    QStringList tableNames() const; // in creation order
    bool hasTable(const QString& table) const;
    std::vector<FieldDef> fields(const QString& table) const;  // in order
    std::vector<IndexDef> indexes(const QString& table) const; // in creation order
    QStringList fieldNames(const QString& table) const;

    // Runs one statement. Without fail-on-error a row that a key, Required, empty-text or length
    // rule refuses is skipped without an error; the result is the number of rows affected.
    long execute(const QString& sql, bool failOnError = false);
    long recordsAffected() const;

    // A read-only snapshot: every row is read at once and the statement released.
    // (To read a long result row by row without keeping it: forEachRow, platform/jet/forwardreader.h.)
    Recordset openSnapshot(const QString& sql);
    // An updatable record set over a SELECT from one table.
    Recordset openDynaset(const QString& sql);
    // A record set opened only to add rows, over a SELECT from one table such as
    // "SELECT TOP 1 * FROM T": no row is read. Its columns are bound once by position (fieldIndex),
    // and each update() sends the new row through one INSERT prepared for the set; the row is
    // neither read back nor kept, so the set stays as small as it opened however many rows it adds.
    Recordset openAppendOnly(const QString& sql);
    // A statement with "?" marks, translated once and run with other values each time (Query).
    Query prepare(const QString& sql);

    detail::Connection* connection() const { return conn_.get(); }

private:
    explicit Database(std::shared_ptr<detail::Connection> conn);
    std::shared_ptr<detail::Connection> conn_;
};

struct RecordsetData;

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const;
    void close();

    bool bof() const;
    bool eof() const;
    bool noRows() const { return bof() && eof(); }
    long recordCount() const;
    long absolutePosition() const; // -1 without a current row
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const;
    QString fieldName(int index) const;
    FieldType fieldType(int index) const;
    bool hasField(const QString& name) const;
    // The position of the column of that name (letter case ignored), -1 when there is none.
    int fieldIndex(const QString& name) const;
    // The same for a column the caller cannot do without: ItemNotFound when there is none.
    int requiredFieldIndex(const QString& name) const;
    // The current row's value by name (ItemNotFound for no such field, NoCurrentRecord at BOF/EOF).
    Value field(const QString& name) const;
    Value field(int index) const;
    Value operator[](const QString& name) const { return field(name); }

    // Updatable record sets only (an append-only set takes addNew, setField and update).
    bool updatable() const;
    bool appendOnly() const;
    void edit();
    void addNew();
    void setField(const QString& name, const Value& value);
    void setField(int index, const Value& value); // by fieldIndex (ItemNotFound out of range)
    void update();                                // a refused row raises its error
    void cancelUpdate();
    void deleteCurrent();

private:
    friend class Database;
    friend class Query;
    explicit Recordset(std::unique_ptr<RecordsetData> data);
    std::unique_ptr<RecordsetData> d_;
};

// A statement prepared once and run many times with other values. Each "?" outside quotes and
// brackets stands for a value bound by its position (from 1) before a run, and that value is taken
// as a literal in its place would be: converted for the column it is compared with or stored in,
// a LIKE pattern when it stands after LIKE. A "?" inside a text stays a character of the text.
// A run while a mark has no value raises TooFewParameters; values stay bound from run to run.
// A query is prepared again after the schema of its table changes.
class Query {
public:
    Query();
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    int parameterCount() const;
    void bind(int position, const Value& value); // InvalidArgument for a position without a mark
    // A SELECT's rows as a read-only snapshot.
    Recordset openSnapshot();
    // An INSERT, UPDATE or DELETE; the rows affected, as Database::execute counts them.
    long execute(bool failOnError = false);

private:
    friend class Database;
    struct Data;
    Data& data() const;
    std::unique_ptr<Data> d_;
};

// Transactions of the default workspace, across every database the process has open in it.
// A database opened while a transaction runs joins it.
// Commit order: the files that only read end their part first; then the files that wrote commit
// one after another in the order in which they were opened. Each file's commit is whole or
// nothing, but between two files a crash or a failed commit can come: when one fails, it and every
// file after it are rolled back and the error is raised, so the files opened earlier keep their
// changes. A caller that needs one file's rows to be on disk before another's opens it first.
void BeginTrans();
void CommitTrans();
void Rollback();
bool InTransaction();

// Repairs a closed file in place: a sound file is left as it is, a damaged one is rebuilt from
// every row that can still be read. A file that is no database of this layer gives an error.
// Returns true when the file needed a rebuild.
bool RepairDatabase(const QString& path);

// Checks a file's pages, and every index against its table's rows in the layer's text order (which
// plain SQLite tools do not know, so they cannot check these files). Returns the problems found, one
// a line, and none for a sound file. A file that cannot be opened read-only gives its error.
QStringList CheckIntegrity(const QString& path);

// The lock file the layer keeps beside a database while it is open, as the engine names it:
// X.MDB has X.LDB (x.mdb has x.ldb), any other name gets ".ldb" added. The last connection to
// close removes it.
QString LockFilePath(const QString& databasePath);

// How long a statement waits for another connection's lock before it fails (milliseconds).
void setBusyTimeout(int ms);
int busyTimeout();

} // namespace qf::jet

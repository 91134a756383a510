// Error texts of the database layer and the mapping of SQLite failures onto the engine's numbers.
// Constraint names carry a tag ("qflen:", "qfzl:", "qfreq:") that tells which rule refused a row.
#include "platform/jet/internal.h"
#include <QHash>
#include <algorithm>
#include <iterator>

namespace qf::jet::detail {

namespace {

// Turns failures into QfError exceptions that carry an engine error number and its text. A table
// pairs numbers with templates, message() fills in their placeholders and raise() throws. For
// SQLite failures, raiseSqlite() first lets constraintError() work out which rule refused a row,
// then maps the remaining result codes, and last looks at SQLite's own wording. The details come
// from the connection's most recent error, so these functions must run before another call on that
// connection replaces it.
struct ErrorText {
    long number;
    const char* text;
};

// Searched from the top by number, so a second entry for the same number would never be reached.
// Texts are decoded as Latin-1, and %1 and %2 mark where message() puts its arguments.
const ErrorText kTexts[] = {
    {err::Reserved, "Reserved error (%1); there is no message for this error."},
    {err::InvalidArgument, "Invalid argument."},
    {err::UpdateNotEdit, "Update or CancelUpdate without AddNew or Edit."},
    {err::NoCurrentRecord, "No current record."},
    {err::DuplicateKey,
     "The changes you requested to the table were not successful because they would create duplicate values "
     "in the index, primary key, or relationship.  Change the data in the field or fields that contain "
     "duplicate data, remove the index, or redefine the index to permit duplicate entries and try again."},
    {err::FileNotFound, "Could not find file '%1'."},
    {err::ReadOnly, "Cannot update.  Database or object is read-only."},
    {err::DiskOrNetwork, "Disk or network error."},
    {err::InvalidPath,
     "'%1' is not a valid path.  Make sure that the path name is spelled correctly and that you are connected to the server on "
     "which the file resides."},
    {err::FileInUse, "Could not use '%1'; file already in use."},
    {err::CannotOpen,
     "Can't open database '%1'.  It may not be a database that your application recognizes, or the file may be corrupt."},
    {err::NoPermission,
     "The database engine cannot open the file '%1'.  It is already opened exclusively by another user, or you need permission "
     "to view its data."},
    {err::IndexNull, "Index or primary key cannot contain a Null value."},
    {err::TooFewParameters, "Too few parameters. Expected %1."},
    {err::SyntaxInExpression, "Syntax error in query expression '%1'."},
    {err::TableNotFound,
     "The database engine cannot find the input table or query '%1'.  Make sure it exists and that its name is spelled "
     "correctly."},
    {err::InvalidSql, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."},
    {err::SyntaxInFrom, "Syntax error in FROM clause."},
    {err::SyntaxInInsert, "Syntax error in INSERT INTO statement."},
    {err::SyntaxInUpdate, "Syntax error in UPDATE statement."},
    {err::FieldTooSmall,
     "The field is too small to accept the amount of data you attempted to add.  Try inserting or pasting less data."},
    {err::DuplicateFieldDef, "Can't define field more than once."},
    {err::DatabaseExists, "Database already exists."},
    {err::Locked, "Could not update; currently locked."},
    {err::ItemNotFound, "Item not found in this collection."},
    {err::FieldInIndex, "Cannot delete a field that is part of an index or is needed by the system: %1."},
    {err::SyntaxInCreate, "Syntax error in CREATE TABLE statement."},
    {err::SyntaxInAlter, "Syntax error in ALTER TABLE statement."},
    {err::RequiredNull,
     "The field '%1' can't contain a Null value because the Required property for this field is set to True.  Enter a value in "
     "this field."},
    {err::ZeroLength, "Field '%1' can't be a zero-length string."},
    {err::UnrecognizedFormat, "Unrecognized database format '%1'."},
    {err::NumericOverflow, "Numeric field overflow."},
    {err::QueryTooComplex, "Query is too complex."},
    {err::TableExists, "Table '%1' already exists."},
    {err::IndexExists, "Index already exists."},
    {err::PrimaryExists, "Primary key already exists."},
    {err::NoSuchTable, "Table '%1' does not exist."},
    {err::FieldExists, "Field '%1' already exists in table '%2'."},
    {err::ConversionError, "Data type conversion error."},
    {err::TypeMismatch, "Data type mismatch in criteria expression."},
};

// What SQLite says when a statement goes beyond its limits: nested too deeply for its parser or its
// expression trees, too many terms, columns, parameters or tables, or too long. The engine calls
// every such statement too complex.
const char* const kLimitPhrases[] = {
    "too many", "too large", "too deep", "too complex", "too big", "stack overflow", "at most", "variable number must be between",
};

// Tells whether a statement exceeded one of SQLite's limits. SQLITE_TOOBIG says so by itself; the
// other limits share the general SQLITE_ERROR, so only the wording separates them: "too many SQL
// variables" matches the phrase "too many". Other codes are turned down before the text is
// searched.
bool beyondLimits(int rc, const QString& sqliteText)
{
    if ((rc & 0xff) == SQLITE_TOOBIG) return true;
    if ((rc & 0xff) != SQLITE_ERROR) return false;
    return std::any_of(std::begin(kLimitPhrases), std::end(kLimitPhrases),
                       [&](const char* phrase) { return sqliteText.contains(QLatin1String(phrase), Qt::CaseInsensitive); });
}

} // namespace

// Control does not return from here, and callers build on that: the switch in raiseSqlite() has no
// break after its raising cases.
void raise(long number, const QString& description) { throw QfError(number, description); }

// Builds the text for a number. Arguments without a matching placeholder are ignored, so callers
// may pass a name even when the template has no room for it.
QString message(long number, const QString& a1, const QString& a2)
{
    for (const auto& t : kTexts) {
        if (t.number != number) continue;
        QString s = QString::fromLatin1(t.text);
        if (s.contains(QLatin1String("%1"))) s.replace(QLatin1String("%1"), a1);
        if (s.contains(QLatin1String("%2"))) s.replace(QLatin1String("%2"), a2);
        return s;
    }
    // A number missing from the table still gets a readable text instead of an empty one.
    return QStringLiteral("Database error %1.").arg(number);
}

// Returns the engine's number for a constraint failure, or 0 for other failures, in which case
// description is left untouched. The caller may pass null for description when the number is
// enough.
long constraintError(sqlite3* db, int rc, QString* description)
{
    const int ext = sqlite3_extended_errcode(db);
    // The low byte of a result code is the primary code and the higher bits give the variant:
    // 2067, a unique violation, is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. Masking accepts both
    // plain and extended codes.
    if ((rc & 0xff) != SQLITE_CONSTRAINT) return 0;
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // Yields the trimmed rest of SQLite's message behind the marker, or an empty string without
    // it. From "NOT NULL constraint failed: Orders.Code" it takes Orders.Code.
    auto after = [&](const QString& marker) {
        const int at = text.indexOf(marker);
        return at < 0 ? QString() : text.mid(at + marker.size()).trimmed();
    };
    long number = err::DuplicateKey;
    QString desc;
    if (ext == SQLITE_CONSTRAINT_NOTNULL) {
        number = err::RequiredNull;
        desc = message(number, after(QStringLiteral("failed:")));
    } else if (ext == SQLITE_CONSTRAINT_CHECK) {
        const QString name = after(QStringLiteral("failed:"));
        // The tag in front of the constraint's name selects the number, so the schema's CHECK
        // names must keep these prefixes. The tag qfnn: gives the same number as a NOT NULL
        // column; an unknown name falls back to Reserved.
        if (name.startsWith(QLatin1String("qflen:")))
            number = err::FieldTooSmall;
        else if (name.startsWith(QLatin1String("qfzl:")))
            number = err::ZeroLength;
        else if (name.startsWith(QLatin1String("qfreq:")))
            number = err::IndexNull;
        else if (name.startsWith(QLatin1String("qfnn:")))
            number = err::RequiredNull;
        else
            number = err::Reserved;
        // Drops the tag, so qfzl:Code is reported as Code. A name without a colon stays whole,
        // because indexOf() gives -1 and the cut then starts at 0.
        desc = message(number, name.mid(name.indexOf(QLatin1Char(':')) + 1), QString::number(ext));
    } else {
        // Constraint kinds other than NOT NULL and CHECK, a clash in a unique index among them,
        // keep the DuplicateKey set at the start.
        desc = message(number);
    }
    if (description) *description = desc;
    return number;
}

// Ends in an exception on every path. context fills the placeholder in the messages about opening
// or recognizing a file, so callers pass the database path.
void raiseSqlite(sqlite3* db, int rc, const QString& context)
{
    QString desc;
    // Constraint failures go first because they need the extended code and the constraint's name,
    // which the switch below does not look at.
    if (const long n = constraintError(db, rc, &desc)) raise(n, desc);
    // Without a connection there is no specific message, so the general text for the code stands
    // in.
    const QString sqliteText = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Masking folds variants into their primary code: 517, a busy snapshot, is 2 * 256 + 5 and
    // lands on SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raise(err::Locked, message(err::Locked));
    case SQLITE_READONLY: raise(err::ReadOnly, message(err::ReadOnly));
    case SQLITE_CORRUPT: raise(err::CannotOpen, message(err::CannotOpen, context));
    case SQLITE_NOTADB: raise(err::UnrecognizedFormat, message(err::UnrecognizedFormat, context));
    case SQLITE_IOERR:
    case SQLITE_FULL: raise(err::DiskOrNetwork, message(err::DiskOrNetwork));
    case SQLITE_CANTOPEN: raise(err::NoPermission, message(err::NoPermission, context));
    case SQLITE_PERM:
    case SQLITE_AUTH: raise(err::NoPermission, message(err::NoPermission, context));
    default: break;
    }
    // The text order's LIKE refuses a pattern it cannot read, one that comes from a column's value.
    if (rc == SQLITE_ERROR && sqliteText == QLatin1String("invalid pattern"))
        raise(err::SyntaxInExpression, QStringLiteral("Invalid pattern string."));
    // Must stay ahead of the fallback below, which would otherwise report an oversized statement
    // as a reserved error.
    if (beyondLimits(rc, sqliteText)) raise(err::QueryTooComplex, message(err::QueryTooComplex));
    // Whatever is left keeps its full code and SQLite's own text in parentheses, so the cause can
    // still be traced.
    raise(err::Reserved, message(err::Reserved, QString::number(rc)) + QStringLiteral(" (") + sqliteText + QLatin1Char(')'));
}

} // namespace qf::jet::detail

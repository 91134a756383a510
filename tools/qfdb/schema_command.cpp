// qfdb schema: lists a file's recorded options, then each table with its columns and indexes,
// in the layout the fixture tests compare against.
#include "commands.h"
#include "platform/jet/jet.h"

namespace qfdb {

namespace jet = qf::jet;

namespace {

// The words that follow a definition, in the order they are listed.
template <typename Def>
struct Flag {
    // Appended by flagWords with one space in front, so the word itself carries no spacing.
    const char* word;
    // A pointer to a bool member, which lets one function test the flags of both column and index
    // definitions.
    bool Def::*member;
};

constexpr Flag<jet::FieldDef> kFieldFlags[] = {
    {"REQUIRED", &jet::FieldDef::required},
    {"ZEROLENGTH", &jet::FieldDef::allowZeroLength},
    {"AUTOINCREMENT", &jet::FieldDef::autoIncrement},
};

constexpr Flag<jet::IndexDef> kIndexFlags[] = {
    {"PRIMARY", &jet::IndexDef::primary},
    {"UNIQUE", &jet::IndexDef::unique},
    {"REQUIRED", &jet::IndexDef::required},
    {"CLUSTERED", &jet::IndexDef::clustered},
};

// Walks the table in order and adds the word of each flag that is set. An index that is primary
// and unique gives " PRIMARY UNIQUE"; with no flag set the result is empty, so callers append it
// without a separator of their own.
template <typename Def, size_t N>
QString flagWords(const Def& def, const Flag<Def> (&flags)[N])
{
    QString out;
    for (const Flag<Def>& f : flags)
        if (def.*(f.member)) out += u' ' + QLatin1String(f.word);
    return out;
}

QString columnLine(const jet::FieldDef& f)
{
    QString type = jet::fieldTypeName(f.type);
    // Only a Text column shows a size; other types are listed by name alone.
    if (f.type == jet::FieldType::Text) type += QStringLiteral("(%1)").arg(f.effectiveSize());
    return QStringLiteral("  COLUMN %1 %2").arg(f.name, type) + flagWords(f, kFieldFlags) + u'\n';
}

QString indexLine(const jet::IndexDef& x)
{
    return QStringLiteral("  INDEX %1 %2").arg(x.name, x.column) + flagWords(x, kIndexFlags) + u'\n';
}

} // namespace

int runSchema(const QStringList& args)
{
    if (args.size() != 1) throw UsageError{QStringLiteral("schema takes a FILE")};
    jet::Database db = jet::Database::open(args[0], jet::OpenMode::ReadOnly);
    QString out = QStringLiteral("format %1 encrypted %2\n")
                      .arg(db.is16Bit() ? QLatin1String("16-bit") : QLatin1String("current"),
                           db.isEncrypted() ? QLatin1String("yes") : QLatin1String("no"));
    for (const QString& table : db.tableNames()) {
        out += QStringLiteral("TABLE %1\n").arg(table);
        for (const jet::FieldDef& f : db.fields(table)) out += columnLine(f);
        for (const jet::IndexDef& x : db.indexes(table)) out += indexLine(x);
    }
    // The listing is collected in full and written after the close, so an error thrown while
    // reading leaves standard output empty instead of holding half a schema.
    db.close();
    writeUtf8(stdout, out);
    return 0;
}

} // namespace qfdb

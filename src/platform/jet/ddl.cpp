// Translation of the engine's DDL: CREATE TABLE, CREATE INDEX, ALTER TABLE ... ADD and DROP become the
// table, column and index definitions that the schema code carries out.
#include "platform/jet/reader.h"

namespace qf::jet::detail {

namespace {

// Reads one CREATE, ALTER or DROP statement from left to right and stores what it declares in the
// Translation behind t_; it executes nothing itself. The first keyword picks create(), alter() or
// drop(), and each of these sets t_->kind and fills the parts that kind needs. CREATE TABLE and
// ALTER TABLE share columnDef() for a column's type, size and constraints. Input that does not fit
// the grammar goes to fail() or raise(), and each statement form ends with a check that no token
// is left over.
class DdlParser : StatementReader {
public:
    explicit DdlParser(const StatementReader& at)
        : StatementReader(at)
    {}

    void run()
    {
        if (acceptKw("CREATE"))
            create();
        else if (acceptKw("ALTER"))
            alter();
        else if (acceptKw("DROP"))
            drop();
        else
            raise(err::InvalidSql, message(err::InvalidSql));
    }

private:
    void create();
    void alter();
    void drop();
    FieldDef columnDef(std::vector<IndexDef>* indexes, const QString& tableName);
};

// The engine's type names in its DDL.
bool ddlType(const QString& word, FieldDef& f)
{
    struct Name {
        const char* name;
        FieldType type;
        bool counter;
    };
    static const Name names[] = {
        {"TEXT", FieldType::Text, false},         {"CHAR", FieldType::Text, false},
        {"VARCHAR", FieldType::Text, false},      {"STRING", FieldType::Text, false},
        {"ALPHANUMERIC", FieldType::Text, false}, {"MEMO", FieldType::Memo, false},
        {"LONGTEXT", FieldType::Memo, false},     {"NOTE", FieldType::Memo, false},
        {"BYTE", FieldType::Byte, false},         {"TINYINT", FieldType::Byte, false},
        {"INTEGER1", FieldType::Byte, false},     {"SHORT", FieldType::Integer, false},
        {"SMALLINT", FieldType::Integer, false},  {"INTEGER2", FieldType::Integer, false},
        {"INTEGER", FieldType::Integer, false},   {"INT", FieldType::Long, false},
        {"LONG", FieldType::Long, false},         {"INTEGER4", FieldType::Long, false},
        {"SINGLE", FieldType::Single, false},     {"REAL", FieldType::Single, false},
        {"FLOAT4", FieldType::Single, false},     {"DOUBLE", FieldType::Double, false},
        {"FLOAT", FieldType::Double, false},      {"FLOAT8", FieldType::Double, false},
        {"NUMBER", FieldType::Double, false},     {"NUMERIC", FieldType::Double, false},
        {"CURRENCY", FieldType::Currency, false}, {"MONEY", FieldType::Currency, false},
        {"DATETIME", FieldType::DateTime, false}, {"DATE", FieldType::DateTime, false},
        {"TIME", FieldType::DateTime, false},     {"TIMESTAMP", FieldType::DateTime, false},
        {"BIT", FieldType::Boolean, false},       {"YESNO", FieldType::Boolean, false},
        {"LOGICAL", FieldType::Boolean, false},   {"BOOLEAN", FieldType::Boolean, false},
        {"LOGICAL1", FieldType::Boolean, false},  {"COUNTER", FieldType::Long, true},
        {"AUTOINCREMENT", FieldType::Long, true},
    };
    // The table holds capitals, so raising the word first makes the match ignore case: varchar
    // finds VARCHAR and gives FieldType::Text.
    const QString u = word.toUpper();
    for (const Name& n : names) {
        if (u != QLatin1String(n.name)) continue;
        f.type = n.type;
        // Counter columns have no type of their own: COUNTER and AUTOINCREMENT give a Long with
        // this flag set, and the other names clear it.
        f.autoIncrement = n.counter;
        return true;
    }
    // f is left as it came, so the caller must test the result before it uses the type.
    return false;
}

// Reads name, type, optional size and then constraints in any order, up to the first token that is
// none of these, which stays for the caller. Keys are appended to indexes; a null pointer means
// the statement cannot declare them, and PRIMARY or UNIQUE then fails. For example, Id LONG NOT
// NULL PRIMARY KEY gives a required Long field and an index PrimaryKey on Id.
FieldDef DdlParser::columnDef(std::vector<IndexDef>* indexes, const QString& tableName)
{
    FieldDef f;
    f.name = name();
    const Token& typeTok = next();
    if ((typeTok.kind != Token::Name && typeTok.kind != Token::Keyword) || !ddlType(typeTok.text, f)) fail();
    if (acceptSym("(")) {
        const Token& n = next();
        if (n.kind != Token::Literal) fail();
        f.size = static_cast<int>(lx_.literals[static_cast<size_t>(n.literal)].i);
        expectSym(")");
    }
    // Columns made by statements keep the engine's defaults: not required, no empty text.
    for (;;) {
        if (acceptKw("NOT")) {
            expectKw("NULL");
            f.required = true;
            continue;
        }
        if (acceptKw("NULL")) continue;
        QString cname;
        // The name belongs to the PRIMARY or UNIQUE that follows directly; it is declared inside
        // the loop so that it cannot carry over to a later constraint.
        if (acceptKw("CONSTRAINT")) cname = name();
        if (acceptKw("PRIMARY")) {
            expectKw("KEY");
            if (!indexes) fail();
            IndexDef ix;
            ix.name = cname.isEmpty() ? QStringLiteral("PrimaryKey") : cname;
            ix.column = f.name;
            // A primary key implies unique and required on the index; the field's own required
            // flag changes only through NOT NULL.
            ix.primary = ix.unique = ix.required = true;
            indexes->push_back(ix);
            continue;
        }
        if (acceptKw("UNIQUE")) {
            if (!indexes) fail();
            IndexDef ix;
            // An unnamed UNIQUE on column Code of table Orders becomes Orders_Code. Both parts go
            // into one arg() call, so a percent sign in the table name is not taken for a
            // placeholder.
            ix.name = cname.isEmpty() ? QStringLiteral("%1_%2").arg(tableName, f.name) : cname;
            ix.column = f.name;
            ix.unique = true;
            indexes->push_back(ix);
            continue;
        }
        // A name that no PRIMARY or UNIQUE took up is an error, so CONSTRAINT c NOT NULL is
        // refused here.
        if (!cname.isEmpty()) fail();
        break;
    }
    return f;
}

void DdlParser::create()
{
    if (acceptKw("TABLE")) {
        t_->kind = Translation::CreateTable;
        syntaxError_ = err::SyntaxInCreate;
        TableDef& td = t_->tableDef;
        td.name = name();
        expectSym("(");
        do {
            // These words are only looked at, not consumed, because the branch below still has to
            // tell the constraint forms apart; other words start a column.
            if (isKw("CONSTRAINT") || isKw("PRIMARY") || isKw("UNIQUE")) {
                QString cname;
                if (acceptKw("CONSTRAINT")) cname = name();
                IndexDef ix;
                if (acceptKw("PRIMARY")) {
                    expectKw("KEY");
                    ix.primary = ix.unique = ix.required = true;
                } else {
                    expectKw("UNIQUE");
                    ix.unique = true;
                }
                expectSym("(");
                ix.column = name();
                if (acceptSym(",")) raise(err::Reserved, QStringLiteral("An index covers one column."));
                expectSym(")");
                // Without a name, a table-level UNIQUE is called after its column alone, unlike
                // the one in columnDef(), which puts the table name in front.
                ix.name = cname.isEmpty() ? (ix.primary ? QStringLiteral("PrimaryKey") : ix.column) : cname;
                td.indexes.push_back(ix);
                // In a do-while, continue goes to the condition, so the comma after a constraint
                // is still consumed and decides whether another item follows.
                continue;
            }
            td.fields.push_back(columnDef(&td.indexes, td.name));
        } while (acceptSym(","));
        expectSym(")");
        if (peek().kind != Token::End) fail();
        return;
    }
    bool unique = acceptKw("UNIQUE");
    if (!acceptKw("INDEX")) raise(err::InvalidSql, message(err::InvalidSql));
    t_->kind = Translation::CreateIndex;
    syntaxError_ = err::SyntaxInCreate;
    IndexDef& ix = t_->indexDef;
    ix.name = name();
    ix.unique = unique;
    expectKw("ON");
    t_->table = name();
    expectSym("(");
    ix.column = name();
    // The sort direction is accepted but not recorded, so ASC and DESC give the same definition.
    if (!acceptKw("ASC")) acceptKw("DESC");
    if (acceptSym(",")) raise(err::Reserved, QStringLiteral("An index covers one column."));
    expectSym(")");
    if (acceptKw("WITH")) {
        // At least one option must follow WITH, and further ones stand side by side without
        // commas. IGNORE NULL is read and leaves the definition unchanged.
        do {
            if (acceptKw("PRIMARY")) {
                ix.primary = true;
                ix.required = true;
            } else if (acceptKw("DISALLOW")) {
                expectKw("NULL");
                ix.required = true;
            } else if (acceptKw("IGNORE"))
                expectKw("NULL");
            else
                fail();
        } while (true && (isKw("PRIMARY") || isKw("DISALLOW") || isKw("IGNORE")));
    }
    if (peek().kind != Token::End) fail();
}

void DdlParser::alter()
{
    syntaxError_ = err::SyntaxInAlter;
    expectKw("TABLE");
    t_->table = name();
    expectKw("ADD");
    acceptKw("COLUMN");
    t_->kind = Translation::AddColumn;
    // The null pointer makes columnDef() refuse PRIMARY and UNIQUE, since this translation carries
    // a single field and has no list for indexes.
    t_->fieldDef = columnDef(nullptr, t_->table);
    if (peek().kind != Token::End) fail();
}

void DdlParser::drop()
{
    if (acceptKw("TABLE")) {
        t_->kind = Translation::DropTable;
        t_->table = name();
    } else if (acceptKw("INDEX")) {
        t_->kind = Translation::DropIndex;
        t_->indexDef.name = name();
        expectKw("ON");
        t_->table = name();
    } else {
        raise(err::InvalidSql, message(err::InvalidSql));
    }
    if (peek().kind != Token::End) fail();
}

} // namespace

// The parser is a temporary copy of the reader, so its results reach the caller only through the
// Translation that t_ points to.
void StatementReader::translateDdl(StatementReader& reader) { DdlParser(reader).run(); }

} // namespace qf::jet::detail

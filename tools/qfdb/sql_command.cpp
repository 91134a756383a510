// qfdb sql: runs one statement, or one statement per line of standard input, through the
// database layer and prints the rows of a SELECT or the number of rows any other statement changed.
#include "commands.h"
#include "platform/jet/jet.h"
#include <algorithm>
#include <iostream>
#include <string>

namespace qfdb {

namespace jet = qf::jet;

namespace {

// Text is printed as stored, with the characters that would break the line-and-TAB layout escaped.
QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\0': out += QLatin1String("\\0"); break;
        default: out += c;
        }
    }
    return out;
}

QString formatValue(const jet::Value& v)
{
    switch (v.kind()) {
    case jet::Value::Kind::Null: return QStringLiteral("\\N");
    case jet::Value::Kind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case jet::Value::Kind::Date: {
        const jet::DateParts p = jet::partsFromSerial(v.toDouble());
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    }
    case jet::Value::Kind::Text: return escapeText(v.toString());
    case jet::Value::Kind::Integer:
    case jet::Value::Kind::Double:
    case jet::Value::Kind::Currency: return v.toString();
    }
    return v.toString();
}

bool isSelect(const QString& sql)
{
    const QString trimmed = sql.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isLetter()) ++end;
    return trimmed.left(end).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

void runStatement(jet::Database& db, const QString& sql)
{
    if (!isSelect(sql)) {
        const long affected = db.execute(sql);
        writeUtf8(stdout, QString::number(affected) + u'\n');
        return;
    }
    jet::Recordset rs = db.openSnapshot(sql);
    const int columns = rs.fieldCount();
    for (; !rs.eof(); rs.moveNext()) {
        QString line;
        for (int i = 0; i < columns; ++i) {
            if (i > 0) line += u'\t';
            line += formatValue(rs.field(i));
        }
        line += u'\n';
        writeUtf8(stdout, line);
    }
}

// Statements from standard input, one a line; blank lines are passed over. The first error ends
// the run (it propagates to main()), so a script never goes on after a failed step.
void runStatementsFromInput(jet::Database& db)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const QString sql = QString::fromUtf8(line.data(), qsizetype(line.size())); // NUL bytes included
        if (sql.trimmed().isEmpty()) continue;
        runStatement(db, sql);
        std::fflush(stdout);
    }
}

struct SqlOptions {
    bool create = false;
    jet::OpenMode mode = jet::OpenMode::Shared;
    QString file;
    QString statement;
};

// The open modes the options ask for; without one the file is opened shared.
const struct {
    const char* option;
    jet::OpenMode mode;
} kModeOptions[] = {
    {"--readonly", jet::OpenMode::ReadOnly},
    {"--exclusive", jet::OpenMode::Exclusive},
};

SqlOptions parseOptions(const QStringList& args)
{
    SqlOptions o;
    bool modeGiven = false;
    qsizetype i = 0;
    for (; i < args.size() && args[i].startsWith(QLatin1String("--")); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--create")) {
            o.create = true;
            continue;
        }
        const auto known = std::find_if(std::begin(kModeOptions), std::end(kModeOptions),
                                        [&](const auto& m) { return a == QLatin1String(m.option); });
        if (known == std::end(kModeOptions)) throw UsageError{QStringLiteral("unknown option \"%1\"").arg(a)};
        if (modeGiven && known->mode != o.mode) throw UsageError{QStringLiteral("--readonly and --exclusive exclude each other")};
        o.mode = known->mode;
        modeGiven = true;
    }
    if (o.create && o.mode == jet::OpenMode::ReadOnly)
        throw UsageError{QStringLiteral("a file made with --create cannot be opened read-only")};
    if (args.size() - i != 2) throw UsageError{QStringLiteral("sql takes a FILE and a STATEMENT")};
    o.file = args[i];
    o.statement = args[i + 1];
    return o;
}

} // namespace

int runSql(const QStringList& args)
{
    const SqlOptions o = parseOptions(args);
    // The file is opened before the statement is looked at, so a missing or foreign file is
    // reported as such and not as a fault of the statement.
    jet::Database db = o.create ? jet::Database::create(o.file) : jet::Database::open(o.file, o.mode);
    if (o.statement == QLatin1String("-"))
        runStatementsFromInput(db);
    else
        runStatement(db, o.statement);
    db.close();
    return 0;
}

} // namespace qfdb

// qfdb create KIND ...: makes a database file of any kind through the program's own creators, so
// that fixtures and administrators get exactly the files the program makes.
#include "commands.h"
#include "core/helpers.h"
#include "db/creators.h"
#include "stderr_prompts.h"
#include <iostream>
#include <string>

namespace qfdb {

namespace db = qf::db;

namespace {

// Removes `flag` from the arguments; true when it was there.
bool takeFlag(QStringList& args, const char* flag) { return args.removeAll(QLatin1String(flag)) > 0; }

void expectCount(const QStringList& args, qsizetype least, qsizetype most, const char* usage)
{
    if (args.size() < least || args.size() > most) throw UsageError{QStringLiteral("create %1").arg(QLatin1String(usage))};
}

qint32 number(const QString& text, const char* what)
{
    bool ok = false;
    const qint32 n = text.toInt(&ok);
    if (!ok) throw UsageError{QStringLiteral("%1 must be a number: \"%2\"").arg(QLatin1String(what), text)};
    return n;
}

// TYPES: 25 IFieldType codes separated by commas, "i" after a code marking an indexed field.
void parseTypes(const QString& text, db::FieldTypeCodes& types, db::FieldFlags& indexed)
{
    const QStringList codes = text.split(u',');
    if (codes.size() != qf::kProjectFieldSlots)
        throw UsageError{QStringLiteral("TYPES must hold 25 codes, not %1").arg(codes.size())};
    for (int k = 1; k <= qf::kProjectFieldSlots; ++k) {
        QString code = codes[k - 1].trimmed();
        indexed[k] = code.endsWith(u'i', Qt::CaseInsensitive);
        if (indexed[k]) code.chop(1);
        bool ok = false;
        types[k] = code.toShort(&ok);
        if (!ok) throw UsageError{QStringLiteral("field %1 of TYPES is no type code: \"%2\"").arg(k).arg(codes[k - 1])};
    }
}

// The first line of standard input without its line end, cleaned as the login cleans what is typed.
QString passwordFromInput()
{
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    QString cleaned = qf::CleanName(QString::fromUtf8(line.data(), qsizetype(line.size())));
    // No account may be made without a password: an empty one would let anybody in as ADMIN.
    if (cleaned.isEmpty()) throw UsageError{QStringLiteral("the administrator password on standard input is empty")};
    return cleaned;
}

bool createSystem(QStringList args)
{
    const bool format16 = takeFlag(args, "--16bit");
    if (!takeFlag(args, "--admin-password-stdin")) throw UsageError{QStringLiteral("create system needs --admin-password-stdin")};
    expectCount(args, 1, 1, "system FOLDER [--16bit] --admin-password-stdin");
    const QString password = passwordFromInput();
    return db::CreateSystemDB(args[0], password, format16);
}

// index, page and annote share their arguments: N FOLDER [--16bit] [TYPES].
bool createProjectFile(const QString& kind, QStringList args)
{
    const bool format16 = takeFlag(args, "--16bit");
    expectCount(args, 2, 3, "index|page|annote N FOLDER [--16bit] [TYPES]");
    const qint32 n = number(args[0], "N");
    db::FieldTypeCodes types{};
    db::FieldFlags indexed{};
    if (args.size() == 3) parseTypes(args[2], types, indexed);
    const QString& folder = args[1];
    if (kind == QLatin1String("page")) return db::CreatePageDB(folder, n, format16);
    if (kind == QLatin1String("annote")) return db::CreateAnnoteDB(folder, n, format16);
    return db::CreateIndexDB(folder, n, format16, types, {}, indexed);
}

bool createMigrate(QStringList args)
{
    expectCount(args, 1, 1, "migrate PATH");
    return db::CreateMigrateDB(args[0]);
}

bool createAutoLoad(QStringList args)
{
    expectCount(args, 1, 1, "autoload PATH");
    return db::CreateAutoLoadDB(args[0]);
}

// NAME is the data group's name: the client's code (1 to 4 characters) and the group's four-digit
// number. The client's name defaults to the code.
bool createDataGroup(QStringList args)
{
    expectCount(args, 2, 3, "datagroup FOLDER NAME [CLIENTNAME]");
    const QString name = args[1];
    bool digits = name.size() >= 5 && name.size() <= 8;
    for (qsizetype i = name.size() - 4; digits && i < name.size(); ++i) digits = name[i].isDigit();
    if (!digits) throw UsageError{QStringLiteral("NAME must be a client code of 1 to 4 characters and a four-digit number")};
    const QString clientId = name.left(name.size() - 4);
    return db::CreateDataGroupDB(args[0], args.size() == 3 ? args[2] : clientId, clientId, name.right(4));
}

bool createDGIndex(QStringList args)
{
    expectCount(args, 3, 3, "dgindex PATH N TYPES");
    db::FieldTypeCodes types{};
    db::FieldFlags indexed{}; // every non-Memo column of a data group's table carries its index
    parseTypes(args[2], types, indexed);
    return db::CreateDGIndexTable(args[0], {}, types, number(args[1], "N"));
}

struct Kind {
    const char* name;
    bool (*run)(const QString& kind, QStringList args);
};

template <bool (*F)(QStringList)>
bool plain(const QString&, QStringList args)
{
    return F(std::move(args));
}

constexpr Kind kKinds[] = {
    {"system", plain<createSystem>},       {"index", createProjectFile},      {"page", createProjectFile},
    {"annote", createProjectFile},         {"migrate", plain<createMigrate>}, {"autoload", plain<createAutoLoad>},
    {"datagroup", plain<createDataGroup>}, {"dgindex", plain<createDGIndex>},
};

} // namespace

int runCreate(const QStringList& args)
{
    if (args.isEmpty()) throw UsageError{QStringLiteral("create takes a KIND")};
    const QString& kind = args[0];
    for (const Kind& k : kKinds) {
        if (kind != QLatin1String(k.name)) continue;
        PromptsOnStderr prompts;
        return k.run(kind, args.mid(1)) ? 0 : 1;
    }
    throw UsageError{QStringLiteral("unknown KIND \"%1\"").arg(kind)};
}

} // namespace qfdb

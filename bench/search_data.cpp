// The search benchmark's data: the project definition, the layer's central folder and index
// database filled through statements, and the plain SQLite copy built beside it on a second thread.
#include "search_data.h"
#include "benchfiles.h"
#include "core/errors.h"
#include "core/fieldtype.h"
#include "db/creators.h"
#include <QDir>
#include <QFile>
#include <exception>
#include <stdexcept>
#include <thread>

namespace qfbench {

namespace jet = qf::jet;

namespace {

// Rows per transaction: the benchmark does not time the build, so it commits less often than an import.
constexpr long kBuildBatch = 10000;

qint16 fieldTypeOf(jet::FieldType t)
{
    switch (t) {
    case jet::FieldType::Boolean: return qf::ftBoolean;
    case jet::FieldType::Long: return qf::ftNumber;
    case jet::FieldType::Currency: return qf::ftCurrency;
    case jet::FieldType::Double: return qf::ftDoubleNumber;
    case jet::FieldType::DateTime: return qf::ftDate;
    case jet::FieldType::Memo: return qf::ftMemo;
    // Column types without a case of their own are stored as text fields.
    default: return qf::ftText;
    }
}

// The generator's row as a loader writes it: no security list is Null (the column takes no empty
// text), and every third data group was loaded without page texts.
void asLoaded(std::vector<jet::Value>& row)
{
    // Both columns are found by position: the security list must stay second to last and the page
    // texts last in the generator's row.
    jet::Value& secureList = row[row.size() - 2];
    if (secureList.toString().isEmpty()) secureList = jet::Value::null();
    // The number starts after two leading characters. A number of 9 loses its page texts and 10
    // keeps them; a rest that is not a number reads as 0 and so loses them too.
    const QString dataGroup = row[1].toString();
    if (dataGroup.mid(2).toLong() % 3 == 0) row.back() = jet::Value::null();
}

QString tableName(int t) { return QStringLiteral("INDEX") + QString::number(t); }

void buildLayerFiles(long rows)
{
    const QString folder = searchCentralFolder();
    const qf::ProjectRecord project = searchProject();
    qf::db::FieldTypeCodes types{};
    qf::db::FieldFlags indexed{};
    QStringList names;
    // Slots count from 1 while the list of names counts from 0, so the name of slot 1 is names[0].
    for (int f = 1; f <= qf::kProjectFieldSlots; ++f) {
        types[size_t(f)] = project.gIDType[size_t(f)];
        names << project.gIDName[size_t(f)];
    }
    // Only indexes on the IFIELD columns become flags: "IFIELD2" leaves "2" after its six letters
    // and sets indexed[2].
    for (const BenchIndex& x : index1Indexes())
        if (x.column.startsWith(QLatin1String("IFIELD"))) indexed[size_t(x.column.mid(6).toInt())] = true;

    QDir().mkpath(folder);
    qf::UnattendedScope unattended;
    // The index database is attempted only when the system database was made; either failure ends
    // the build before a row is written.
    if (!qf::db::CreateSystemDB(folder, QStringLiteral("BENCH"), false) ||
        !qf::db::CreateIndexDB(folder, kSearchProjectId, false, types, names, indexed))
        throw std::runtime_error("the central folder or the index database was not made");

    jet::Database db =
        jet::Database::open(qf::db::ProjectFilePath(folder, QStringLiteral("INDX"), kSearchProjectId), jet::OpenMode::Exclusive);
    // The heads are made once, before the rows, and heads[0] belongs to INDEX1, hence the minus 1
    // when a row picks its head.
    std::vector<QString> heads;
    for (int t = 1; t <= qf::kIndexTables; ++t) heads.push_back(layerInsertHead(tableName(t)));
    RowGenerator gen;
    writeInBatches(rows, kBuildBatch, jet::BeginTrans, jet::CommitTrans, [&] {
        std::vector<jet::Value> row = gen.next();
        asLoaded(row);
        const QString& head = heads[size_t(indexTableOf(row[0].toInteger()) - 1)];
        if (db.execute(layerInsert(head, row)) != 1) throw std::runtime_error("the layer refused a row");
    });
    db.close();
}

void buildPlainFile(long rows)
{
    PlainDb p(plainSearchFile(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // One prepared statement per table, in table order, is reused for every row; the table has to
    // exist before its insert can be prepared.
    std::vector<sqlite3_stmt*> inserts;
    for (int t = 1; t <= qf::kIndexTables; ++t) {
        createPlainTable(p, tableName(t));
        sqlite3_stmt* st = nullptr;
        checkSqlite(p.db, sqlite3_prepare_v2(p.db, plainInsert(tableName(t)).toUtf8().constData(), -1, &st, nullptr), "prepare");
        inserts.push_back(st);
    }
    RowGenerator gen;
    writeInBatches(
        rows, kBuildBatch, [&] { p.begin(); }, [&] { p.commit(); },
        [&] {
            std::vector<jet::Value> row = gen.next();
            // The same adjustment and the same choice of table as in buildLayerFiles; a change to
            // one builder must be made in the other, or the two files stop matching.
            asLoaded(row);
            sqlite3_stmt* st = inserts[size_t(indexTableOf(row[0].toInteger()) - 1)];
            bindPlainRow(st, row);
            checkSqlite(p.db, sqlite3_step(st), "insert");
            // A stepped statement must be reset before the next row can be bound to it.
            sqlite3_reset(st);
        });
    for (sqlite3_stmt* st : inserts) sqlite3_finalize(st);
}

} // namespace

qf::ProjectRecord searchProject()
{
    qf::ProjectRecord p;
    p.gProjName = QStringLiteral("CLAIMS");
    p.gProjID = kSearchProjectId;
    p.gProjFullText = true;
    const std::vector<BenchColumn>& columns = index1Columns();
    int dates = 0;
    for (const BenchColumn& c : columns) {
        if (!c.name.startsWith(QLatin1String("IFIELD"))) continue;
        // The digits after "IFIELD" are the slot number, so "IFIELD12" fills slot 12.
        const size_t f = size_t(c.name.mid(6).toInt());
        const qint16 type = fieldTypeOf(c.type);
        p.gIDType[f] = type;
        p.gIDName[f] = f == 1 ? QStringLiteral("NAME")
            : f == 2          ? QStringLiteral("ACCOUNT")
                              : QStringLiteral("FIELD ") + QString::number(f);
        // The date fields alternate: the first, third and so on get the format, the second, fourth
        // and so on an empty one.
        if (type == qf::ftDate) p.gIDFormat[f] = dates++ % 2 ? QString() : QStringLiteral("mm/dd/yyyy");
        if (type == qf::ftCurrency) p.gIDFormat[f] = QStringLiteral("Currency");
        if (type == qf::ftBoolean) p.gIDFormat[f] = QStringLiteral("Yes/No");
    }
    p.gIDWildcard[1] = 2; // a trailing "*"
    return p;
}

QString searchCentralFolder() { return benchFolder().filePath(QStringLiteral("SEARCHCENTRAL")) + u'/'; }
QString plainSearchFile() { return benchFolder().filePath(QStringLiteral("PLAININDX.DB")); }

// Subtracting 1 keeps a multiple of 1000 with the block it ends: 1 to 1000 give table 1, 1001
// gives 2, 10000 gives 10, and 10001 wraps round to 1. Ids are expected to start at 1.
int indexTableOf(qint64 indexId) { return int((indexId - 1) / 1000 % qf::kIndexTables) + 1; }

void ensureSearchFiles()
{
    static bool built = false;
    if (built) return;
    // Set before the second thread starts, because changing the environment while another thread
    // may be reading it is not thread-safe.
    qputenv("QUILLFILE_HOME", QFile::encodeName(benchFolder().path()));
    const long rows = benchRowCount();
    std::exception_ptr plainFailure;
    std::thread plain([&] {
        // An exception that leaves a thread's function ends the whole program, so it is kept here
        // and rethrown on the calling thread after the join.
        try {
            buildPlainFile(rows);
        } catch (...) {
            plainFailure = std::current_exception();
        }
    });
    try {
        buildLayerFiles(rows);
    } catch (...) {
        // Destroying a thread that was not joined ends the program too, so the join comes before
        // the rethrow. If both builds fail, the layer's error is the one reported.
        plain.join();
        throw;
    }
    plain.join();
    if (plainFailure) std::rethrow_exception(plainFailure);
    // Set only after both builds succeeded, so a call after a failure builds again.
    built = true;
}

} // namespace qfbench

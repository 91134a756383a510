// Every kind of database file, made by `qfdb create` in one process and listed by `qfdb schema` in
// another: tables, columns, types, lengths, flags and indexes in order, compared with the layouts below.
#include "db/db_support.h"
#include <gtest/gtest.h>

namespace {

using namespace dbtest;

// Lines holding "{n}" that stand together are written once and mean the whole group for field
// slot 1, then slot 2, and so on to 25; "{t}" in a block repeated per partition is its number.
QString ExpandSlots(const QString& text)
{
    // A layout that starts or ends with a line break gives an empty first or last element here;
    // the loop drops those.
    const QStringList lines = text.split(u'\n');
    QString out;
    // The loop header has no increment because each branch moves i itself: by one for a plain
    // line, or past the whole group for lines with a slot number.
    for (qsizetype i = 0; i < lines.size();) {
        if (!lines[i].contains(QLatin1String("{n}"))) {
            if (!lines[i].isEmpty()) out += lines[i] + u'\n';
            ++i;
            continue;
        }
        // A group is an unbroken run of lines with the placeholder, and the first line without it
        // ends the run. The five ID lines of PROJECTSETUP are therefore one group and become 125
        // lines.
        qsizetype end = i;
        while (end < lines.size() && lines[end].contains(QLatin1String("{n}"))) ++end;
        // The slot is the outer loop, so the result runs IDNAME1, IDTYPE1 and so on to IDOPTIONS1,
        // and only then IDNAME2. With the loops exchanged all the names would come first, and the
        // comparison, which depends on column order, would fail. Each line is copied before the
        // replacement, as replace changes the string it is called on.
        for (int n = 1; n <= 25; ++n)
            for (qsizetype j = i; j < end; ++j)
                out += QString(lines[j]).replace(QLatin1String("{n}"), QString::number(n)) + u'\n';
        i = end;
    }
    return out;
}

// Writes the whole block ten times, with 1 to 10 for the placeholder. Nothing is added between the
// copies and blank lines are not dropped, so a block must begin directly with its TABLE line and
// end with a line break.
QString Partitions(const QString& block)
{
    QString out;
    for (int t = 1; t <= 10; ++t) out += QString(block).replace(QLatin1String("{t}"), QString::number(t));
    return out;
}

// The line break after the opening bracket is dropped by ExpandSlots, so this text has to go
// through it before it is compared. Columns without REQUIRED, such as IDOPTIONS and AUTOTYPE, may
// be null. Index names need to be unique only within a table: USERIDIDX stands in both USERINFO
// and RIGHTSINFO. PROJIDIDX is listed as primary without UNIQUE, whereas USERIDIDX of USERINFO
// carries both words; the comparison is exact, so such differences matter.
const char* const kSystemTables = R"(
TABLE DBINFO
  COLUMN DB16BIT BOOLEAN REQUIRED
TABLE PROJECTSETUP
  COLUMN PROJNAME TEXT(255) REQUIRED
  COLUMN PROJID LONG REQUIRED
  COLUMN APPENDONLY BOOLEAN REQUIRED
  COLUMN FULLTEXT BOOLEAN REQUIRED
  COLUMN IDNAME{n} TEXT(255) REQUIRED ZEROLENGTH
  COLUMN IDTYPE{n} INTEGER REQUIRED
  COLUMN IDINDEXED{n} BOOLEAN REQUIRED
  COLUMN IDFORMAT{n} TEXT(255) REQUIRED ZEROLENGTH
  COLUMN IDOPTIONS{n} MEMO
  INDEX PROJNAMEIDX PROJNAME REQUIRED
  INDEX PROJIDIDX PROJID PRIMARY REQUIRED
TABLE USERINFO
  COLUMN USERNAME TEXT(255) REQUIRED
  COLUMN PASSWORD TEXT(255) REQUIRED ZEROLENGTH
  COLUMN USERADMIN INTEGER REQUIRED
  COLUMN MEMBERS MEMO REQUIRED ZEROLENGTH
  COLUMN USERID LONG REQUIRED
  INDEX USERIDIDX USERID PRIMARY UNIQUE REQUIRED CLUSTERED
TABLE RIGHTSINFO
  COLUMN USERID LONG REQUIRED
  COLUMN PROJNAME TEXT(255) REQUIRED
  COLUMN PROJRIGHTS TEXT(255) REQUIRED ZEROLENGTH
  INDEX USERIDIDX USERID REQUIRED
  INDEX PROJNAMEIDX PROJNAME REQUIRED
TABLE DGINFO
  COLUMN DGNAME TEXT(8) REQUIRED
  COLUMN ASSOCPROJS MEMO REQUIRED
  COLUMN DGPATH MEMO REQUIRED
  COLUMN DGTYPE INTEGER REQUIRED
  COLUMN LOADDATE DATETIME REQUIRED
  COLUMN LASTIDNUM MEMO REQUIRED ZEROLENGTH
  INDEX DGNAMEIDX DGNAME PRIMARY UNIQUE REQUIRED
TABLE SYSINFO
  COLUMN DBVERSION LONG REQUIRED
TABLE DOCSECINFO
  COLUMN LEVELNAME TEXT(255) REQUIRED
  COLUMN LEVELID LONG REQUIRED
  COLUMN PROJID LONG REQUIRED
  COLUMN MEMBERS MEMO REQUIRED ZEROLENGTH
  COLUMN AUTOFROM MEMO REQUIRED ZEROLENGTH
  COLUMN AUTOTO MEMO REQUIRED ZEROLENGTH
  COLUMN AUTOTYPE TEXT(255) ZEROLENGTH
  INDEX LEVELIDIDX LEVELID PRIMARY UNIQUE REQUIRED CLUSTERED
)";

// The text starts on the opening line because Partitions keeps blank lines. PAGEID is numbered by
// the database and unique within its table, while the index on INDEXID is not unique, so several
// rows may carry the same INDEXID.
const char* const kPageTable = R"(TABLE PAGE{t}
  COLUMN PAGEID LONG REQUIRED AUTOINCREMENT
  COLUMN INDEXID LONG REQUIRED
  COLUMN DATAGROUP TEXT(255) REQUIRED
  COLUMN IMAGELIST MEMO REQUIRED
  INDEX PAGEIDIDX PAGEID PRIMARY UNIQUE REQUIRED
  INDEX INDEXIDIDX INDEXID REQUIRED
)";

// IMAGEIDX is neither primary nor unique: the same page key may stand in two data groups.
const char* const kAnnoteTable = R"(TABLE ANNOTE
  COLUMN IMAGE TEXT(255) REQUIRED
  COLUMN DATAGROUP TEXT(255) REQUIRED
  COLUMN ANNOTE LONG REQUIRED
  INDEX IMAGEIDX IMAGE REQUIRED
)";

// Fields: 1 Text indexed, 2 Number, 3 empty, 4 Memo flagged indexed, 5 Boolean indexed, 6 Currency,
// 7 Double indexed, 8 Date, 9 creation date indexed, 10 the unlisted code 3 flagged indexed.
const char* const kMixedTypes = "10i,4,0,12i,1i,5,7i,8,108i,3i,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
// Columns keep the number of their slot, so the gaps show which slots gave nothing: slot 3 has
// code 0, and slot 10 has the unlisted code and gets neither a column nor an index in spite of its
// flag. Slot 4 gets its Memo column, but no index although it is flagged. That leaves indexes for
// slots 1, 5, 7 and 9. SECURELIST and FULLTEXT come after the fields and may be null.
const char* const kMixedIndexTable = R"(TABLE INDEX{t}
  COLUMN INDEXID LONG REQUIRED
  COLUMN DATAGROUP TEXT(255) REQUIRED
  COLUMN TYPE LONG REQUIRED
  COLUMN SECURE INTEGER REQUIRED
  COLUMN IFIELD1 TEXT(255) REQUIRED ZEROLENGTH
  COLUMN IFIELD2 LONG REQUIRED
  COLUMN IFIELD4 MEMO REQUIRED ZEROLENGTH
  COLUMN IFIELD5 BOOLEAN REQUIRED
  COLUMN IFIELD6 CURRENCY REQUIRED
  COLUMN IFIELD7 DOUBLE REQUIRED
  COLUMN IFIELD8 DATETIME REQUIRED
  COLUMN IFIELD9 DATETIME REQUIRED
  COLUMN SECURELIST MEMO
  COLUMN FULLTEXT MEMO
  INDEX INDEXIDIDX INDEXID PRIMARY UNIQUE REQUIRED
  INDEX IFIELDIDX1 IFIELD1 REQUIRED
  INDEX IFIELDIDX5 IFIELD5 REQUIRED
  INDEX IFIELDIDX7 IFIELD7 REQUIRED
  INDEX IFIELDIDX9 IFIELD9 REQUIRED
)";
// The mixed layout without its field columns and their indexes: what is left is the fixed part
// that each partition has whatever the project's fields are.
const char* const kEmptyIndexTable = R"(TABLE INDEX{t}
  COLUMN INDEXID LONG REQUIRED
  COLUMN DATAGROUP TEXT(255) REQUIRED
  COLUMN TYPE LONG REQUIRED
  COLUMN SECURE INTEGER REQUIRED
  COLUMN SECURELIST MEMO
  COLUMN FULLTEXT MEMO
  INDEX INDEXIDIDX INDEXID PRIMARY UNIQUE REQUIRED
)";

// Here a single line forms the group, giving 25 Memo columns in a row between PROJID and INDEXID.
// All fields are Memo whatever their type in the project, and the index on INDEXID is not unique.
const char* const kMigrateTables = R"(
TABLE MIGRATEDB
  COLUMN MIGRATEID LONG REQUIRED AUTOINCREMENT
  COLUMN PROJNAME TEXT(255) REQUIRED
  COLUMN PROJID LONG REQUIRED
  COLUMN IFIELD{n} MEMO REQUIRED ZEROLENGTH
  COLUMN INDEXID LONG REQUIRED
  COLUMN TYPE LONG REQUIRED
  COLUMN DATAGROUP TEXT(255) REQUIRED
  COLUMN IMAGELIST MEMO REQUIRED
  COLUMN MIGRATED BOOLEAN REQUIRED
  INDEX INDEXIDIDX INDEXID REQUIRED
)";

// There is no slot placeholder here, yet the text still needs ExpandSlots to drop the line break
// at its start. The table has no index, not even on its automatic number.
const char* const kAutoLoadTables = R"(
TABLE AUTOLOADDB
  COLUMN LOADID LONG REQUIRED AUTOINCREMENT
  COLUMN PATH MEMO REQUIRED
  COLUMN LASTLOAD DATETIME REQUIRED
  COLUMN LASTRESULT INTEGER REQUIRED
)";

// Macros instead of constants, because the compiler joins only neighbouring string literals; a
// pointer could not stand in the middle of the layout below.
#define DG_LEAD "  COLUMN DEPTID TEXT(4) REQUIRED\n  COLUMN PROJNAME TEXT(255) REQUIRED\n"
// Neither index is unique, unlike DEPTIDIDX of DATAGROUPINFO, which is primary. Several rows may
// therefore share a department or a project name.
#define DG_LEAD_INDEXES "  INDEX DEPTIDIDX DEPTID REQUIRED\n  INDEX PROJNAMEIDX PROJNAME REQUIRED\n"

// One long literal in which each line must bring its own line break, or it would run into the
// next. Apart from DATAGROUPINFO, each table opens with DG_LEAD and closes with DG_LEAD_INDEXES.
// These lines have no slot placeholder, so they also keep the groups of neighbouring tables apart:
// AUTOFILL25 is followed by the indexes of PROJECTSETUP, then by ZONESETUP, whose own six-line
// group starts again at slot 1.
const char* const kDataGroupTables =
    "TABLE DATAGROUPINFO\n"
    "  COLUMN DEPTID TEXT(4) REQUIRED\n"
    "  COLUMN DEPTNAME TEXT(255) REQUIRED\n"
    "  COLUMN DBVERSION SINGLE REQUIRED\n"
    "  COLUMN DGSIZE SINGLE REQUIRED\n"
    "  COLUMN DGNAME TEXT(8) REQUIRED\n"
    "  INDEX DEPTIDIDX DEPTID PRIMARY UNIQUE REQUIRED\n"
    "TABLE PROJECTSETUP\n" DG_LEAD "  COLUMN PROJID LONG REQUIRED\n"
    "  COLUMN PROJNOTES MEMO REQUIRED ZEROLENGTH\n"
    "  COLUMN LASTIMAGE LONG REQUIRED\n"
    "  COLUMN IMAGECOUNT LONG REQUIRED\n"
    "  COLUMN LASTINDEX LONG REQUIRED\n"
    "  COLUMN MAXDGSIZE LONG REQUIRED\n"
    "  COLUMN POSTSTART LONG REQUIRED\n"
    "  COLUMN IDNAME{n} TEXT(255) REQUIRED ZEROLENGTH\n"
    "  COLUMN IDTYPE{n} INTEGER REQUIRED\n"
    "  COLUMN IDINDEXED{n} BOOLEAN REQUIRED\n"
    "  COLUMN DOUBLEKEY{n} BOOLEAN REQUIRED\n"
    "  COLUMN AUTOFILL{n} BOOLEAN REQUIRED\n" DG_LEAD_INDEXES "TABLE ZONESETUP\n" DG_LEAD
    "  COLUMN ZONETYPE{n} INTEGER REQUIRED\n"
    "  COLUMN ZONETOP{n} LONG REQUIRED\n"
    "  COLUMN ZONEBOTTOM{n} LONG REQUIRED\n"
    "  COLUMN ZONELEFT{n} LONG REQUIRED\n"
    "  COLUMN ZONERIGHT{n} LONG REQUIRED\n"
    "  COLUMN PROCFLY{n} BOOLEAN REQUIRED\n" DG_LEAD_INDEXES "TABLE AUTOICSETUP\n" DG_LEAD
    "  COLUMN AUTOCARRYCHARS{n} LONG REQUIRED\n"
    "  COLUMN AUTOINCVAL{n} LONG REQUIRED\n"
    "  COLUMN OVERWRITE{n} BOOLEAN REQUIRED\n"
    "  COLUMN DEFVALUE{n} TEXT(255) REQUIRED ZEROLENGTH\n" DG_LEAD_INDEXES "TABLE LIMITSETUP\n" DG_LEAD
    "  COLUMN FIELDFORMAT{n} TEXT(255) REQUIRED ZEROLENGTH\n"
    "  COLUMN IGNOREERRORS{n} BOOLEAN REQUIRED\n"
    "  COLUMN LIMITTYPE{n} INTEGER REQUIRED\n"
    "  COLUMN MINCHARS{n} LONG REQUIRED\n"
    "  COLUMN MAXCHARS{n} LONG REQUIRED\n"
    "  COLUMN FIELDMASK{n} TEXT(255) REQUIRED ZEROLENGTH\n" DG_LEAD_INDEXES "TABLE SCANSETUP\n" DG_LEAD
    "  COLUMN PAGESPERDOC LONG REQUIRED\n"
    "  COLUMN AUTOMARKTYPE INTEGER REQUIRED\n"
    "  COLUMN AUTOMARKVAL TEXT(255) REQUIRED ZEROLENGTH\n"
    "  COLUMN AUTOMARKTOP LONG REQUIRED\n"
    "  COLUMN AUTOMARKBOTTOM LONG REQUIRED\n"
    "  COLUMN AUTOMARKLEFT LONG REQUIRED\n"
    "  COLUMN AUTOMARKRIGHT LONG REQUIRED\n"
    "  COLUMN ROTATEPAGES INTEGER REQUIRED\n"
    "  COLUMN ROTATEVAL INTEGER REQUIRED\n"
    "  COLUMN MINPAGESIZE LONG REQUIRED\n"
    "  COLUMN MINPAGEPOSTPROC BOOLEAN REQUIRED\n"
    "  COLUMN SCANDUPLEX BOOLEAN REQUIRED\n"
    "  COLUMN SCANINVPOL BOOLEAN REQUIRED\n" DG_LEAD_INDEXES "TABLE BARCODESETUP\n" DG_LEAD "  COLUMN BCTYPE INTEGER REQUIRED\n"
    "  COLUMN BCBEAMWIDTH INTEGER REQUIRED\n"
    "  COLUMN BCCHECKDIGIT BOOLEAN REQUIRED\n"
    "  COLUMN BCQUIETZONE INTEGER REQUIRED\n"
    "  COLUMN BCSEARCHMODE INTEGER REQUIRED\n" DG_LEAD_INDEXES "TABLE CAERESETUP\n" DG_LEAD
    "  COLUMN CRAUTOORIENT BOOLEAN REQUIRED\n"
    "  COLUMN CRFIELDTYPE INTEGER REQUIRED\n"
    "  COLUMN CRMINCERTAINTY INTEGER REQUIRED\n"
    "  COLUMN CRSPELLOPTION INTEGER REQUIRED\n"
    "  COLUMN CRSTRIPSPACES BOOLEAN REQUIRED\n" DG_LEAD_INDEXES "TABLE IMAGETOOLSSETUP\n" DG_LEAD
    "  COLUMN ITUSE INTEGER REQUIRED\n"
    "  COLUMN ITPROCESS TEXT(255) REQUIRED ZEROLENGTH\n"
    "  COLUMN ITANGLEROT INTEGER REQUIRED\n"
    "  COLUMN ITBLACKBORDAMT INTEGER REQUIRED\n"
    "  COLUMN ITCHARENHSEARCH INTEGER REQUIRED\n"
    "  COLUMN ITCHARENHHORZ INTEGER REQUIRED\n"
    "  COLUMN ITCHARENHVERT INTEGER REQUIRED\n"
    "  COLUMN ITCHARADDHORZ INTEGER REQUIRED\n"
    "  COLUMN ITCHARADDVERT INTEGER REQUIRED\n"
    "  COLUMN ITDESKEWPARAM INTEGER REQUIRED\n"
    "  COLUMN ITDESKEWTYPE INTEGER REQUIRED\n"
    "  COLUMN ITDESPECKSEARCH INTEGER REQUIRED\n"
    "  COLUMN ITDESPECKHORZ INTEGER REQUIRED\n"
    "  COLUMN ITDESPECKVERT INTEGER REQUIRED\n"
    "  COLUMN ITREGISTEDGE INTEGER REQUIRED\n"
    "  COLUMN ITREGISTTHRESH INTEGER REQUIRED\n"
    "  COLUMN ITREGISTTYPE INTEGER REQUIRED\n"
    "  COLUMN ITWHITEAMOUNT INTEGER REQUIRED\n" DG_LEAD_INDEXES "TABLE POSTPROCSETUP\n" DG_LEAD
    "  COLUMN USEBATES BOOLEAN REQUIRED\n"
    "  COLUMN BATESNUM LONG REQUIRED\n"
    "  COLUMN REMPAGE1 BOOLEAN REQUIRED\n"
    "  COLUMN USEIE INTEGER REQUIRED\n"
    "  COLUMN IELEFT LONG REQUIRED\n"
    "  COLUMN IERIGHT LONG REQUIRED\n"
    "  COLUMN IETOP LONG REQUIRED\n"
    "  COLUMN IEBOTTOM LONG REQUIRED\n" DG_LEAD_INDEXES "TABLE OTHER1SETUP\n" DG_LEAD "  COLUMN CARRYDUPE{n} BOOLEAN REQUIRED\n"
    "  COLUMN PAGENUM{n} LONG REQUIRED\n"
    "  COLUMN OCRTYPE{n} INTEGER REQUIRED\n" DG_LEAD_INDEXES "TABLE OPERATOR\n" DG_LEAD
    "  COLUMN USERNAME TEXT(255) REQUIRED ZEROLENGTH\n"
    "  COLUMN LOGINDATE TEXT(10) REQUIRED ZEROLENGTH\n"
    "  COLUMN LOGGEDTIME SINGLE REQUIRED\n"
    "  COLUMN SCANSTARTIMG LONG REQUIRED\n"
    "  COLUMN SCANENDIMG LONG REQUIRED\n"
    "  COLUMN SCANCOUNT LONG REQUIRED\n"
    "  COLUMN INDEXSTARTDOC LONG REQUIRED\n"
    "  COLUMN INDEXENDDOC LONG REQUIRED\n"
    "  COLUMN INDEXCOUNT LONG REQUIRED\n" DG_LEAD_INDEXES;

// Field 1 Boolean, 2 Date, 3 Memo, 4 empty, 5 the unlisted code 3, 6 Text with an indexed flag
// (which a data group's table does not read: every non-Memo column has its index).
const char* const kDGIndexTypes = "1,8,12,0,3,10i,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
// The same codes lead to other columns than in a project's index file. Boolean and Date become
// TEXT(255), and so does the unlisted code 3 in slot 5, which would give no column there; only the
// Memo in slot 3 keeps its type. Slot 4 has code 0 and is left out. Slots 1, 2, 5 and 6 are
// indexed without regard to the flag. The 3 in the table name is the number given to the dgindex
// command.
const char* const kDGIndexTable = R"(TABLE INDEXDB3
  COLUMN IDNUM LONG REQUIRED
  COLUMN IFIELD1 TEXT(255) REQUIRED ZEROLENGTH
  COLUMN IFIELD2 TEXT(255) REQUIRED ZEROLENGTH
  COLUMN IFIELD3 MEMO REQUIRED ZEROLENGTH
  COLUMN IFIELD5 TEXT(255) REQUIRED ZEROLENGTH
  COLUMN IFIELD6 TEXT(255) REQUIRED ZEROLENGTH
  COLUMN CONVSTATUS INTEGER REQUIRED
  COLUMN DUPEID LONG REQUIRED
  COLUMN IMAGELIST MEMO REQUIRED ZEROLENGTH
  INDEX IDNUMIDX IDNUM PRIMARY UNIQUE REQUIRED
  INDEX IFIELDIDX1 IFIELD1 REQUIRED
  INDEX IFIELDIDX2 IFIELD2 REQUIRED
  INDEX IFIELDIDX5 IFIELD5 REQUIRED
  INDEX IFIELDIDX6 IFIELD6 REQUIRED
)";

// The first line of a listing, with its line break, so that the tables can be appended directly.
// Both formats are reported as encrypted.
QString Format(bool format16)
{
    return format16 ? QStringLiteral("format 16-bit encrypted yes\n") : QStringLiteral("format current encrypted yes\n");
}

// The tests build the expected listing as one string, Format followed by the expanded layout, and
// compare it whole. A changed flag, an additional column or a different order in a creator
// therefore fails here, and a deliberate change of a layout has to be made in the constants above
// as well.
class SchemaListing : public DbTest {
protected:
    // Runs qfdb; a failure shows its standard error.
    qftest::RunResult Qfdb(const QStringList& args, const QByteArray& input = {})
    {
        qftest::RunResult r = qftest::runProgram(qftest::qfdbPath(), args, input);
        // EXPECT lets the test go on after a failed run, so the listing comparison that follows
        // will usually fail too; the message here, with the arguments and standard error, shows
        // the cause.
        EXPECT_EQ(r.exitCode, 0) << args.join(u' ').toStdString() << ": " << r.err.toStdString();
        return r;
    }
    QString Listing(const QString& path) { return QString::fromUtf8(Qfdb({QStringLiteral("schema"), path}).out); }
};

TEST_F(SchemaListing, CentralDatabaseInEitherFormat)
{
    for (const bool format16 : {false, true}) {
        SCOPED_TRACE(format16);
        // The file is called ZRBSYS.MDB in either format, so each format gets a folder of its own.
        const QString folder = home.file(format16 ? QStringLiteral("sixteen") : QStringLiteral("current"));
        QDir().mkpath(folder);
        QStringList args{QStringLiteral("create"), QStringLiteral("system"), folder, QStringLiteral("--admin-password-stdin")};
        if (format16) args << QStringLiteral("--16bit");
        Qfdb(args, "first admin\n");
        const QString path = folder + QStringLiteral("/ZRBSYS.MDB");
        // The tables are the same in both formats; only the first line of the listing differs.
        EXPECT_EQ(Listing(path), Format(format16) + ExpandSlots(QLatin1String(kSystemTables)));
        // The first rows are there for the other process too.
        EXPECT_EQ(QString::fromUtf8(Qfdb({QStringLiteral("sql"), path, QStringLiteral("SELECT DB16BIT FROM DBINFO")}).out),
                  format16 ? QStringLiteral("True\n") : QStringLiteral("False\n"));
        // A new central database has the same version number in both formats, the one an upgraded
        // database ends up with.
        EXPECT_EQ(QString::fromUtf8(Qfdb({QStringLiteral("sql"), path, QStringLiteral("SELECT DBVERSION FROM SYSINFO")}).out),
                  QStringLiteral("5\n"));
    }
}

TEST_F(SchemaListing, ProjectFiles)
{
    // The page and index files hold ten numbered tables each, so their layouts are repeated by
    // Partitions. The annotation file has a single table and is compared as it stands.
    const struct {
        const char* kind;
        const char* prefix;
        QStringList extra;
        QString tables;
    } cases[] = {
        {"page", "PAGE", {}, Partitions(QLatin1String(kPageTable))},
        {"annote", "ANNT", {}, QLatin1String(kAnnoteTable)},
        {"index", "INDX", {QLatin1String(kMixedTypes)}, Partitions(QLatin1String(kMixedIndexTable))},
    };
    int project = 7;
    for (const auto& c : cases) {
        for (const bool format16 : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (format16 ? " 16-bit" : " current"));
            // Counted up before each run, so the six runs use 8 to 13: page files 8 and 9,
            // annotation files 10 and 11, index files 12 and 13. With one number for both formats
            // the second run would meet the file of the first and be refused.
            ++project;
            QStringList args{QStringLiteral("create"), QLatin1String(c.kind), QString::number(project), central};
            if (format16) args << QStringLiteral("--16bit");
            // Only the index kind has something to add, its list of field codes; for the other two
            // this appends nothing.
            args << c.extra;
            Qfdb(args);
            // The name is the prefix and the number, for example INDX13.MDB for the index file in
            // the 16-bit format.
            EXPECT_EQ(Listing(centralFile(QLatin1String(c.prefix) + QString::number(project) + QStringLiteral(".MDB"))),
                      Format(format16) + c.tables);
        }
    }
}

TEST_F(SchemaListing, IndexFileOfAProjectWithoutFields)
{
    // The list of field codes is left out altogether, which qfdb accepts as a project without
    // fields.
    Qfdb({QStringLiteral("create"), QStringLiteral("index"), QStringLiteral("12"), central});
    EXPECT_EQ(Listing(centralFile(QStringLiteral("INDX12.MDB"))), Format(false) + Partitions(QLatin1String(kEmptyIndexTable)));
}

TEST_F(SchemaListing, WorkstationFilesAreAlwaysInTheCurrentFormat)
{
    const struct {
        const char* kind;
        const char* file;
        const char* tables;
    } cases[] = {
        {"migrate", "MIGRATDB.MDB", kMigrateTables},
        {"autoload", "AUTOLOAD.MDB", kAutoLoadTables},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString path = home.file(QLatin1String(c.file));
        // These two kinds take the full path of the file to be made, where the central and project
        // kinds take a folder and form the name themselves.
        Qfdb({QStringLiteral("create"), QLatin1String(c.kind), path});
        EXPECT_EQ(Listing(path), Format(false) + ExpandSlots(QLatin1String(c.tables)));
    }
}

TEST_F(SchemaListing, DataGroupDatabaseAndItsIndexTable)
{
    const QString folder = home.file(QStringLiteral("AB120007"));
    QDir().mkpath(folder);
    Qfdb({QStringLiteral("create"), QStringLiteral("datagroup"), folder, QStringLiteral("AB120007"),
          QStringLiteral("NORTH OFFICE")});
    const QString path = folder + QStringLiteral("/DATAGRP.MDB");
    const QString tables = ExpandSlots(QLatin1String(kDataGroupTables));
    // The command was given no format option, yet the 16-bit format is expected: data group
    // databases are made in it without being asked.
    EXPECT_EQ(Listing(path), Format(true) + tables);
    // The first value, AB12, is the first four characters of the group name AB120007, which itself
    // stands last. Between them come the department name from the command line, the version 4 and
    // the size 0 of a new group.
    EXPECT_EQ(QString::fromUtf8(Qfdb({QStringLiteral("sql"), path, QStringLiteral("SELECT * FROM DATAGROUPINFO")}).out),
              QStringLiteral("AB12\tNORTH OFFICE\t4\t0\tAB120007\n"));

    // The table is added to the existing database. The second listing must be the earlier text
    // with INDEXDB3 at its end, which also shows that the other tables were left as they were.
    Qfdb({QStringLiteral("create"), QStringLiteral("dgindex"), path, QStringLiteral("3"), QLatin1String(kDGIndexTypes)});
    EXPECT_EQ(Listing(path), Format(true) + tables + QLatin1String(kDGIndexTable));
}

} // namespace

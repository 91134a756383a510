// The tables of every database file as data: one list of columns and indexes per table, read in
// one place, and the few rules that expand them (slots 1 to 25, ten partitions, typed field columns).
#include "db/schemas.h"
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "core/password.h"
#include "core/sqltext.h"
#include <span>

namespace qf::db {

namespace {

using FT = jet::FieldType;

// Column properties; a property not given keeps the engine's default (not required, empty text
// refused, no auto-increment).
enum ColumnFlag : unsigned { Req = 1, Zl = 2, Auto = 4, RZ = Req | Zl };
// Index properties.
enum IndexFlag : unsigned { Pri = 1, Uni = 2, IxReq = 4, Clu = 8 };

// One column as literal data. The name is the full column name for a head or tail column, but only
// the stem for a slot column, to which Expand adds the slot number.
struct Col {
    const char* name;
    FT type;
    int size; // Text only; 0 is the largest length, 255
    unsigned flags;
};

// Describes an index over a single column; a key over two columns cannot be expressed here. The
// flags are IndexFlag bits, not ColumnFlag bits, although both are plain unsigned values and the
// compiler would accept either.
struct Idx {
    const char* name;
    const char* column;
    unsigned flags;
};

// A table: its leading columns, the columns repeated for every field slot n = 1 to 25 (named with
// n appended, slot by slot), its closing columns, and its indexes in the order of their columns.
struct TableLayout {
    const char* name;
    // The spans only view their arrays and own nothing, so a layout must refer to arrays that
    // outlive it, as the constexpr arrays at namespace scope do.
    std::span<const Col> head;
    std::span<const Col> perField = {};
    std::span<const Col> tail = {};
    std::span<const Idx> indexes = {};
};

// The name comes separately from the column so that one Col can serve all slots: IDNAME becomes
// IDNAME1, IDNAME2 and so on, while type, size and flags stay the same.
jet::FieldDef Field(const Col& c, const QString& name)
{
    jet::FieldDef f;
    f.name = name;
    f.type = c.type;
    f.size = c.size;
    f.required = c.flags & Req;
    f.allowZeroLength = c.flags & Zl;
    f.autoIncrement = c.flags & Auto;
    return f;
}

jet::FieldDef Field(const Col& c) { return Field(c, QLatin1String(c.name)); }

// Name and column are both passed in because a per-field index needs the slot number on each of
// them; the flags alone come from the Idx.
jet::IndexDef Index(const Idx& x, const QString& name, const QString& column)
{
    jet::IndexDef d;
    d.name = name;
    d.column = column;
    d.primary = x.flags & Pri;
    d.unique = x.flags & Uni;
    d.required = x.flags & IxReq;
    d.clustered = x.flags & Clu;
    return d;
}

jet::IndexDef Index(const Idx& x) { return Index(x, QLatin1String(x.name), QLatin1String(x.column)); }

// Builds the definition in physical column order: head, slots, tail. MIGRATEDB, for example, gets
// 3 head columns, IFIELD1 to IFIELD25 and 5 tail columns, 33 in all. The name is a parameter so
// that one layout can produce several numbered tables.
jet::TableDef Expand(const TableLayout& layout, const QString& name)
{
    jet::TableDef t;
    t.name = name;
    for (const Col& c : layout.head) t.fields.push_back(Field(c));
    // The slot is the outer loop, so all columns of slot 1 stand before those of slot 2: IDNAME1,
    // IDTYPE1, ..., IDNAME2. With an empty perField the loop adds nothing.
    for (int n = 1; n <= kProjectFieldSlots; ++n)
        for (const Col& c : layout.perField) t.fields.push_back(Field(c, QLatin1String(c.name) + QString::number(n)));
    for (const Col& c : layout.tail) t.fields.push_back(Field(c));
    for (const Idx& x : layout.indexes) t.indexes.push_back(Index(x));
    return t;
}

jet::TableDef Expand(const TableLayout& layout) { return Expand(layout, QLatin1String(layout.name)); }

// ---- ZRBSYS.MDB ------------------------------------------------------------------------------

// Columns that the upgrade of an older central database adds as well, defined once for both.
constexpr Col kLastIdNum{"LASTIDNUM", FT::Memo, 0, RZ};

constexpr Col kDbInfoCols[] = {{"DB16BIT", FT::Boolean, 0, Req}};

constexpr Col kProjectSetupHead[] = {
    {"PROJNAME", FT::Text, 0, Req},
    {"PROJID", FT::Long, 0, Req},
    {"APPENDONLY", FT::Boolean, 0, Req},
    {"FULLTEXT", FT::Boolean, 0, Req},
};
// IDOPTIONS is the one slot column that is not required and refuses empty text, so a slot without
// options must hold Null rather than ''. The other two text columns are the reverse: '' is
// accepted and Null is not.
constexpr Col kProjectSetupSlot[] = {
    {"IDNAME", FT::Text, 0, RZ},   {"IDTYPE", FT::Integer, 0, Req}, {"IDINDEXED", FT::Boolean, 0, Req},
    {"IDFORMAT", FT::Text, 0, RZ}, {"IDOPTIONS", FT::Memo, 0, 0},
};
// PROJID is the primary key, so the engine refuses a second row with the same number. PROJNAMEIDX
// is not declared unique and only speeds up access by name.
constexpr Idx kProjectSetupIdx[] = {
    {"PROJNAMEIDX", "PROJNAME", IxReq},
    {"PROJIDIDX", "PROJID", Pri | IxReq},
};

constexpr Col kUserInfoCols[] = {
    {"USERNAME", FT::Text, 0, Req}, {"PASSWORD", FT::Text, 0, RZ}, {"USERADMIN", FT::Integer, 0, Req},
    {"MEMBERS", FT::Memo, 0, RZ},   {"USERID", FT::Long, 0, Req},
};
// USERID identifies the user, and the row SystemSchema writes for ADMIN already takes 1, so every
// further user needs another number.
constexpr Idx kUserInfoIdx[] = {{"USERIDIDX", "USERID", Pri | Uni | IxReq | Clu}};

constexpr Col kRightsInfoCols[] = {
    {"USERID", FT::Long, 0, Req},
    {"PROJNAME", FT::Text, 0, Req},
    {"PROJRIGHTS", FT::Text, 0, RZ},
};
// Neither index is unique: one user can have rows for several projects, and one project rows for
// several users.
constexpr Idx kRightsInfoIdx[] = {
    {"USERIDIDX", "USERID", IxReq},
    {"PROJNAMEIDX", "PROJNAME", IxReq},
};

constexpr Col kDgInfoCols[] = {
    {"DGNAME", FT::Text, 8, Req},    {"ASSOCPROJS", FT::Memo, 0, Req},   {"DGPATH", FT::Memo, 0, Req},
    {"DGTYPE", FT::Integer, 0, Req}, {"LOADDATE", FT::DateTime, 0, Req}, kLastIdNum,
};
// DGNAME is the key and holds at most 8 characters, the same length as DGNAME in DATAGROUPINFO, so
// a name that fits one table fits the other.
constexpr Idx kDgInfoIdx[] = {{"DGNAMEIDX", "DGNAME", Pri | Uni | IxReq}};

constexpr Col kSysInfoCols[] = {{"DBVERSION", FT::Long, 0, Req}};

constexpr Col kDocSecInfoCols[] = {
    {"LEVELNAME", FT::Text, 0, Req}, {"LEVELID", FT::Long, 0, Req}, {"PROJID", FT::Long, 0, Req},  {"MEMBERS", FT::Memo, 0, RZ},
    {"AUTOFROM", FT::Memo, 0, RZ},   {"AUTOTO", FT::Memo, 0, RZ},   {"AUTOTYPE", FT::Text, 0, Zl},
};
// LEVELID alone is the key; a PROJID may occur in several rows.
constexpr Idx kDocSecInfoIdx[] = {{"LEVELIDIDX", "LEVELID", Pri | Uni | IxReq | Clu}};

// A named layout because two callers expand it: SystemSchema for a new central database and
// DocSecInfoTable for the upgrade. A change here reaches both.
constexpr TableLayout kDocSecInfo{"DOCSECINFO", kDocSecInfoCols, {}, {}, kDocSecInfoIdx};

// What the upgrade adds to older files (each column appended after the existing ones).
constexpr Col kIdOptionsAdded{"IDOPTIONS", FT::Memo, 0, 0};
// Not required here, unlike APPENDONLY in kProjectSetupHead. The position differs too: third
// column in a new file, but after all existing columns in an upgraded one, so PROJECTSETUP's
// columns should be addressed by name, not by position.
constexpr Col kAppendOnlyAdded{"APPENDONLY", FT::Boolean, 0, 0};
constexpr Col kProjectFullTextAdded{"FULLTEXT", FT::Boolean, 0, 0};
// IndexSchema appends these same two columns last when it makes new tables, so new and upgraded
// INDEX tables share their definition.
constexpr Col kIndexTableAdded[] = {{"SECURELIST", FT::Memo, 0, 0}, {"FULLTEXT", FT::Memo, 0, 0}};

// ---- PAGE<n>.MDB, ANNT<n>.MDB, INDX<n>.MDB ----------------------------------------------------

constexpr Col kPageCols[] = {
    {"PAGEID", FT::Long, 0, Req | Auto},
    {"INDEXID", FT::Long, 0, Req},
    {"DATAGROUP", FT::Text, 0, Req},
    {"IMAGELIST", FT::Memo, 0, Req},
};
// PAGEID counts up separately in each table, so the same PAGEID can occur in PAGE1 and PAGE2.
// INDEXIDIDX is not unique, which lets several page rows belong to one document.
constexpr Idx kPageIdx[] = {
    {"PAGEIDIDX", "PAGEID", Pri | Uni | IxReq},
    {"INDEXIDIDX", "INDEXID", IxReq},
};

constexpr Col kAnnoteCols[] = {
    {"IMAGE", FT::Text, 0, Req},
    {"DATAGROUP", FT::Text, 0, Req},
    {"ANNOTE", FT::Long, 0, Req},
};
// Page keys restart in every data group, so IMAGE alone must not be a key: the annotation store
// keeps one row per IMAGE and DATAGROUP, the pair every lookup uses.
constexpr Idx kAnnoteIdx[] = {{"IMAGEIDX", "IMAGE", IxReq}};

constexpr Col kIndexHead[] = {
    {"INDEXID", FT::Long, 0, Req},
    {"DATAGROUP", FT::Text, 0, Req},
    {"TYPE", FT::Long, 0, Req},
    {"SECURE", FT::Integer, 0, Req},
};
// The key covers one table only. That an INDEXID is not used again in another of the ten tables
// depends on the writers that assign the numbers.
constexpr Idx kIndexIdx[] = {{"INDEXIDIDX", "INDEXID", Pri | Uni | IxReq}};
constexpr Idx kFieldIdx{"IFIELDIDX", "IFIELD", IxReq}; // per indexed field k: IFIELDIDXk on IFIELDk

// The column an index field gets in the index tables, by its IFieldType code; codes not listed
// get no column.
struct IndexFieldColumn {
    qint16 code;
    FT type;
    unsigned flags;
    // When false, the slot's indexed flag is ignored and the column is made without an index.
    bool mayCarryIndex;
};
// All columns are required, so a row must supply a value for each. Text and Memo accept '' for an
// empty field; the other types have no such blank, and Null is refused for them as well.
constexpr IndexFieldColumn kIndexFieldColumns[] = {
    {ftBoolean, FT::Boolean, Req, true},   {ftNumber, FT::Long, Req, true},
    {ftCurrency, FT::Currency, Req, true}, {ftDoubleNumber, FT::Double, Req, true},
    {ftDate, FT::DateTime, Req, true},     {ftDocCreationDate, FT::DateTime, Req, true},
    {ftText, FT::Text, RZ, true},          {ftMemo, FT::Memo, RZ, false},
};

// ---- MIGRATDB.MDB, AUTOLOAD.MDB ----------------------------------------------------------------

constexpr Col kMigrateHead[] = {
    {"MIGRATEID", FT::Long, 0, Req | Auto},
    {"PROJNAME", FT::Text, 0, Req},
    {"PROJID", FT::Long, 0, Req},
};
// All 25 slots are made as Memo whatever the project's field types, so a row must give unused
// slots '' because Null is refused.
constexpr Col kMigrateSlot[] = {{"IFIELD", FT::Memo, 0, RZ}};
constexpr Col kMigrateTail[] = {
    {"INDEXID", FT::Long, 0, Req},   {"TYPE", FT::Long, 0, Req},        {"DATAGROUP", FT::Text, 0, Req},
    {"IMAGELIST", FT::Memo, 0, Req}, {"MIGRATED", FT::Boolean, 0, Req},
};
// INDEXID is indexed but not unique, so the table accepts the same document number more than once,
// for instance from different projects.
constexpr Idx kMigrateIdx[] = {{"INDEXIDIDX", "INDEXID", IxReq}};

constexpr Col kAutoLoadCols[] = {
    {"LOADID", FT::Long, 0, Req | Auto},
    {"PATH", FT::Memo, 0, Req},
    {"LASTLOAD", FT::DateTime, 0, Req},
    {"LASTRESULT", FT::Integer, 0, Req},
};

// ---- DATAGRP.MDB -------------------------------------------------------------------------------
// Every column of this file is required; empty text is allowed in every Text and Memo column but
// DEPTID, DEPTNAME, DGNAME and PROJNAME.

constexpr Col kDataGroupInfoCols[] = {
    {"DEPTID", FT::Text, 4, Req},   {"DEPTNAME", FT::Text, 0, Req}, {"DBVERSION", FT::Single, 0, Req},
    {"DGSIZE", FT::Single, 0, Req}, {"DGNAME", FT::Text, 8, Req},
};
constexpr Idx kDataGroupInfoIdx[] = {{"DEPTIDIDX", "DEPTID", Pri | Uni | IxReq}};

// The leading columns and indexes of PROJECTSETUP and the ten set-up tables.
constexpr Col kDgLead[] = {
    {"DEPTID", FT::Text, 4, Req},
    {"PROJNAME", FT::Text, 0, Req},
};
// Not unique, since one DEPTID can have rows for several projects and the pair is what tells rows
// apart.
constexpr Idx kDgLeadIdx[] = {
    {"DEPTIDIDX", "DEPTID", IxReq},
    {"PROJNAMEIDX", "PROJNAME", IxReq},
};

// PROJECTSETUP's own columns stand between the leading ones and the slots, so they are its head
// with the leading ones in front.
constexpr Col kDgProjectSetupHead[] = {
    kDgLead[0],
    kDgLead[1],
    {"PROJID", FT::Long, 0, Req},
    {"PROJNOTES", FT::Memo, 0, RZ},
    {"LASTIMAGE", FT::Long, 0, Req},
    {"IMAGECOUNT", FT::Long, 0, Req},
    {"LASTINDEX", FT::Long, 0, Req},
    {"MAXDGSIZE", FT::Long, 0, Req},
    {"POSTSTART", FT::Long, 0, Req},
};
// Differs from the PROJECTSETUP slots of the central database: no IDFORMAT or IDOPTIONS, but
// DOUBLEKEY and AUTOFILL. With the 9 head columns this gives 9 + 25 * 5 = 134 columns.
constexpr Col kDgProjectSetupSlot[] = {
    {"IDNAME", FT::Text, 0, RZ},        {"IDTYPE", FT::Integer, 0, Req},   {"IDINDEXED", FT::Boolean, 0, Req},
    {"DOUBLEKEY", FT::Boolean, 0, Req}, {"AUTOFILL", FT::Boolean, 0, Req},
};

// Six columns for each slot make ZONESETUP 2 + 25 * 6 = 152 columns wide. Jet allows 255 in a
// table, so a further slot column costs 25 of those left.
constexpr Col kZoneSlot[] = {
    {"ZONETYPE", FT::Integer, 0, Req}, {"ZONETOP", FT::Long, 0, Req},   {"ZONEBOTTOM", FT::Long, 0, Req},
    {"ZONELEFT", FT::Long, 0, Req},    {"ZONERIGHT", FT::Long, 0, Req}, {"PROCFLY", FT::Boolean, 0, Req},
};
constexpr Col kAutoIcSlot[] = {
    {"AUTOCARRYCHARS", FT::Long, 0, Req},
    {"AUTOINCVAL", FT::Long, 0, Req},
    {"OVERWRITE", FT::Boolean, 0, Req},
    {"DEFVALUE", FT::Text, 0, RZ},
};
constexpr Col kLimitSlot[] = {
    {"FIELDFORMAT", FT::Text, 0, RZ}, {"IGNOREERRORS", FT::Boolean, 0, Req}, {"LIMITTYPE", FT::Integer, 0, Req},
    {"MINCHARS", FT::Long, 0, Req},   {"MAXCHARS", FT::Long, 0, Req},        {"FIELDMASK", FT::Text, 0, RZ},
};
// These settings hold for the project as a whole, not for a field, so the table list passes them
// as the tail and no number is appended.
constexpr Col kScanCols[] = {
    {"PAGESPERDOC", FT::Long, 0, Req},   {"AUTOMARKTYPE", FT::Integer, 0, Req},    {"AUTOMARKVAL", FT::Text, 0, RZ},
    {"AUTOMARKTOP", FT::Long, 0, Req},   {"AUTOMARKBOTTOM", FT::Long, 0, Req},     {"AUTOMARKLEFT", FT::Long, 0, Req},
    {"AUTOMARKRIGHT", FT::Long, 0, Req}, {"ROTATEPAGES", FT::Integer, 0, Req},     {"ROTATEVAL", FT::Integer, 0, Req},
    {"MINPAGESIZE", FT::Long, 0, Req},   {"MINPAGEPOSTPROC", FT::Boolean, 0, Req}, {"SCANDUPLEX", FT::Boolean, 0, Req},
    {"SCANINVPOL", FT::Boolean, 0, Req},
};
constexpr Col kBarcodeCols[] = {
    {"BCTYPE", FT::Integer, 0, Req},      {"BCBEAMWIDTH", FT::Integer, 0, Req},  {"BCCHECKDIGIT", FT::Boolean, 0, Req},
    {"BCQUIETZONE", FT::Integer, 0, Req}, {"BCSEARCHMODE", FT::Integer, 0, Req},
};
constexpr Col kCaereCols[] = {
    {"CRAUTOORIENT", FT::Boolean, 0, Req},  {"CRFIELDTYPE", FT::Integer, 0, Req},   {"CRMINCERTAINTY", FT::Integer, 0, Req},
    {"CRSPELLOPTION", FT::Integer, 0, Req}, {"CRSTRIPSPACES", FT::Boolean, 0, Req},
};
constexpr Col kImageToolsCols[] = {
    {"ITUSE", FT::Integer, 0, Req},          {"ITPROCESS", FT::Text, 0, RZ},           {"ITANGLEROT", FT::Integer, 0, Req},
    {"ITBLACKBORDAMT", FT::Integer, 0, Req}, {"ITCHARENHSEARCH", FT::Integer, 0, Req}, {"ITCHARENHHORZ", FT::Integer, 0, Req},
    {"ITCHARENHVERT", FT::Integer, 0, Req},  {"ITCHARADDHORZ", FT::Integer, 0, Req},   {"ITCHARADDVERT", FT::Integer, 0, Req},
    {"ITDESKEWPARAM", FT::Integer, 0, Req},  {"ITDESKEWTYPE", FT::Integer, 0, Req},    {"ITDESPECKSEARCH", FT::Integer, 0, Req},
    {"ITDESPECKHORZ", FT::Integer, 0, Req},  {"ITDESPECKVERT", FT::Integer, 0, Req},   {"ITREGISTEDGE", FT::Integer, 0, Req},
    {"ITREGISTTHRESH", FT::Integer, 0, Req}, {"ITREGISTTYPE", FT::Integer, 0, Req},    {"ITWHITEAMOUNT", FT::Integer, 0, Req},
};
// The 1 in REMPAGE1 is part of the name, not a slot number, because this array is used as a tail.
constexpr Col kPostProcCols[] = {
    {"USEBATES", FT::Boolean, 0, Req}, {"BATESNUM", FT::Long, 0, Req}, {"REMPAGE1", FT::Boolean, 0, Req},
    {"USEIE", FT::Integer, 0, Req},    {"IELEFT", FT::Long, 0, Req},   {"IERIGHT", FT::Long, 0, Req},
    {"IETOP", FT::Long, 0, Req},       {"IEBOTTOM", FT::Long, 0, Req},
};
constexpr Col kOther1Slot[] = {
    {"CARRYDUPE", FT::Boolean, 0, Req},
    {"PAGENUM", FT::Long, 0, Req},
    {"OCRTYPE", FT::Integer, 0, Req},
};
// LOGINDATE is text of at most 10 characters, not a DateTime, so a writer must format the date to
// fit.
constexpr Col kOperatorCols[] = {
    {"USERNAME", FT::Text, 0, RZ},       {"LOGINDATE", FT::Text, 10, RZ},   {"LOGGEDTIME", FT::Single, 0, Req},
    {"SCANSTARTIMG", FT::Long, 0, Req},  {"SCANENDIMG", FT::Long, 0, Req},  {"SCANCOUNT", FT::Long, 0, Req},
    {"INDEXSTARTDOC", FT::Long, 0, Req}, {"INDEXENDDOC", FT::Long, 0, Req}, {"INDEXCOUNT", FT::Long, 0, Req},
};

// The tables after DATAGROUPINFO, in creation order.
constexpr TableLayout kDataGroupTables[] = {
    {"PROJECTSETUP", kDgProjectSetupHead, kDgProjectSetupSlot, {}, kDgLeadIdx},
    {"ZONESETUP", kDgLead, kZoneSlot, {}, kDgLeadIdx},
    {"AUTOICSETUP", kDgLead, kAutoIcSlot, {}, kDgLeadIdx},
    {"LIMITSETUP", kDgLead, kLimitSlot, {}, kDgLeadIdx},
    {"SCANSETUP", kDgLead, {}, kScanCols, kDgLeadIdx},
    {"BARCODESETUP", kDgLead, {}, kBarcodeCols, kDgLeadIdx},
    {"CAERESETUP", kDgLead, {}, kCaereCols, kDgLeadIdx},
    {"IMAGETOOLSSETUP", kDgLead, {}, kImageToolsCols, kDgLeadIdx},
    {"POSTPROCSETUP", kDgLead, {}, kPostProcCols, kDgLeadIdx},
    {"OTHER1SETUP", kDgLead, kOther1Slot, {}, kDgLeadIdx},
    {"OPERATOR", kDgLead, {}, kOperatorCols, kDgLeadIdx},
};

// The DATAGROUPINFO row's layout version.
constexpr int kDataGroupLayoutVersion = 4;

constexpr Col kDgIndexHead[] = {{"IDNUM", FT::Long, 0, Req}};
// Added after the IFIELD columns by DGIndexTableSchema. IMAGELIST may be empty text here, whereas
// the PAGE tables refuse it.
constexpr Col kDgIndexTail[] = {
    {"CONVSTATUS", FT::Integer, 0, Req},
    {"DUPEID", FT::Long, 0, Req},
    {"IMAGELIST", FT::Memo, 0, RZ},
};
constexpr Idx kDgIndexIdx[] = {{"IDNUMIDX", "IDNUM", Pri | Uni | IxReq}};

// ---- builders ----------------------------------------------------------------------------------

SchemaTable Plain(const TableLayout& layout) { return {Expand(layout), {}}; }

// The statement is only stored here and runs after the table exists, long after the schema
// function has returned. A RowStatement must therefore own what it uses, by capturing values and
// not references.
SchemaTable WithRow(const TableLayout& layout, RowStatement row) { return {Expand(layout), {std::move(row)}}; }

// For k = 3 this adds IFIELDIDX3 on IFIELD3. The caller must have added that column under the same
// name, and calling it directly after doing so keeps the indexes in column order.
void AddFieldIndex(jet::TableDef& t, int k)
{
    t.indexes.push_back(Index(kFieldIdx, Numbered(kFieldIdx.name, k), Numbered(kFieldIdx.column, k)));
}

// Gives null for a code without a column, which includes the 0 of an empty slot. The result points
// into a constant table, so it stays valid and must not be freed.
const IndexFieldColumn* IndexColumnFor(qint16 code)
{
    for (const IndexFieldColumn& c : kIndexFieldColumns)
        if (c.code == code) return &c;
    return nullptr;
}

} // namespace

FileSchema SystemSchema(bool db16Bit, const QString& adminPassword)
{
    FileSchema s;
    s.push_back(WithRow({"DBINFO", kDbInfoCols}, [db16Bit] {
        return QStringLiteral("INSERT INTO DBINFO (DB16BIT) VALUES (%1)")
            .arg(db16Bit ? QLatin1String("True") : QLatin1String("False"));
    }));
    s.push_back(Plain({"PROJECTSETUP", kProjectSetupHead, kProjectSetupSlot, {}, kProjectSetupIdx}));
    // ADMIN gets USERID 1 and USERADMIN 1. The password is captured by value and encoded only when
    // the statement is made, then quoted by SqlText; a single arg call means that a "%" sequence
    // in the result is not taken for another placeholder.
    s.push_back(WithRow({"USERINFO", kUserInfoCols, {}, {}, kUserInfoIdx}, [adminPassword] {
        return QStringLiteral(
                   "INSERT INTO USERINFO (USERNAME, PASSWORD, USERADMIN, MEMBERS, USERID) VALUES ('ADMIN', %1, 1, '', 1)")
            .arg(SqlText(EncodePassword(adminPassword)));
    }));
    s.push_back(Plain({"RIGHTSINFO", kRightsInfoCols, {}, {}, kRightsInfoIdx}));
    s.push_back(Plain({"DGINFO", kDgInfoCols, {}, {}, kDgInfoIdx}));
    s.push_back(WithRow({"SYSINFO", kSysInfoCols},
                        [] { return QStringLiteral("INSERT INTO SYSINFO (DBVERSION) VALUES (%1)").arg(kCurrentSchemaVersion); }));
    s.push_back(Plain(kDocSecInfo));
    return s;
}

FileSchema PageSchema()
{
    FileSchema s;
    const TableLayout page{"PAGE", kPageCols, {}, {}, kPageIdx};
    for (int t = 1; t <= kIndexTables; ++t) s.push_back({Expand(page, Numbered("PAGE", t)), {}});
    return s;
}

FileSchema AnnoteSchema() { return {Plain({"ANNOTE", kAnnoteCols, {}, {}, kAnnoteIdx})}; }

// Suppose slot 1 is ftText and slot 3 is ftMemo, both flagged as indexed, and the rest are 0. Each
// table then has the four head columns, IFIELD1 with IFIELDIDX1, IFIELD3 without an index,
// SECURELIST and FULLTEXT.
FileSchema IndexSchema(const FieldTypeCodes& types, const FieldFlags& indexed)
{
    // The IFIELD columns depend on the project's field types, so one table is built and copied.
    jet::TableDef table = Expand({"INDEX", kIndexHead, {}, {}, kIndexIdx});
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        const IndexFieldColumn* c = IndexColumnFor(types[k]);
        // A skipped slot leaves a gap in the numbering: the column number is always the slot
        // number, so IFIELD3 may follow IFIELD1 directly.
        if (!c) continue;
        table.fields.push_back(Field({"IFIELD", c->type, 0, c->flags}, Numbered("IFIELD", k)));
        if (c->mayCarryIndex && indexed[k]) AddFieldIndex(table, k);
    }
    for (const Col& c : kIndexTableAdded) table.fields.push_back(Field(c));
    FileSchema s;
    for (int t = 1; t <= kIndexTables; ++t) {
        // Only the name changes between rounds; push_back copies the whole definition, so renaming
        // it in the next round leaves the tables already stored untouched.
        table.name = Numbered("INDEX", t);
        s.push_back({table, {}});
    }
    return s;
}

FileSchema MigrateSchema() { return {Plain({"MIGRATEDB", kMigrateHead, kMigrateSlot, kMigrateTail, kMigrateIdx})}; }

FileSchema AutoLoadSchema() { return {Plain({"AUTOLOADDB", kAutoLoadCols})}; }

FileSchema DataGroupSchema(const QString& clientName, const QString& clientId, const QString& dataGroupNumber)
{
    FileSchema s;
    // DGNAME is the client id followed by the data group number. DEPTID holds 4 characters and
    // DGNAME 8, so a full-length id leaves 4 for the number. DGSIZE starts at 0.
    s.push_back(WithRow({"DATAGROUPINFO", kDataGroupInfoCols, {}, {}, kDataGroupInfoIdx}, [=] {
        // Each value is placed once: a "%1" inside a name stays text.
        return QStringLiteral("INSERT INTO DATAGROUPINFO (DEPTID, DEPTNAME, DBVERSION, DGSIZE, DGNAME) VALUES (") +
            SqlText(clientId) + QStringLiteral(", ") + SqlText(clientName) + QStringLiteral(", ") +
            QString::number(kDataGroupLayoutVersion) + QStringLiteral(", 0, ") + SqlText(clientId + dataGroupNumber) +
            QLatin1Char(')');
    }));
    for (const TableLayout& layout : kDataGroupTables) s.push_back(Plain(layout));
    return s;
}

// Makes the single table INDEXDB<n>, for example INDEXDB12 for project 12. It takes no indexed
// flags: every field column except a Memo gets an index, at most 25 besides the key on IDNUM.
FileSchema DGIndexTableSchema(const FieldTypeCodes& types, qint32 projectNumber)
{
    jet::TableDef table = Expand({"INDEXDB", kDgIndexHead, {}, {}, kDgIndexIdx}, Numbered("INDEXDB", projectNumber));
    for (int k = 1; k <= kProjectFieldSlots; ++k) {
        // Any positive code gets a column here, even one that IndexSchema would skip because
        // kIndexFieldColumns does not list it.
        if (types[k] <= 0) continue;
        // Values are kept as text whatever the type; only a Memo field needs the long form.
        const bool memo = types[k] == ftMemo;
        table.fields.push_back(Field({"IFIELD", memo ? FT::Memo : FT::Text, 0, RZ}, Numbered("IFIELD", k)));
        if (!memo) AddFieldIndex(table, k);
    }
    for (const Col& c : kDgIndexTail) table.fields.push_back(Field(c));
    return {{table, {}}};
}

jet::TableDef DocSecInfoTable() { return Expand(kDocSecInfo); }

// Covers one version step per call: 4 gives 26 columns, 5 gives one, and any other number gives an
// empty list. A database older than version 4 therefore needs the columns of both steps.
std::vector<jet::FieldDef> ProjectSetupUpgradeColumns(int toVersion)
{
    std::vector<jet::FieldDef> out;
    if (toVersion == 4) {
        for (int n = 1; n <= kProjectFieldSlots; ++n) out.push_back(Field(kIdOptionsAdded, Numbered(kIdOptionsAdded.name, n)));
        out.push_back(Field(kAppendOnlyAdded));
    } else if (toVersion == 5) {
        out.push_back(Field(kProjectFullTextAdded));
    }
    return out;
}

// Gives the columns for one table; they have to be added to each of the tables INDEX1 to INDEX10
// of a project's index file.
std::vector<jet::FieldDef> IndexTableUpgradeColumns()
{
    std::vector<jet::FieldDef> out;
    for (const Col& c : kIndexTableAdded) out.push_back(Field(c));
    return out;
}

// The same definition DGINFO gets in a new file: required, with empty text allowed.
jet::FieldDef LastIdNumColumn() { return Field(kLastIdNum); }

} // namespace qf::db

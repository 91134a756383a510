// Index columns of a saved project: the column and value each type gets, the removal plan, and
// a field's removal with its definitions and load rules in one change, refused whole when the
// index database is held elsewhere.
#include "core/helpers.h"
#include "core/project.h"
#include "db/creators.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "projects/fieldcolumns.h"
#include "projects/fielddefs.h"

namespace {

using namespace qf;
using projects::ColumnChange;
using qffixture::FieldDefinition;

// Each project has its own index database, found from the central database's path and the
// project's number.
QString IndexPath(qint32 projId) { return db::ProjectFilePath(gCentralDbPath, "INDX", projId); }

// The columns and indexes of one index table, as "NAME:type" and "IDX>column".
QStringList Shape(qint32 projId, int table)
{
    // The handle is local so that it is gone when the function returns; an open left behind would
    // make a later column change fail, as the test of the refused removal shows.
    jet::Database indx = jet::Database::open(IndexPath(projId), jet::OpenMode::ReadOnly);
    QStringList out;
    // All columns come before all indexes in the result, and columns that are not named IFIELD are
    // left out, so the expected lists follow the same order.
    for (const jet::FieldDef& f : indx.fields(Numbered("INDEX", table)))
        if (f.name.startsWith("IFIELD")) out << f.name + ":" + QString::number(int(f.type));
    for (const jet::IndexDef& ix : indx.indexes(Numbered("INDEX", table)))
        if (ix.name.startsWith("IFIELDIDX")) out << ix.name + ">" + ix.column;
    return out;
}

// Every row of an index table, ordered by INDEXID, as its IFIELD values joined by "|".
QStringList Values(qint32 projId, int table, int fieldCount)
{
    jet::Database indx = jet::Database::open(IndexPath(projId), jet::OpenMode::ReadOnly);
    QStringList cols;
    // fieldCount must be at least 1 and no more than the IFIELD columns the table has, since every
    // name is put into the query.
    for (int k = 1; k <= fieldCount; ++k) cols << Numbered("IFIELD", k);
    jet::Recordset rs =
        indx.openSnapshot("SELECT " + cols.join(", ") + " FROM " + Numbered("INDEX", table) + " ORDER BY INDEXID");
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList v;
        for (int i = 0; i < rs.fieldCount(); ++i) v << rs.field(i).toString();
        // An empty value still keeps its place between the bars, so the part at position k - 1
        // belongs to field k.
        rows << v.join('|');
    }
    return rows;
}

class FieldColumns : public qftest::CentralDbTest {
protected:
    // Project 1 is shared by the helpers and the tests; its fields are filled in by Make.
    qffixture::ProjectDefinition project{1, "CLAIMS", false, {}};

    // Creates the project with the given fields and two documents without values, one in index
    // table 1 and one in table 10, so that both tables have a row to check. A failed ASSERT here
    // returns from Make only, not from the test that called it.
    void Make(const std::map<int, FieldDefinition>& fields)
    {
        project.fields = fields;
        ASSERT_TRUE(qffixture::CreateProject(project));
        qffixture::AddDocuments(project, {{1, 1, {}}, {2, 10, {}}});
    }
};

TEST_F(FieldColumns, AddedColumnHasItsTypeAndValueInEveryTable)
{
    // A memo gets no index even when one is asked for, and a text field gets one only when asked.
    // The value is what a row that was there before the column reads afterwards: "False", "0" or
    // "1/1/1001" by type, and empty text for text and memo.
    const struct {
        qint16 type;
        bool indexed;
        int engineType;
        const char* value; // as the layer reads it back
        bool hasIndex;
    } cases[] = {
        {ftBoolean, true, 1, "False", true},  {ftNumber, true, 4, "0", true},      {ftCurrency, true, 5, "0", true},
        {ftDoubleNumber, true, 7, "0", true}, {ftDate, true, 8, "1/1/1001", true}, {ftDocCreationDate, true, 8, "1/1/1001", true},
        {ftText, true, 10, "", true},         {ftMemo, true, 12, "", false},       {ftText, false, 10, "", false},
    };
    Make({{1, {ftText, "A", {}, 0, true}}});
    // Field 1 comes from Make, so the nine cases fill fields 2 to 10, each building on the columns
    // added before it.
    int k = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(projects::AddIndexFieldColumn(1, c.type, c.indexed, k));
        for (int t : {1, 5, 10}) {
            const QStringList shape = Shape(1, t);
            EXPECT_TRUE(shape.contains(Numbered("IFIELD", k) + ":" + QString::number(c.engineType)));
            // Comparing with hasIndex checks both ways: a missing index fails and so does one that
            // should not be there.
            EXPECT_EQ(shape.contains(Numbered("IFIELDIDX", k) + ">" + Numbered("IFIELD", k)), c.hasIndex);
        }
        // Only tables 1 and 10 hold a document. For k = 2 a row reads "|False", and section 1,
        // counted from 0, is the new column's value.
        for (int t : {1, 10}) EXPECT_EQ(Values(1, t, k).value(0).section('|', k - 1, k - 1), c.value);
        ++k;
    }
}

TEST_F(FieldColumns, RemovalPlanTouchesOnlyTheIndexesATableHas)
{
    // Slots are numbered from 1 and slot 0 stays unused. A zero type marks an empty slot, which is
    // why the plans for these types stop at IFIELD4.
    db::FieldTypeCodes types{};
    for (int k = 1; k <= 4; ++k) types[size_t(k)] = ftText;
    types[3] = ftMemo;
    db::FieldTypeCodes full{};
    for (int k = 1; k <= 25; ++k) full[size_t(k)] = ftNumber;
    using C = ColumnChange;
    // The order of the steps matters. An index goes before the column it covers, and the later
    // columns move down from the lowest up, because each new name must have been freed by the step
    // before. Removing field 2 of 4 frees IFIELD2, then 3 becomes 2 and 4 becomes 3, with the
    // index of field 4 following its column. Indexes that are not in the table's list give no
    // step.
    const struct {
        const char* what;
        int k;
        db::FieldTypeCodes types;
        QStringList indexes;
        std::vector<ColumnChange> plan;
    } cases[] = {
        {"field 2 before a memo field",
         2,
         types,
         {"IFIELDIDX1", "IFIELDIDX2", "IFIELDIDX4"},
         {{C::DropIndex, "IFIELDIDX2", {}},
          {C::DropColumn, "IFIELD2", {}},
          {C::RenameColumn, "IFIELD3", "IFIELD2"},
          {C::RenameColumn, "IFIELD4", "IFIELD3"},
          {C::RenameIndex, "IFIELDIDX4", "IFIELDIDX3"}}},
        {"an unindexed field, a missing later index",
         1,
         types,
         {"IFIELDIDX2"},
         {{C::DropColumn, "IFIELD1", {}},
          {C::RenameColumn, "IFIELD2", "IFIELD1"},
          {C::RenameIndex, "IFIELDIDX2", "IFIELDIDX1"},
          {C::RenameColumn, "IFIELD3", "IFIELD2"},
          {C::RenameColumn, "IFIELD4", "IFIELD3"}}},
        {"field 25",
         25,
         full,
         {"IFIELDIDX24", "IFIELDIDX25"},
         {{C::DropIndex, "IFIELDIDX25", {}}, {C::DropColumn, "IFIELD25", {}}}},
        {"the last field", 4, types, {"IFIELDIDX4"}, {{C::DropIndex, "IFIELDIDX4", {}}, {C::DropColumn, "IFIELD4", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(projects::ColumnRemovalPlan(c.k, c.types, c.indexes), c.plan);
    }
}

TEST_F(FieldColumns, RemovedFieldTakesItsColumnDefinitionAndCriteria)
{
    // Field 2 is stored without its index, as a load makes it; field 3 is a memo.
    Make({{1, {ftText, "A", {}, 0, true}},
          {2, {ftNumber, "B", {}, 1, false}},
          {3, {ftMemo, "C", {}, 2, false}},
          {4, {ftDate, "D", "mm/dd/yyyy", 3, true}}});
    // A second row in table 10 with a value in every field shows that the data moves with its
    // column rather than only the column names changing.
    qffixture::AddDocuments(project,
                            {{3,
                              10,
                              {{1, jet::Value::text("X")},
                               {2, jet::Value::integer(7)},
                               {3, jet::Value::text("memo")},
                               {4, jet::Value::date(jet::serialFromParts(2001, 2, 3))}}}});
    // Level 1 has criteria on the removed field in both lists and level 2 has none, so only level
    // 1 should be named in the message. Both use field 4, whose criteria have to be renumbered to
    // 3. Level 3 has no criteria text at all.
    qffixture::AddSecurityLevel(
        {1, 1, "HAS B", {}, qffixture::CriteriaList({{1, "X"}, {2, "7"}, {4, "2/3/2001"}}), qffixture::CriteriaList({{2, "9"}})});
    qffixture::AddSecurityLevel({2, 1, "NO B", {}, qffixture::CriteriaList({{1, "X"}, {4, "1/1/2001"}}), {}});
    qffixture::AddSecurityLevel({3, 1, "NEVER EDITED", {}, {}, {}});
    projects::FieldSlots before{};
    before[1] = {"A", ftText, true, {}, 0};
    before[2] = {"B", ftNumber, true, {}, 1}; // the dialog's flag says indexed; the tables have no index
    before[3] = {"C", ftMemo, false, {}, 2};
    before[4] = {"D", ftDate, true, "mm/dd/yyyy", 3};
    // A single OK covers the message that names the affected levels; any further prompt would meet
    // no answer and throw.
    prompts.answer(ui::vbOK);

    ASSERT_TRUE(projects::RemoveIndexField(1, 2, before));
    EXPECT_EQ(prompts.messageTexts().value(0).contains("HAS B"), true);
    EXPECT_FALSE(prompts.messageTexts().value(0).contains("NO B"));
    // The memo (12) is now column 2 and the date (8) column 3, and the date's index has moved from
    // 4 to 3 with it.
    for (int t : {1, 10})
        EXPECT_EQ(Shape(1, t),
                  (QStringList{"IFIELD1:10", "IFIELD2:12", "IFIELD3:8", "IFIELDIDX1>IFIELD1", "IFIELDIDX3>IFIELD3"}));
    // The first row is the document stored without values: its date reads as day zero of the date
    // serial, 12/30/1899. The second has lost the 7 of field 2 and kept its other values in order.
    EXPECT_EQ(Values(1, 10, 3), (QStringList{"||12/30/1899", "X|memo|2/3/2001"}));
    EXPECT_EQ(Rows("SELECT IDNAME1, IDNAME2, IDNAME3, IDTYPE4, IDNAME4 FROM PROJECTSETUP"), QStringList{"A|C|D|0|"});
    // Where field 2 was the only criterion, level 1 is left with a criteria list without entries,
    // while texts that were empty before stay empty.
    EXPECT_EQ(Rows("SELECT AUTOFROM, AUTOTO FROM DOCSECINFO ORDER BY LEVELID"),
              (QStringList{qffixture::CriteriaList({{1, "X"}, {3, "2/3/2001"}}) + "|" + qffixture::CriteriaList({}),
                           qffixture::CriteriaList({{1, "X"}, {3, "1/1/2001"}}) + "|", "|"}));
}

TEST_F(FieldColumns, RemovalRefusedByAnotherOpenChangesNothing)
{
    Make({{1, {ftText, "A", {}, 0, true}}, {2, {ftNumber, "B", {}, 0, true}}});
    // The criterion is on field 2, which would become field 1 if the removal went through, so an
    // unchanged number proves that the rules were not rewritten.
    qffixture::AddSecurityLevel({1, 1, "L", {}, qffixture::CriteriaList({{2, "7"}}), {}});
    projects::FieldSlots before{};
    before[1] = {"A", ftText, true, {}, 0};
    before[2] = {"B", ftNumber, true, {}, 0};
    {
        // The open lasts for this block only, so that Shape can open the file for the checks
        // below.
        jet::Database held = jet::Database::open(IndexPath(1)); // another workstation's open
        // Abort ends the attempt at the error message instead of trying again.
        prompts.answer(ui::vbAbort);
        EXPECT_FALSE(projects::RemoveIndexField(1, 1, before));
        EXPECT_TRUE(prompts.messageTexts().value(0).startsWith("Error 3045: ")) << prompts.messageTexts().value(0).toStdString();
    }
    EXPECT_EQ(Shape(1, 1), (QStringList{"IFIELD1:10", "IFIELD2:4", "IFIELDIDX1>IFIELD1", "IFIELDIDX2>IFIELD2"}));
    EXPECT_EQ(Rows("SELECT IDNAME1, IDNAME2 FROM PROJECTSETUP"), QStringList{"A|B"});
    EXPECT_EQ(Rows("SELECT AUTOFROM FROM DOCSECINFO"), QStringList{qffixture::CriteriaList({{2, "7"}})});
}

TEST_F(FieldColumns, DefinitionIsWrittenOnlyWithItsColumns)
{
    Make({{1, {ftText, "A", {}, 0, true}}});
    // A table that already holds the column makes the addition fail in the sixth table: the
    // tables before it lose their new column again and no definition is written.
    {
        // This open must end with its block, before the field is added; otherwise the addition
        // would be refused for the open file and not for the column that is already there.
        jet::Database indx = jet::Database::open(IndexPath(1));
        jet::FieldDef f;
        f.name = "IFIELD2";
        f.type = jet::FieldType::Long;
        indx.addField("INDEX6", f);
    }
    prompts.answer(ui::vbAbort);
    EXPECT_FALSE(projects::AddIndexField(1, {"B", ftText, true, {}, 2}, 2));
    EXPECT_EQ(Shape(1, 1), (QStringList{"IFIELD1:10", "IFIELDIDX1>IFIELD1"}));
    // Slot 2 still has type 0 and no name, the state of an unused slot.
    EXPECT_EQ(Rows("SELECT IDTYPE2, IDNAME2 FROM PROJECTSETUP"), QStringList{"0|"});

    // Once the table is sound again the field is added with its definition.
    jet::Database::open(IndexPath(1)).dropField("INDEX6", "IFIELD2");
    // Name and type differ from the failed attempt, so the "4|C" read below can only come from
    // this call.
    ASSERT_TRUE(projects::AddIndexField(1, {"C", ftNumber, true, {}, 1}, 2));
    // Table 6, where the first attempt failed, is checked along with tables 1 and 10.
    for (int t : {1, 6, 10})
        EXPECT_EQ(Shape(1, t), (QStringList{"IFIELD1:10", "IFIELD2:4", "IFIELDIDX1>IFIELD1", "IFIELDIDX2>IFIELD2"}));
    EXPECT_EQ(Rows("SELECT IDTYPE2, IDNAME2 FROM PROJECTSETUP"), QStringList{"4|C"});
}

} // namespace

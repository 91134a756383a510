// Loading a project's definition into CurrentProject, finding a project by name, and the
// wildcard mode carried by an IDOPTIONS text.
#include "core/errors.h"
#include "core/project.h"
#include "fixtures/central_db_fixture.h"
#include <map>
#include <optional>

namespace {

using namespace qf;
using qf::ui::vbAbort;
using qf::ui::vbIgnore;

// A NUL inside a string literal would end the text when it is converted to a QString, so the tests
// append this character as a QString of its own.
const QChar kNul(0);

// One numbered field slot of a PROJECTSETUP row. A default Slot stands for an unused one, both
// when a row is written and when the loaded record is compared.
struct Slot {
    QString name;
    qint16 type = 0;
    QString format;
    std::optional<QString> options; // none: Null
    bool nullName = false;          // IDNAME Null (only where the column allows it)
};

class Project : public qftest::CentralDbTest {
protected:
    // Writes a whole row: slots absent from the map are stored as default Slots, so a caller lists
    // just the ones it uses. A fullText of nullopt stores Null, not false.
    void AddProject(qint32 id, const QString& name, std::optional<bool> fullText, const std::map<int, Slot>& fields)
    {
        jet::Database db = jet::Database::open(SystemDbFile());
        jet::Recordset rs = db.openDynaset("SELECT * FROM PROJECTSETUP");
        rs.addNew();
        rs.setField("PROJNAME", jet::Value::text(name));
        rs.setField("PROJID", jet::Value::integer(id));
        rs.setField("APPENDONLY", jet::Value::boolean(false));
        rs.setField("FULLTEXT", fullText ? jet::Value::boolean(*fullText) : jet::Value());
        // Slots count from 1 and the number is appended to the column name, so n = 4 writes
        // IDNAME4, IDTYPE4 and so on.
        for (int n = 1; n <= kProjectFieldSlots; ++n) {
            const auto it = fields.find(n);
            const Slot s = it == fields.end() ? Slot{} : it->second;
            const QString k = QString::number(n);
            // nullName wins over name. An empty name and a Null name are different inputs to the
            // loader.
            rs.setField("IDNAME" + k, s.nullName ? jet::Value() : jet::Value::text(s.name));
            rs.setField("IDTYPE" + k, jet::Value::integer(s.type));
            rs.setField("IDINDEXED" + k, jet::Value::boolean(false));
            rs.setField("IDFORMAT" + k, jet::Value::text(s.format));
            rs.setField("IDOPTIONS" + k, s.options ? jet::Value::text(*s.options) : jet::Value());
        }
        rs.update();
    }

    // Lets PROJECTSETUP columns hold Null, as in a file whose columns were added by an upgrade.
    void AllowNull(const QStringList& columns)
    {
        jet::Database db = jet::Database::open(SystemDbFile(), jet::OpenMode::Exclusive);
        // The definition has to be copied before the drop, since the new table is built from it
        // with the required flag cleared on the listed columns.
        jet::TableDef table{"PROJECTSETUP", db.fields("PROJECTSETUP"), db.indexes("PROJECTSETUP")};
        for (jet::FieldDef& f : table.fields)
            if (columns.contains(f.name)) f.required = false;
        // Dropping the table loses its rows, so a test calls AllowNull before AddProject.
        db.dropTable("PROJECTSETUP");
        db.createTable(table);
    }
};

TEST_F(Project, LoadFillsEveryFieldSlot)
{
    // The other project goes in first, so a load that took the first row instead of matching the
    // ID would fail here.
    AddProject(5, "OTHER", false, {{1, {"OTHER FIELD", 10, "", {}}}});
    // Slot 3 is left out to make a gap between used slots. Slot 4 puts another option before
    // WILDCARDS, so the keyword has to be found inside the text.
    AddProject(4, "Claims", true,
               {{1, {"POLICY", 10, "", "WILDCARDS:3" + QString(kNul)}},
                {2, {"LOSS DATE", 8, "mm/dd/yyyy", "WILDCARDS:1" + QString(kNul)}},
                {4, {"AMOUNT", 5, "#,##0.00", "ORDER:2" + QString(kNul) + "WILDCARDS:2" + QString(kNul)}}});
    // Leftovers in places project 4 does not fill. The load must overwrite them with empty values,
    // not just write the slots in use.
    CurrentProject.gProjName = "OLD";
    CurrentProject.gIDName[3] = "LEFT OVER";
    CurrentProject.gIDType[25] = 10;
    CurrentProject.gIDWildcard[3] = 3;

    ASSERT_TRUE(LoadProjectInfo(4));
    EXPECT_EQ(CurrentProject.gProjName, "Claims");
    EXPECT_EQ(CurrentProject.gProjID, 4);
    EXPECT_TRUE(CurrentProject.gProjFullText);
    // The options stay empty here because the record is checked for the mode derived from them,
    // which the second map holds. A slot in neither map must read back as a default Slot with mode
    // 0.
    const std::map<int, Slot> expected = {
        {1, {"POLICY", 10, "", {}}}, {2, {"LOSS DATE", 8, "mm/dd/yyyy", {}}}, {4, {"AMOUNT", 5, "#,##0.00", {}}}};
    const std::map<int, qint16> modes = {{1, 3}, {2, 1}, {4, 2}};
    for (int n = 1; n <= kProjectFieldSlots; ++n) {
        SCOPED_TRACE(n);
        const auto it = expected.find(n);
        const Slot s = it == expected.end() ? Slot{} : it->second;
        EXPECT_EQ(CurrentProject.gIDName[n], s.name);
        EXPECT_EQ(CurrentProject.gIDType[n], s.type);
        EXPECT_EQ(CurrentProject.gIDFormat[n], s.format);
        EXPECT_EQ(CurrentProject.gIDWildcard[n], modes.count(n) ? modes.at(n) : 0);
    }
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST_F(Project, AMissingProjectSaysSoAndLeavesTheRecordEmpty)
{
    AddProject(4, "CLAIMS", true, {{1, {"POLICY", 10, "", {}}}});
    // A successful load comes first, so the empty fields checked below show that the failed load
    // cleared the record.
    ASSERT_TRUE(LoadProjectInfo(4));
    prompts.answer(ui::vbOK);
    EXPECT_FALSE(LoadProjectInfo(99));
    // An ASSERT, because the next lines index the first recorded prompt.
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, "Unable to locate project information for Project ID 99.");
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbExclamation);
    EXPECT_EQ(CurrentProject.gProjName, "");
    EXPECT_EQ(CurrentProject.gProjID, 0);
    EXPECT_FALSE(CurrentProject.gProjFullText);
    EXPECT_EQ(CurrentProject.gIDName[1], "");
    EXPECT_EQ(CurrentProject.gIDType[1], 0);
}

TEST_F(Project, UnattendedAMissingProjectIsLogged)
{
    {
        UnattendedScope unattended;
        EXPECT_FALSE(LoadProjectInfo(99));
    }
    EXPECT_TRUE(prompts.recorded().empty());
    // The text before the tab is left unchecked; the comparison starts at the error number.
    EXPECT_TRUE(ErrorLog().endsWith("\tError -1001: Unable to locate project information for Project ID 99.\r\n"))
        << ErrorLog().constData();
}

TEST_F(Project, NullColumns)
{
    AllowNull({"FULLTEXT", "IDNAME2"});
    // Slot 2 has a Null name but a valid type 8, which shows whether loading went on past the
    // failing column.
    AddProject(4, "CLAIMS", std::nullopt, {{1, {"POLICY", 10, "", {}}}, {2, {"", 8, "", {}, true}}});
    struct Case {
        ui::MsgAnswer answer;
        bool result;
        qint16 type2; // read after the failing name when the error is ignored
    };
    // Both answers meet the same error at IDNAME2. Ignore carries on, so IDTYPE2 is read as 8 and
    // the load succeeds; Abort stops there, so the type stays 0 and the load fails.
    const Case cases[] = {{vbIgnore, true, 8}, {vbAbort, false, 0}};
    for (const Case& c : cases) {
        prompts.reset();
        prompts.answer(c.answer);
        EXPECT_EQ(LoadProjectInfo(4), c.result);
        // One message for two Null columns: FULLTEXT is taken as false without an error, and
        // IDNAME2 raises it.
        ASSERT_EQ(prompts.messageTexts().size(), 1);
        EXPECT_EQ(prompts.messageTexts().first(), "Error 94: Invalid use of Null");
        EXPECT_FALSE(CurrentProject.gProjFullText); // a Null FULLTEXT is no full text
        EXPECT_EQ(CurrentProject.gIDName[1], "POLICY");
        EXPECT_EQ(CurrentProject.gIDName[2], "");
        EXPECT_EQ(CurrentProject.gIDType[2], c.type2);
    }
}

TEST_F(Project, AWildcardModeTooLargeIsAnOverflowError)
{
    // 40000 is above 32767, the largest qint16. With the error ignored, slot 1 keeps mode 0 and
    // slot 2 must still be loaded.
    AddProject(4, "CLAIMS", false, {{1, {"POLICY", 10, "", "WILDCARDS:40000" + QString(kNul)}}, {2, {"NAME", 10, "", {}}}});
    prompts.answer(vbIgnore);
    EXPECT_TRUE(LoadProjectInfo(4));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Error 6: Overflow"});
    EXPECT_EQ(CurrentProject.gIDWildcard[1], 0);
    EXPECT_EQ(CurrentProject.gIDName[2], "NAME");
}

TEST_F(Project, LoadAbortedOnAnErrorIsFalse)
{
    // With the database gone the load cannot reach any row. The message is compared by its prefix
    // alone, which leaves the rest of its wording open.
    LoseCentralDb();
    prompts.answer(vbAbort);
    EXPECT_FALSE(LoadProjectInfo(4));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts().first().startsWith("Error 3024: "));
}

TEST_F(Project, GetProjectIdMatchesTheWholeNameLiterally)
{
    // The stored names are what the patterns below would match under LIKE: AB# would find AB1, A?C
    // would find ABC and A[1] would find A1.
    AddProject(4, "CLAIMS", false, {});
    AddProject(5, "AB1", false, {});
    AddProject(6, "A1", false, {});
    AddProject(7, "ABC", false, {});
    AddProject(8, "AB*", false, {});
    AddProject(9, "O'NEIL", false, {});
    struct Case {
        const char* name;
        qint32 id;
    };
    // An ID of 0 means no such project, and no message is shown for it. "ab*" must give 8, the row
    // really named AB*, and not 7, which is ABC.
    const Case cases[] = {
        {"CLAIMS", 4}, {"claims", 4}, {"CLAIM", 0}, {"CLAIMS2", 0}, {"NOPE", 0},   {"", 0},
        {"AB#", 0},    {"A?C", 0},    {"A[1]", 0},  {"ab*", 8},     {"O'NEIL", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(GetProjectID(c.name), c.id) << c.name;
    EXPECT_TRUE(prompts.recorded().empty());
}

TEST(WildcardOptions, TheModeAfterTheKeywordUpToTheNul)
{
    struct Case {
        QString options;
        qint16 mode;
    };
    const QString nul(kNul);
    // The number is read from its leading part, so "2X" gives 2 and "X2" gives 0. The keyword is
    // matched by case, and without the closing NUL the mode is 0.
    const Case cases[] = {
        {"WILDCARDS:3" + nul, 3},
        {"WILDCARDS:" + nul, 0},
        {"WILDCARDS:3", 0}, // no NUL after it
        {"wildcards:3" + nul, 0},
        {"", 0},
        {"ORDER:1" + nul + "WILDCARDS:2" + nul + "MORE:3" + nul, 2},
        {"WILDCARDS:1" + nul + "WILDCARDS:3" + nul, 1}, // only the first counts
        {"WILDCARDS:12" + nul, 12},
        {"WILDCARDS:  2" + nul, 2},
        {"WILDCARDS:2X" + nul, 2},
        {"WILDCARDS:X2" + nul, 0},
        {"WILDCARDS:-1" + nul, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(WildcardModeFromOptions(c.options), c.mode) << c.options.toStdString();
    try {
        // Called directly, the function lets the overflow reach its caller as a QfError; through
        // LoadProjectInfo the same error 6 becomes a prompt.
        WildcardModeFromOptions("WILDCARDS:40000" + nul);
        ADD_FAILURE() << "no overflow";
    } catch (const QfError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(WildcardOptions, TheWrittenTextReadsBack)
{
    // The written text must carry the NUL, because the reader returns 0 for a text without it.
    EXPECT_EQ(IDOptionsText(3), "WILDCARDS:3" + QString(kNul));
    for (qint16 mode = 0; mode <= 3; ++mode) EXPECT_EQ(WildcardModeFromOptions(IDOptionsText(mode)), mode);
}

} // namespace

// A security level's load rule as a condition: the tests of its criteria against the project's
// current definition, the condition text, what the rule-test dialog's boxes are told, and failures.
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "search/loadrule.h"
#include <map>

namespace {

using namespace qf;
using qffixture::CriteriaList;
using qffixture::FieldDefinition;

FieldDefinition Field(qint16 type, const QString& format = {}) { return FieldDefinition{type, {}, format, 3, false}; }

// Wildcard modes are set on every field: the load rules must not add them.
const qffixture::ProjectDefinition kProject{7,
                                            "CLAIMS",
                                            false,
                                            {{1, Field(ftBoolean)},
                                             {2, Field(ftNumber)},
                                             {3, Field(ftNumber)},
                                             {4, Field(ftText)},
                                             {5, Field(ftDate, "mm/dd/yyyy")},
                                             {6, Field(ftCurrency)},
                                             {7, Field(ftDoubleNumber)},
                                             {8, Field(ftMemo)},
                                             {10, Field(ftText)}}};

// Keeps what the dialog would be shown. A row that is never written has no entry in the map, so a
// test can tell an untouched box from one written with empty text. Row numbers start at 0, one
// below the field number.
struct RecordingBoxes : CriteriaValueSink {
    std::map<qint16, CriteriaRow> rows;
    void WriteCriteriaRow(qint16 row, const CriteriaRow& texts) override { rows[row] = texts; }
};

// The starting values differ from what the tests expect, so a call that leaves errField or errInTo
// unset is noticed.
struct Outcome {
    bool ok = false;
    qint16 errField = -1;
    bool errInTo = true;
    std::string where;
};

class LoadRule : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        qffixture::AddProjectRow(kProject);
    }

    Outcome Build(const QString& from, const QString& to, const QString& joinOp, bool interactive,
                  RecordingBoxes* boxes = nullptr, qint32 projId = kProject.id)
    {
        Outcome o;
        // Holds text beforehand so that a refusal must empty it, not just leave it alone.
        QString where = "left over";
        o.ok = BuildCriteriaWhere(from, to, joinOp, interactive, projId, o.errField, o.errInTo, where, boxes);
        o.where = where.toStdString();
        return o;
    }
};

// Cut to its first 255 characters, which end in blanks, then trimmed.
const QString k300 = QString(250, 'A') + QStringLiteral("     ") + QString(45, 'B');
// kRules stores the pointer from c_str, so this string must be defined above the table and live as
// long.
const std::string k300Where = " (IFIELD4 LIKE '" + std::string(250, 'A') + "' ) ";

// Keys of from and to are field numbers starting at 1, while errField counts from 0: a fault in
// field 6 gives 5. A null where with a null message is a refusal that shows nothing. An empty set
// of criteria is no refusal; its condition is a single blank.
struct RuleCase {
    std::map<int, QString> from;
    std::map<int, QString> to;
    const char* where; // the condition; nullptr: refused
    const char* message = nullptr;
    qint16 errField = 0;
    bool errInTo = false;
    const char* joinOp = "AND";
};

// A To without a From is used as the single value. A From and To pair becomes BETWEEN for number,
// currency and date fields, while boolean and text fields then drop the To. An & splits a value
// into tests joined by AND, a ^ into tests joined by OR, and empty parts fall away, so 5& counts
// as plain 5 and may have a To. Field 9 has no definition and is passed over. The joining word
// must be exactly AND or OR, even when a single group leaves nothing to join.
const RuleCase kRules[] = {
    {{}, {}, " "},
    {{{2, ""}}, {{2, "500"}}, " (IFIELD2 = 500 ) "},
    {{{6, "*"}}, {}, " (IFIELD6 LIKE '*' ) "},
    {{{6, "*"}}, {{6, "10"}}, nullptr, "Wildcard searches cannot be used when limiting the field.", 5, false},
    {{{1, "yes"}}, {}, " (IFIELD1 = TRUE ) "},
    {{{1, "1"}}, {}, " (IFIELD1 = TRUE ) "},
    {{{1, "true"}}, {}, " (IFIELD1 = TRUE ) "},
    {{{1, "on"}}, {}, " (IFIELD1 = TRUE ) "},
    {{{1, "no"}}, {}, " (IFIELD1 = FALSE ) "},
    {{{1, "off"}}, {}, " (IFIELD1 = FALSE ) "},
    {{{1, "0"}}, {}, " (IFIELD1 = FALSE ) "},
    {{{1, "*"}}, {}, " (IFIELD1 LIKE '*' ) "},
    {{{1, "T&F"}}, {}, nullptr, "Nested & and ^ searches cannot be used in boolean fields.", 0, false},
    {{{4, "o'neil"}}, {}, " (IFIELD4 LIKE 'ONEIL' ) "},
    {{{4, k300}}, {}, k300Where.c_str()},
    {{{3, "1&2"}}, {}, " (IFIELD3 = 1 AND IFIELD3 = 2 ) "},
    {{{3, "1&X"}}, {}, nullptr, "Invalid Number Value.", 2, false},
    {{{7, "1&X"}}, {}, nullptr, "Invalid Currency Value.", 6, false},
    {{{5, "1/1/99^2/1/99"}}, {}, " (IFIELD5 LIKE #01/01/1999# OR IFIELD5 LIKE #02/01/1999# ) "},
    {{{5, "1/1/99^X"}}, {}, nullptr, "Invalid Date Value.", 4, false},
    {{{6, "5&6"}}, {{6, "10"}}, nullptr, "Nested & and ^ searches cannot be used when limiting the field.", 5, true},
    {{{6, "5&"}}, {{6, "10"}}, " (IFIELD6 BETWEEN 5 AND 10 ) "},
    {{{5, "1/2/99"}}, {{5, "later"}}, nullptr, "Invalid Date Value.", 4, true},
    {{{2, "1,000"}, {6, "$5"}}, {{6, "$1,250.50"}}, " (IFIELD2 = 1000 ) AND (IFIELD6 BETWEEN 5 AND 1250.5 ) "},
    {{{2, "5"}, {4, "a"}}, {}, " (IFIELD2 = 5 ) OR (IFIELD4 LIKE 'A' ) ", nullptr, 0, false, "OR"},
    {{{9, "x"}, {4, "a"}}, {{9, "y"}}, " (IFIELD4 LIKE 'A' ) "},
    {{{8, "a'b*"}}, {}, " (IFIELD8 LIKE 'AB*' ) "},
    {{}, {{4, "abc"}, {1, "y"}}, " (IFIELD1 = TRUE ) AND (IFIELD4 LIKE 'ABC' ) "},
    {{{4, "a"}, {1, "n"}}, {{4, "b"}, {1, "y"}}, " (IFIELD1 = FALSE ) AND (IFIELD4 LIKE 'A' ) "},
    {{{2, "&"}, {5, "^"}}, {}, " "},
    {{{2, "&"}, {4, "a"}}, {}, " (IFIELD4 LIKE 'A' ) "},
    {{{2, "5"}}, {}, nullptr, nullptr, 0, false, "and"},
    {{{2, "5"}}, {}, nullptr, nullptr, 0, false, "AND (1=1) OR"},
};

// The same criteria give the same verdict whichever caller asks; only the interactive one sees why.
TEST_F(LoadRule, ConditionsAndRefusals)
{
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(CriteriaList(c.from).toStdString() + " | " + CriteriaList(c.to).toStdString() + " | " + c.joinOp);
        for (const bool interactive : {false, true}) {
            SCOPED_TRACE(interactive ? "interactive" : "unattended");
            // Only an interactive call with an expected message gets an answer; the unattended
            // call and a refusal over the joining word must show nothing.
            if (interactive && c.message) prompts.answer(ui::vbOK);
            const Outcome o = Build(CriteriaList(c.from), CriteriaList(c.to), c.joinOp, interactive);
            EXPECT_EQ(o.ok, c.where != nullptr);
            EXPECT_EQ(o.where, c.where ? c.where : "");
            EXPECT_EQ(o.errField, c.errField);
            EXPECT_EQ(o.errInTo, c.errInTo);
            EXPECT_EQ(prompts.messageTexts(), interactive && c.message ? QStringList{c.message} : QStringList{});
            prompts.reset();
        }
    }
}

TEST_F(LoadRule, TheDialogsBoxesShowTheCleanedCriteria)
{
    RecordingBoxes boxes;
    const Outcome o = Build(CriteriaList({{1, " y "}, {2, "100"}, {3, ""}, {4, "smith*"}, {5, "1/2/99"}, {9, "x"}}),
                            CriteriaList({{2, "200"}, {3, "500"}}), "AND", true, &boxes);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.where,
              " (IFIELD1 = TRUE ) AND (IFIELD2 BETWEEN 100 AND 200 ) AND (IFIELD3 = 500 ) AND "
              "(IFIELD4 LIKE 'SMITH*' ) AND (IFIELD5 LIKE #01/02/1999# ) ");
    // Keys are rows: field 3 had only a To, so row 2 shows its 500 in the From box. Defined fields
    // without criteria are still written, with empty texts.
    const std::map<qint16, std::pair<QString, QString>> shown = {{0, {"Y", ""}},      {1, {"100", "200"}},     {2, {"500", ""}},
                                                                 {3, {"SMITH*", ""}}, {4, {"01/02/1999", ""}}, {5, {"", ""}},
                                                                 {6, {"", ""}},       {7, {"", ""}},           {9, {"", ""}}};
    std::map<qint16, std::pair<QString, QString>> written;
    for (const auto& [row, texts] : boxes.rows) written[row] = {texts.From, texts.To};
    EXPECT_EQ(written, shown); // field 9 has no definition: its row is not touched
}

TEST_F(LoadRule, ARefusalLeavesLaterBoxesAlone)
{
    RecordingBoxes boxes;
    prompts.answer(ui::vbOK);
    const Outcome o =
        Build(CriteriaList({{2, " 5 "}, {4, "o'neil"}, {7, "x'y"}, {8, "later"}}), CriteriaList({{6, "9"}}), "OR", true, &boxes);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.errField, 6);
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Invalid Currency Value."});
    EXPECT_EQ(prompts.recorded().at(0).style, ui::vbInformation | ui::vbOKOnly);
    std::map<qint16, std::pair<QString, QString>> written;
    for (const auto& [row, texts] : boxes.rows) written[row] = {texts.From, texts.To};
    // Field 7 stops the build, yet row 6 already shows its cleaned text XY. Field 8 comes after
    // it, so row 7 has no entry. The 9 given as the To of field 6 has moved to the From box.
    const std::map<qint16, std::pair<QString, QString>> shown = {
        {0, {"", ""}}, {1, {"5", ""}}, {2, {"", ""}}, {3, {"ONEIL", ""}}, {4, {"", ""}}, {5, {"9", ""}}, {6, {"XY", ""}}};
    EXPECT_EQ(written, shown);

    // Unattended, nothing is shown and the boxes are not told anything.
    RecordingBoxes untouched;
    EXPECT_FALSE(Build(CriteriaList({{7, "x"}}), {}, "OR", false, &untouched).ok);
    EXPECT_TRUE(untouched.rows.empty());
}

TEST_F(LoadRule, ListsOfOtherLengths)
{
    // Values are parted by tabs and their place is the field number: one tab puts 5 in field 2,
    // three put smith in field 4. The list may stop early.
    EXPECT_EQ(Build("\t5", "", "AND", false).where, " (IFIELD2 = 5 ) ");
    EXPECT_EQ(Build("\t\t\tsmith", "", "AND", false).where, " (IFIELD4 LIKE 'SMITH' ) ");
    QString longer = CriteriaList({{10, "a"}});
    // The list ends in a tab, so B and C become entries behind field 10 instead of lengthening its
    // value; no field is defined there and they are dropped.
    longer += QStringLiteral("B\tC\t");
    EXPECT_EQ(Build(longer, {}, "AND", false).where, " (IFIELD10 LIKE 'A' ) ");
}

TEST_F(LoadRule, TheRulesProjectReplacesTheCurrentOne)
{
    CurrentProject.gProjName = "OTHER";
    const Outcome bad = Build(CriteriaList({{4, "a"}}), {}, "XOR", true);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.errField, 0);
    EXPECT_EQ(CurrentProject.gProjName, "OTHER"); // refused before the project is loaded

    EXPECT_TRUE(Build(CriteriaList({{4, "a"}}), {}, "AND", false).ok);
    // A successful build leaves the rule's project current, so code that needs the previous one
    // afterwards cannot count on it.
    EXPECT_EQ(CurrentProject.gProjName, "CLAIMS");

    // An answer is needed although the call is unattended: a missing project is reported even
    // then, unlike a refused value.
    prompts.answer(ui::vbOK);
    const Outcome missing = Build(CriteriaList({{4, "a"}}), {}, "AND", false, nullptr, 99);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errField, 0);
    EXPECT_FALSE(missing.errInTo);
    EXPECT_EQ(missing.where, "");
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to locate project information for Project ID 99."});
    // The failed load clears the current project; CLAIMS from the call before does not stay.
    EXPECT_EQ(CurrentProject.gProjID, 0);
    EXPECT_TRUE(CurrentProject.gProjName.isEmpty());
}

} // namespace

TEST_F(LoadRule, ADateIsTakenAsTypedWhateverTheDisplayFormatShows)
{
    // One date field per display format; the rule reads the date typed, not the text the check
    // rewrote the box into.
    const char* formats[] = {"mmm yyyy", "d-mmm", "m/d", "hh:nn", "dddd", "ddd", "q", "ww"};
    qffixture::ProjectDefinition dates{8, "DATES", false, {}};
    for (int n = 1; n <= int(std::size(formats)); ++n) dates.fields[n] = Field(ftDate, QLatin1String(formats[n - 1]));
    qffixture::AddProjectRow(dates);
    for (int n = 1; n <= int(std::size(formats)); ++n) {
        SCOPED_TRACE(formats[n - 1]);
        // Under mmm yyyy this date shows as Jan 1999, which has lost the day; a condition read
        // back from that text could not name the 15th.
        const Outcome exact = Build(CriteriaList({{n, "1/15/1999"}}), {}, "AND", false, nullptr, dates.id);
        EXPECT_TRUE(exact.ok);
        EXPECT_EQ(exact.where, " (IFIELD" + std::to_string(n) + " LIKE #01/15/1999# ) ");
        // Both ends show the same text under mmm yyyy, q and ww, so a range read back from the
        // boxes would lose its width.
        const Outcome range =
            Build(CriteriaList({{n, "1/10/1999"}}), CriteriaList({{n, "1/16/1999"}}), "AND", false, nullptr, dates.id);
        EXPECT_EQ(range.where, " (IFIELD" + std::to_string(n) + " BETWEEN #01/10/1999# AND #01/16/1999# ) ");
    }
}

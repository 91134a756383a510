// The criteria panel's validation: what it writes back into the boxes (cleaning, a To value moved,
// automatic wildcards, dates reformatted, the catch-all), and the refusals with their row and box.
#include "fixtures/projectdb.h"
#include "platform/ui/prompt_script.h"
#include "search/criteriacheck.h"
#include <gtest/gtest.h>

namespace {

using namespace qf;
using qffixture::FieldDefinition;

// Runs ValidateCriteria over a table of filled-in panels and compares the boxes it leaves with
// those expected. Field builds one slot's definition, a ValidationCase joins definitions to typed
// text, and the first test turns both into a ProjectRecord and CriteriaBoxes before checking the
// verdict, the prompt and the boxes. The second test passes rewritten boxes through once more and
// requires them to stay the same. Slots count from 1 in the tables and in boxes.rows, while the
// verdict's row counts from 0.
FieldDefinition Field(qint16 type, const QString& format = {}, qint16 wildcard = 0)
{
    // The wildcard number decides where the * goes: 1 in front, 2 behind, 3 on both sides, so a&b
    // becomes *A&B, A&B* or *A&B*. The default 0 adds none.
    return FieldDefinition{type, {}, format, wildcard, false};
}

// The maps are sparse and keyed by slot. A slot found in neither typed nor expected must still be
// empty after validation, so a stray write needs no entry of its own to be caught.
struct ValidationCase {
    const char* what;
    std::map<int, FieldDefinition> fields;
    std::map<int, CriteriaRow> typed;
    std::map<int, CriteriaRow> expected; // the rows validation rewrites; every other row stays as typed
    QString fullText{};
    // Compared in refused cases too. A case that types full text and is then refused has to repeat
    // the text here unchanged, as " w " does.
    QString expectedFullText{};
    const char* message = nullptr; // the refusal shown; none: validation passes
    // Zero-based: a refusal in field 3 gives row 2. Passing cases must leave it at 0.
    qint16 row = 0;
    // Tells which box of the row is at fault. Several terms beside a To value point at To, while a
    // pattern beside a To value points at From.
    bool inTo = false;
};

// 254 letters, a blank, nine B and 36 C make 300 characters. Cutting at 255 keeps the blank as the
// last character, and the trim then drops it, leaving 254. Trimming before the cut would leave the
// blank in place, so the case fails if the two steps are swapped.
const QString k300 = QString(254, 'A') + QStringLiteral(" BBBBBBBBB") + QString(36, 'C');

// Rows are handled in slot order and the first refusal ends the pass: rows before it stay
// rewritten, the refused row keeps its upper-cased text, and later rows and the full text stay as
// typed. A numeric date is read month first unless the field's format is day first: 1/2/99 under
// dd-mmm-yyyy becomes 02-JAN-1999, while 02/01/1999 under dd/mm/yyyy stays 2 January.
const ValidationCase kCases[] = {
    {"a To value alone is searched as From, with the field's wildcard",
     {{1, Field(ftText, {}, 2)}},
     {{1, {"", "smith"}}},
     {{1, {"SMITH*", ""}}}},
    {"no wildcard beside a * or a To value; a number made a pattern is not tested",
     {{1, Field(ftNumber, {}, 3)}, {2, Field(ftNumber, {}, 2)}, {3, Field(ftText, {}, 3)}},
     {{1, {"ab", ""}}, {2, {"5", "9"}}, {3, {"sm*th", ""}}},
     {{1, {"*AB*", ""}}, {3, {"SM*TH", ""}}}},
    {"the wildcard goes around the whole text of several terms",
     {{1, Field(ftText, {}, 1)}, {2, Field(ftText, {}, 2)}, {3, Field(ftText, {}, 3)}},
     {{1, {"a&b", ""}}, {2, {"a&b", ""}}, {3, {"a&b", ""}}},
     {{1, {"*A&B", ""}}, {2, {"A&B*", ""}}, {3, {"*A&B*", ""}}}},
    {"a Boolean field gets no wildcard", {{1, Field(ftBoolean, {}, 1)}}, {{1, {"yes", ""}}}, {{1, {"YES", ""}}}},
    {"nothing typed: field 1 gets *; a lone * is no criterion",
     {{1, Field(ftText)}, {2, Field(ftNumber)}},
     {{2, {"*", ""}}},
     {{1, {"*", ""}}}},
    {"nothing typed in a project whose field 1 is Boolean: * as well",
     {{1, Field(ftBoolean)}, {2, Field(ftText)}},
     {},
     {{1, {"*", ""}}}},
    {"full-text words are cleaned and count as a criterion", {{1, Field(ftText)}}, {}, {}, " wat'er ", "WATER"},
    {"a lone & counts as a criterion", {{1, Field(ftText)}, {2, Field(ftNumber)}}, {{2, {"&", ""}}}, {}},
    {"several dates pass and stay as typed", {{1, Field(ftDate, "mm/dd/yyyy")}}, {{1, {"1/1/99^2/1/99", ""}}}, {}},
    {"a single date in the display format upper-cased, a To date in it as written",
     {{1, Field(ftDate, "dd-mmm-yyyy")}, {2, Field(ftDocCreationDate, "mm/dd/yyyy hh:nn")}},
     {{1, {"1/2/99", "1/31/1999"}}, {2, {"1/2/1999 1:45 pm", ""}}},
     {{1, {"02-JAN-1999", "31-Jan-1999"}}, {2, {"01/02/1999 13:45", ""}}}},
    {"a day-first box reads back as the date it shows",
     {{1, Field(ftDate, "dd/mm/yyyy")}},
     {{1, {"02/01/1999", "13/01/1999"}}},
     {}},
    {"Text cut to 255 characters, then trimmed; apostrophes removed; Memo as typed",
     {{1, Field(ftText)}, {2, Field(ftText)}, {3, Field(ftMemo)}},
     {{1, {k300, ""}}, {2, {"o'neil", ""}}, {3, {"a&b^*", ""}}},
     {{1, {QString(254, 'A'), ""}}, {2, {"ONEIL", ""}}, {3, {"A&B^*", ""}}}},
    {"a slot without a field is not read", {{2, Field(ftText)}}, {{1, {" x ", ""}}, {2, {"a", ""}}}, {{2, {"A", ""}}}},

    {"several terms in a Boolean field",
     {{1, Field(ftBoolean)}},
     {{1, {"t&f", ""}}},
     {{1, {"T&F", ""}}},
     {},
     {},
     "Nested & and ^ searches cannot be used in boolean fields.",
     0,
     false},
    {"several terms with a To value; earlier rows stay cleaned",
     {{1, Field(ftText)}, {2, Field(ftCurrency)}},
     {{1, {"a", ""}}, {2, {"5&6", "10"}}},
     {{1, {"A", ""}}},
     {},
     {},
     "Nested & and ^ searches cannot be used when limiting the field.",
     1,
     true},
    {"a pattern with a To value",
     {{3, Field(ftNumber)}},
     {{3, {"1*", "10"}}},
     {},
     {},
     {},
     "Wildcard searches cannot be used when limiting the field.",
     2,
     false},
    {"a Number term that is no number",
     {{1, Field(ftNumber)}},
     {{1, {"1&x", ""}}},
     {{1, {"1&X", ""}}},
     {},
     {},
     "Invalid Number Value.",
     0,
     false},
    {"a Double Number that is no number",
     {{1, Field(ftDoubleNumber)}},
     {{1, {"abc", ""}}},
     {{1, {"ABC", ""}}},
     {},
     {},
     "Invalid Currency Value.",
     0,
     false},
    {"a Currency To value that is no number",
     {{1, Field(ftCurrency)}},
     {{1, {"5", "ten"}}},
     {{1, {"5", "TEN"}}},
     {},
     {},
     "Invalid Currency Value.",
     0,
     true},
    {"one of several dates is no date",
     {{1, Field(ftDate)}},
     {{1, {"1/1/99^x", ""}}},
     {{1, {"1/1/99^X", ""}}},
     {},
     {},
     "Invalid Date Value.",
     0,
     false},
    {"a To date that is no date, after From was rewritten",
     {{1, Field(ftDate, "mm/dd/yyyy")}},
     {{1, {"1/2/99", "soon"}}},
     {{1, {"01/02/1999", "SOON"}}},
     {},
     {},
     "Invalid Date Value.",
     0,
     true},
    {"rows after a refusal and the full-text box stay as typed",
     {{1, Field(ftNumber)}, {2, Field(ftText)}},
     {{1, {"x", ""}}, {2, {" abc ", ""}}},
     {{1, {"X", ""}}},
     " w ",
     " w ",
     "Invalid Number Value.",
     0,
     false},
};

TEST(ValidateCriteria, RewritesAndRefusals)
{
    for (const ValidationCase& c : kCases) {
        SCOPED_TRACE(c.what);
        qftest::PromptScript prompts;
        // An answer is queued just for the cases that expect a refusal. The recorded texts must
        // then be exactly that one message, or none for a case that passes.
        if (c.message) prompts.answer(ui::vbOK);
        const ProjectRecord project = qffixture::ProjectRecordOf({1, "P", true, c.fields});
        CriteriaBoxes boxes;
        // The slot number is used directly as the index, so rows[0] is neither filled nor compared
        // here.
        for (const auto& [field, row] : c.typed) boxes.rows[size_t(field)] = row;
        boxes.fullText = c.fullText;

        const CriteriaVerdict verdict = ValidateCriteria(boxes, project);

        EXPECT_EQ(verdict.passed, c.message == nullptr);
        EXPECT_EQ(verdict.row, c.row);
        EXPECT_EQ(verdict.inTo, c.inTo);
        // Converted to std::string so that a failed comparison prints readable text.
        EXPECT_EQ(verdict.message.toStdString(), c.message ? c.message : "");
        EXPECT_EQ(prompts.messageTexts(), c.message ? QStringList{c.message} : QStringList{});
        for (const auto& shown : prompts.recorded()) EXPECT_EQ(shown.style, ui::vbInformation | ui::vbOKOnly);
        // Goes through all the slots and not just those named in the case, so a value written into
        // the wrong row fails as well.
        for (int field = 1; field <= kProjectFieldSlots; ++field) {
            const auto rewritten = c.expected.find(field);
            const auto typed = c.typed.find(field);
            // The expected row wins over the typed one, and an empty row is the last resort. With
            // nothing typed and a Boolean field 1, slot 1 wants * from expected and slot 2 wants
            // empty boxes.
            const CriteriaRow want = rewritten != c.expected.end() ? rewritten->second
                : typed != c.typed.end()                           ? typed->second
                                                                   : CriteriaRow{};
            EXPECT_EQ(boxes.rows[size_t(field)].From.toStdString(), want.From.toStdString()) << "field " << field;
            EXPECT_EQ(boxes.rows[size_t(field)].To.toStdString(), want.To.toStdString()) << "field " << field;
        }
        EXPECT_EQ(boxes.fullText.toStdString(), c.expectedFullText.toStdString());
    }
}

// What validation wrote is what the next Search validates: the boxes do not change again.
TEST(ValidateCriteria, BoxesItRewroteStayAsTheyAre)
{
    qftest::PromptScript prompts;
    // Three rewrites that could go wrong when repeated: a day-first numeric date, a date with its
    // month spelled out, and a text field that gets a * on both sides.
    const ProjectRecord project = qffixture::ProjectRecordOf(
        {1, "P", false, {{1, Field(ftDate, "dd/mm/yyyy")}, {2, Field(ftDate, "d mmmm yyyy")}, {3, Field(ftText, {}, 3)}}});
    CriteriaBoxes boxes;
    // 13 cannot be a month, so this checks padding to 13/01/1999. In the next row 1/2/1999 falls
    // under a format that is not numeric day first and is read as 2 January.
    boxes.rows[1] = {"13/1/1999", "2/2/1999"};
    boxes.rows[2] = {"1/2/1999", ""};
    boxes.rows[3] = {"smith", ""};
    ASSERT_TRUE(ValidateCriteria(boxes, project).passed);
    // ValidateCriteria changes the boxes in place, so the result of the first pass has to be
    // copied before the second one.
    const CriteriaBoxes first = boxes;
    EXPECT_EQ(first.rows[1].From.toStdString(), "13/01/1999");
    EXPECT_EQ(first.rows[1].To.toStdString(), "02/02/1999");
    EXPECT_EQ(first.rows[2].From.toStdString(), "2 JANUARY 1999");
    // The second pass meets its own output. *SMITH* already holds a * and must not gain more, and
    // 2 JANUARY 1999 must be read back from its upper-cased month name.
    ASSERT_TRUE(ValidateCriteria(boxes, project).passed);
    for (int field = 1; field <= 3; ++field) {
        EXPECT_EQ(boxes.rows[size_t(field)].From.toStdString(), first.rows[size_t(field)].From.toStdString()) << field;
        EXPECT_EQ(boxes.rows[size_t(field)].To.toStdString(), first.rows[size_t(field)].To.toStdString()) << field;
    }
}

} // namespace

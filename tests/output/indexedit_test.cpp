// Index value editing: the normalisation of typed values by type, format and editor, the entry
// rows' scrolling in twips, the editor a document opens in, and saving into the fixture's rows.
#include "core/doctype.h"
#include "edit_fixture.h"
#include "output/indexedit.h"
#include "viewer/documentrecord.h"
#include <gtest/gtest.h>

namespace {

using qf::EditRules;
using qf::jet::Value;

TEST(NormaliseIndexValue, EachTypeFormatAndEditorGivesTheValueStored)
{
    const QString longText = QString(300, u'a');
    const QString spaceAt255 = QString(254, u'b') + u' ' + QString(45, u'c');
    const struct {
        int type;
        const char* format;
        QString typed;
        EditRules rules;
        QString expected;
    } cases[] = {
        // Booleans: first character T, Y or 1 is True, anything else False, then the field's format
        // in the index editor and "True"/"False" in the attachment editor.
        {qf::ftBoolean, "", QStringLiteral(" yes "), EditRules::Alter, QStringLiteral("True")},
        {qf::ftBoolean, "", QStringLiteral("y"), EditRules::Alter, QStringLiteral("True")},
        {qf::ftBoolean, "", QStringLiteral("true"), EditRules::Alter, QStringLiteral("True")},
        {qf::ftBoolean, "", QStringLiteral("1"), EditRules::Alter, QStringLiteral("True")},
        {qf::ftBoolean, "", QStringLiteral(" t"), EditRules::Alter, QStringLiteral("True")},
        {qf::ftBoolean, "", QStringLiteral("no"), EditRules::Alter, QStringLiteral("False")},
        {qf::ftBoolean, "", QStringLiteral("0"), EditRules::Alter, QStringLiteral("False")},
        {qf::ftBoolean, "", QStringLiteral("x"), EditRules::Alter, QStringLiteral("False")},
        {qf::ftBoolean, "", QString(), EditRules::Alter, QStringLiteral("False")},
        {qf::ftBoolean, "Yes/No", QStringLiteral("t"), EditRules::Alter, QStringLiteral("Yes")},
        {qf::ftBoolean, "On/Off", QStringLiteral("on"), EditRules::Alter, QStringLiteral("On")},
        {qf::ftBoolean, "On/Off", QStringLiteral("Off"), EditRules::Alter, QStringLiteral("Off")},
        {qf::ftBoolean, "On/Off", QStringLiteral("On"), EditRules::Attach, QStringLiteral("True")},
        {qf::ftBoolean, "Yes/No", QStringLiteral("yes"), EditRules::Attach, QStringLiteral("True")},
        {qf::ftBoolean, "Yes/No", QStringLiteral("nope"), EditRules::Attach, QStringLiteral("False")},
        // Numbers: kept as typed when numeric, else 0; only the attachment editor knows the Long range.
        {qf::ftNumber, "", QStringLiteral("abc"), EditRules::Alter, QStringLiteral("0")},
        {qf::ftDoubleNumber, "", QString(), EditRules::Alter, QStringLiteral("0")},
        {qf::ftDoubleNumber, "", QStringLiteral("12.5"), EditRules::Alter, QStringLiteral("12.5")},
        {qf::ftNumber, "", QStringLiteral("2147483648"), EditRules::Alter, QStringLiteral("2147483648")},
        {qf::ftNumber, "", QStringLiteral("2147483648"), EditRules::Attach, QStringLiteral("0")},
        {qf::ftNumber, "", QStringLiteral("-2147483649"), EditRules::Attach, QStringLiteral("0")},
        {qf::ftNumber, "", QStringLiteral("2147483647"), EditRules::Attach, QStringLiteral("2147483647")},
        {qf::ftNumber, "", QStringLiteral("-2147483648"), EditRules::Attach, QStringLiteral("-2147483648")},
        {qf::ftDoubleNumber, "", QStringLiteral("2147483648"), EditRules::Attach, QStringLiteral("2147483648")},
        // Currency is shown in its format, a text that is no number as 0.
        {qf::ftCurrency, "Currency", QStringLiteral("1234.5"), EditRules::Alter, QStringLiteral("$1,234.50")},
        {qf::ftCurrency, "Currency", QStringLiteral("abc"), EditRules::Attach, QStringLiteral("$0.00")},
        // Dates: a text that is no date is 1 January 1001, every date shown in the field's format.
        {qf::ftDate, "mm/dd/yyyy", QStringLiteral("31/31/1999"), EditRules::Alter, QStringLiteral("01/01/1001")},
        {qf::ftDate, "mm/dd/yyyy", QString(), EditRules::Attach, QStringLiteral("01/01/1001")},
        {qf::ftDate, "mmm yyyy", QStringLiteral("abc"), EditRules::Alter, QStringLiteral("Jan 1001")},
        {qf::ftDocCreationDate, "", QStringLiteral("2/3/1999 10:15"), EditRules::Alter, QStringLiteral("2/3/1999")},
        {qf::ftDate, "dd/mm/yyyy", QStringLiteral("5/4/2001"), EditRules::Alter, QStringLiteral("05/04/2001")},
        // Texts: upper case, trimmed; Text cut to 255 characters without trailing spaces.
        {qf::ftText, "", longText, EditRules::Alter, QString(255, u'A')},
        {qf::ftText, "", spaceAt255, EditRules::Attach, QString(254, u'B')},
        {qf::ftText, "", QStringLiteral("smith "), EditRules::Alter, QStringLiteral("SMITH")},
        {qf::ftMemo, "", QStringLiteral(" smith "), EditRules::Attach, QStringLiteral("SMITH")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qf::NormaliseIndexValue(c.type, QLatin1String(c.format), c.typed, c.rules), c.expected)
            << "type " << c.type << " format " << c.format << " typed \"" << qPrintable(c.typed.left(20)) << "\" "
            << (c.rules == EditRules::Alter ? "alter" : "attach");
    }
}

TEST(EntryRowsTop, BringsTheRowIntoTheViewport)
{
    const int h = qf::kAlterViewportHeight;
    // From the top, field 25 (index 24) comes in with its box's bottom edge 30 above the viewport's.
    EXPECT_EQ(qf::EntryRowsTop(0, 24, h), 3795 - (7935 + 345));
    // Field 1 to 11 lie in the viewport from the top: nothing moves.
    for (int index = 0; index <= 10; ++index) EXPECT_EQ(qf::EntryRowsTop(0, index, h), 0) << index;
    // Tabbing on from field 11: field 12 moves the rows by 195, field 13 by a further 330.
    const int at12 = qf::EntryRowsTop(0, 11, h);
    EXPECT_EQ(at12, -195);
    EXPECT_EQ(qf::EntryRowsTop(at12, 12, h), -195 - 330);
    // Back up to a row above the viewport: its box's top lies on the viewport's top edge.
    EXPECT_EQ(qf::EntryRowsTop(-4485, 3, h), -(330 * 3 + 15));
    // The attachment editor's smaller viewport shows 9 rows.
    EXPECT_EQ(qf::EntryRowsTop(0, 8, qf::kAttachViewportHeight), 0);
    EXPECT_LT(qf::EntryRowsTop(0, 9, qf::kAttachViewportHeight), 0);
}

TEST(AlterEditorFor, AnAttachedFileAloneOpensTheAttachmentEditor)
{
    qf::DocumentRecord doc;
    EXPECT_EQ(qf::AlterEditorFor(doc), qf::AlterEditor::None);
    doc.gDocID = 4;
    doc.gDocType = qf::kExternalDocument;
    EXPECT_EQ(qf::AlterEditorFor(doc), qf::AlterEditor::AttachForm);
    doc.gDocDGPath = QStringLiteral("/groups/EXTG0042/");
    EXPECT_EQ(qf::AlterEditorFor(doc), qf::AlterEditor::IndexForm); // a registered external data group
    doc.gDocDGPath.clear();
    doc.gDocType = -1;
    EXPECT_EQ(qf::AlterEditorFor(doc), qf::AlterEditor::IndexForm);
}

class SaveIndexValuesTest : public qftest::EditProjectTest {};

TEST_F(SaveIndexValuesTest, ChangedValuesAreWrittenAndFormattedOnesLeftAloneStayAsStored)
{
    // Document 3 lies in INDEX7. The shown values are what the viewer loads; only NAME and COUNT change.
    qf::CurrentDocument.gDocID = 3;
    ASSERT_TRUE(qf::LoadDocumentRecord());
    std::array<QString, qf::kProjectFieldSlots + 1> typed = qf::CurrentDocument.gDocValue;
    typed[1] = QStringLiteral("RENAMED");
    typed[12] = QStringLiteral("43");
    const qf::IndexValueEdit edit = qf::EditOfProject(qf::CurrentProject, typed, qf::CurrentDocument.gDocValue);

    EXPECT_EQ(qf::SaveDocumentIndexValues(7, 3, edit), qf::SaveResult::Saved);
    std::vector<Value> expected;
    for (const auto& [n, value] : qffixture::EditValues(3)) expected.push_back(value);
    expected[0] = Value::text(QStringLiteral("RENAMED"));
    expected[11] = Value::integer(43);
    const std::vector<Value> stored = StoredValues(3, 7);
    ASSERT_EQ(stored.size(), expected.size());
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i], expected[i]) << "IFIELD" << i + 1 << ": " << qPrintable(stored[i].toString());
    // No other document changed.
    EXPECT_EQ(StoredValues(1, 1)[0], Value::text(QStringLiteral("DOC 1")));
}

TEST_F(SaveIndexValuesTest, ChangedFormattedValuesAreReadBackInTheirFieldsFormat)
{
    const qf::IndexValueEdit edit = EditWith({{2, QStringLiteral("Off")},
                                              {5, QStringLiteral("Jul 2004")},
                                              {6, QStringLiteral("03/04/2005")},
                                              {8, QStringLiteral("50.00%")},
                                              {11, QStringLiteral("$2,000.25")}});
    ASSERT_EQ(qf::SaveDocumentIndexValues(7, 40, edit), qf::SaveResult::Saved);
    const std::vector<Value> stored = StoredValues(40, 3);
    EXPECT_EQ(stored[1], Value::boolean(false));
    // The day of "Jul 2004" is the stored one's, 15.
    EXPECT_EQ(stored[4], Value::date(qf::jet::serialFromParts(2004, 7, 15)));
    EXPECT_EQ(stored[5], Value::date(qf::jet::serialFromParts(2005, 4, 3)));
    EXPECT_EQ(stored[7], Value::number(0.5));
    EXPECT_EQ(stored[10], Value::currency(2000.25));
}

TEST_F(SaveIndexValuesTest, AMissingRowIsReportedAndNothingIsWritten)
{
    prompts.answer(qf::ui::vbOK);
    EXPECT_EQ(qf::SaveDocumentIndexValues(7, 99, EditWith({{1, QStringLiteral("X")}})), qf::SaveResult::RowMissing);
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("Unable to locate Document ID 99 in the index database."));
    EXPECT_EQ(prompts.recorded()[0].style, qf::ui::vbExclamation);
    EXPECT_TRUE(Rows("INDX", QStringLiteral("SELECT INDEXID FROM INDEX1 WHERE IFIELD1 = 'X'")).isEmpty());
}

TEST_F(SaveIndexValuesTest, AValueItsColumnCannotTakeIsReportedIgnoreKeepsThatColumnAbortTheRow)
{
    const qf::IndexValueEdit edit = EditWith({{1, QStringLiteral("NEW")}, {12, QStringLiteral("2147483648")}});
    prompts.answer(qf::ui::vbIgnore);
    EXPECT_EQ(qf::SaveDocumentIndexValues(7, 3, edit), qf::SaveResult::Saved);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Error 3421: "))) << qPrintable(prompts.messageTexts()[0]);
    EXPECT_EQ(StoredValues(3, 7)[0], Value::text(QStringLiteral("NEW")));
    EXPECT_EQ(StoredValues(3, 7)[11], Value::integer(42));

    prompts.answer(qf::ui::vbAbort);
    const qf::IndexValueEdit again = EditWith({{1, QStringLiteral("NEWER")}, {12, QStringLiteral("2147483648")}});
    EXPECT_EQ(qf::SaveDocumentIndexValues(7, 3, again), qf::SaveResult::Aborted);
    EXPECT_EQ(StoredValues(3, 7)[0], Value::text(QStringLiteral("NEW")));
}

} // namespace

// The stored field definitions of a saved project: the slot shift of a removal, the rename with
// its duplicate check, the wildcard option text, and the messages of a missing row.
#include "core/project.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "projects/fielddefs.h"

namespace {

using namespace qf;
using qf::ui::vbOK;
using qffixture::FieldDefinition;

class FieldDefinitions : public qftest::CentralDbTest {
protected:
    // Slot k as "type|name|indexed|format|mode".
    QStringList Slots(qint32 projId, std::initializer_list<int> ks)
    {
        QStringList out;
        for (int k : ks) {
            const QString n = QString::number(k);
            const QStringList row = Rows("SELECT IDTYPE" + n + ", IDNAME" + n + ", IDINDEXED" + n + ", IDFORMAT" + n +
                                         ", IDOPTIONS" + n + " FROM PROJECTSETUP WHERE PROJID = " + QString::number(projId));
            QStringList cols = row.value(0).split('|');
            // The option text is reduced to its mode number so that expected slots stay readable.
            // With no matching row, the split gives one empty part instead of five, and the slot
            // comes out as empty text.
            if (cols.size() == 5) cols[4] = QString::number(WildcardModeFromOptions(cols[4]));
            out << cols.join('|');
        }
        return out;
    }
    // Gives the stored option text unchanged, including the null character that ends an entry,
    // which Slots hides.
    QString Options(qint32 projId, int k)
    {
        return Rows("SELECT IDOPTIONS" + QString::number(k) + " FROM PROJECTSETUP WHERE PROJID = " + QString::number(projId))
            .value(0);
    }
};

// The parameters are ordered for short calls and differ from the order of the structure: the mode
// comes third here, but fourth in FieldDefinition, after the format.
FieldDefinition Field(qint16 type, const QString& name, qint16 mode, bool indexed = true, const QString& format = {})
{
    return {type, name, format, mode, indexed};
}

TEST_F(FieldDefinitions, RemovalMovesTheLaterSlotsDownAndEmptiesSlot25)
{
    std::map<int, FieldDefinition> full;
    // Modes run with k % 4, so slot 24 has mode 0 and slot 25 mode 1; a slot 25 that was not
    // emptied would therefore show in its mode as well as its name.
    for (int k = 1; k <= 25; ++k) full[k] = Field(ftText, "F" + QString::number(k), qint16(k % 4));
    // In the first case C moves from slot 3 to 2 and D from 4 to 3, each with its own type, index
    // flag, format and mode. Slot 4 must then be empty, since D would otherwise be stored twice.
    // Removing the last used slot moves nothing and only empties it.
    const struct {
        const char* what;
        std::map<int, FieldDefinition> fields;
        int removed;
        std::initializer_list<int> checked;
        QStringList expected;
    } cases[] = {
        {"field 2 of 4, modes 0 to 3",
         {{1, Field(ftText, "A", 0)},
          {2, Field(ftDate, "B", 1, true, "mm/dd/yyyy")},
          {3, Field(ftMemo, "C", 2, false)},
          {4, Field(ftBoolean, "D", 3, true, "Yes/No")}},
         2,
         {1, 2, 3, 4, 25},
         {"10|A|True||0", "12|C|False||2", "1|D|True|Yes/No|3", "0||False||0", "0||False||0"}},
        {"field 25 of 25", full, 25, {24, 25}, {"10|F24|True||0", "0||False||0"}},
        {"the last of several",
         {{1, Field(ftText, "A", 1)}, {2, Field(ftNumber, "B", 2)}},
         2,
         {1, 2, 3},
         {"10|A|True||1", "0||False||0", "0||False||0"}},
    };
    // The cases share one table, so each gets a project row with its own number and name.
    qint32 id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qffixture::AddProjectRow({id, "P" + QString::number(id), false, c.fields});
        ASSERT_TRUE(projects::RemoveIndexFieldDefinition(id, c.removed));
        EXPECT_EQ(Slots(id, c.checked), c.expected);
        // An emptied slot gets the text for mode 0, not a blank. The null character is added as a
        // QChar because a C string literal would be cut off at it.
        EXPECT_EQ(Options(id, 25), QString("WILDCARDS:0") + QChar(0));
        ++id;
    }
}

TEST_F(FieldDefinitions, RenameRefusesAnotherSlotsNameButNotItsOwn)
{
    // Slots 1 and 4 share a name on purpose: the refusal has to name the first slot that holds it.
    qffixture::AddProjectRow({1,
                              "P",
                              false,
                              {{1, Field(ftText, "POLICY", 0)},
                               {2, Field(ftText, "NAME", 0)},
                               {3, Field(ftText, "CITY", 0)},
                               {4, Field(ftText, "POLICY", 0)}}});
    // Only the first rename may ask something. The two that succeed would throw on a prompt, as no
    // answer is left for them.
    prompts.answer(vbOK);
    EXPECT_FALSE(projects::RenameIndexField(1, 3, "POLICY"));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"POLICY is already in use by index field # 1."});
    EXPECT_EQ(prompts.recorded().back().style, ui::vbInformation);
    // The comparison is exact: another letter case is another name.
    EXPECT_TRUE(projects::RenameIndexField(1, 3, "Policy"));
    // Slot 2 already has this name, so the duplicate check has to leave out the slot being
    // renamed.
    EXPECT_TRUE(projects::RenameIndexField(1, 2, "NAME"));
    EXPECT_EQ(Slots(1, {2, 3}), (QStringList{"10|NAME|True||0", "10|Policy|True||0"}));
}

TEST_F(FieldDefinitions, WritesReplaceTheWholeOptionText)
{
    qffixture::AddProjectRow({1, "P", false, {{7, Field(ftText, "G", 1)}}});
    {
        // Stores an option text with two entries, each ended by a null character, directly in the
        // table. The block closes the recordset and the database before the call under test opens
        // its own.
        jet::Database db = jet::Database::open(SystemDbFile());
        jet::Recordset rs = db.openDynaset("SELECT IDOPTIONS7 FROM PROJECTSETUP");
        rs.edit();
        rs.setField(0, jet::Value::text(QString("ORDER:1") + QChar(0) + "WILDCARDS:1" + QChar(0)));
        rs.update();
    }
    ASSERT_TRUE(projects::SetIndexFieldWildcards(1, 7, 3));
    // The ORDER entry is gone: the write does not merge the mode into the old text but replaces
    // it.
    EXPECT_EQ(Options(1, 7), QString("WILDCARDS:3") + QChar(0));
    // "WILDCARDS:3" has 11 characters and the null character is the twelfth, so this shows that
    // the terminator is really stored.
    EXPECT_EQ(Options(1, 7).size(), 12);
    // Slot 8 was unused, so this call creates a definition; the last two arguments are the mode
    // and the slot.
    ASSERT_TRUE(projects::SetIndexFieldDefinition(1, ftCurrency, true, "AMOUNT", "Currency", 2, 8));
    EXPECT_EQ(Slots(1, {8}), QStringList{"5|AMOUNT|True|Currency|2"});
    EXPECT_EQ(Options(1, 8), QString("WILDCARDS:2") + QChar(0));
}

TEST_F(FieldDefinitions, MissingRowShowsItsMessageAndWritesNothing)
{
    // Only project 1 exists, so every call below for project 9 finds no row.
    qffixture::AddProjectRow({1, "P", false, {{1, Field(ftText, "A", 0)}}});
    // The calls do not share one wording: "record", "the record" and no such word at all. The
    // texts are compared in full, so a common message would break these cases.
    const struct {
        std::function<bool()> call;
        QString message;
    } cases[] = {
        {[] { return projects::SetIndexFieldDefinition(9, ftText, true, "X", "", 0, 2); },
         "Unable to locate record for project ID 9."},
        {[] { return projects::RemoveIndexFieldDefinition(9, 1); }, "Unable to locate the record for project ID 9."},
        {[] { return projects::RenameIndexField(9, 1, "X"); }, "Unable to locate project ID 9."},
        {[] { return projects::SetIndexFieldWildcards(9, 1, 2); }, "Unable to locate project ID 9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Clears what the previous case recorded, so that the list below holds this case's message
        // alone.
        prompts.reset();
        prompts.answer(vbOK);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(prompts.messageTexts(), QStringList{c.message});
        EXPECT_EQ(prompts.recorded().back().style, ui::vbExclamation);
    }
    // Project 1 is as it was, so no call fell back to another row when its own was missing.
    EXPECT_EQ(Slots(1, {1, 2}), (QStringList{"10|A|True||0", "0||False||0"}));
}

} // namespace

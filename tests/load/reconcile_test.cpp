// The reconciliation of an incoming field with the stored one: the whole matrix of stored against
// incoming types, and the notes' texts with their line feeds.
#include "load/reconcile.h"
#include <gtest/gtest.h>

namespace {

// A decision in the words of the matrix: same, absent, drop, cut, memo, conv.
std::string Word(qint16 stored, qint16 incoming, const qf::FieldReconciliation& r)
{
    using qf::FieldNote;
    if (stored == incoming && r.type == incoming && r.note == FieldNote::None) return "same";
    if (incoming == 0 && r.type == -stored && r.note == FieldNote::None) return "absent";
    if (r.type == 0 && r.note == FieldNote::Drop) return "drop";
    if (r.type == 10 && r.note == FieldNote::Truncation) return "cut";
    if (r.type == 12 && r.note == FieldNote::None) return "memo";
    if (r.type == stored && r.note == FieldNote::Conversion) return "conv";
    return "type " + std::to_string(r.type) + " note " + std::to_string(int(r.note));
}

} // namespace

TEST(Reconcile, TheMatrixOfStoredAgainstIncomingTypes)
{
    const qint16 codes[] = {0, 1, 4, 5, 7, 8, 10, 12, 108};
    // Stored type down, incoming type across, as the rows of the table.
    const char* const matrix[9][9] = {
        {"same", "drop", "drop", "drop", "drop", "drop", "drop", "drop", "drop"},
        {"absent", "same", "conv", "conv", "conv", "conv", "conv", "conv", "conv"},
        {"absent", "conv", "same", "conv", "conv", "conv", "conv", "conv", "conv"},
        {"absent", "conv", "conv", "same", "conv", "conv", "conv", "conv", "conv"},
        {"absent", "conv", "conv", "conv", "same", "conv", "conv", "conv", "conv"},
        {"absent", "conv", "conv", "conv", "conv", "same", "conv", "conv", "conv"},
        {"absent", "conv", "conv", "conv", "conv", "conv", "same", "cut", "conv"},
        {"absent", "conv", "conv", "conv", "conv", "conv", "memo", "same", "conv"},
        {"absent", "conv", "conv", "conv", "conv", "conv", "conv", "conv", "same"},
    };
    for (int e = 0; e < 9; ++e)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Word(codes[e], codes[i], qf::ReconcileField(codes[e], codes[i], false)), matrix[e][i])
                << "stored " << codes[e] << " incoming " << codes[i];
}

TEST(Reconcile, NamesAndUnnamedCodes)
{
    // Equal types with other names keep the type and tell the name.
    const qf::FieldReconciliation renamed = qf::ReconcileField(10, 10, true);
    EXPECT_EQ(renamed.type, 10);
    EXPECT_EQ(renamed.note, qf::FieldNote::Name);
    // An incoming code without a name converts to the stored type, also to no field at all.
    EXPECT_EQ(qf::ReconcileField(10, 3, false).type, 10);
    EXPECT_EQ(qf::ReconcileField(10, 3, false).note, qf::FieldNote::Conversion);
    EXPECT_EQ(qf::ReconcileField(0, 3, false).type, 0);
    EXPECT_EQ(qf::ReconcileField(0, 3, false).note, qf::FieldNote::Conversion);
}

TEST(Reconcile, NoteTextsEndTheirLinesWithALineFeedAlone)
{
    using qf::FieldNote;
    const struct {
        FieldNote note;
        qint16 incoming, stored;
        const char* text;
    } cases[] = {
        {FieldNote::Drop, 10, 0,
         "Incoming Field CLAIM is defined but there is no existing defined field in the system databases.  "
         "Information for this field will not be transferred into the system."},
        {FieldNote::Truncation, 12, 10,
         "Incoming Field CLAIM is defined as a memo field, but only a textual field is currently defined in the system.  "
         "Incoming information for this field will be truncated to 255 characters."},
        {FieldNote::Conversion, 7, 108,
         "Incoming Field Name: CLAIM\nIncoming Field Type: DOUBLE NUM.\nExisting Field Name: NUMBER\n"
         "Existing Field Type: DOC. CREATION DATE\nSystem will convert values where possible.\n"},
        // A code without a name writes nothing, not even the line feed after the name.
        {FieldNote::Conversion, 3, 4,
         "Incoming Field Name: CLAIM\nIncoming Field Type: Existing Field Name: NUMBER\n"
         "Existing Field Type: NUMBER\nSystem will convert values where possible.\n"},
        {FieldNote::Name, 10, 10,
         "Incoming Field Name: CLAIM\nExisting Field Name: NUMBER\n\nInformation from CLAIM will be used to populate field "
         "NUMBER.\n"},
    };
    for (const auto& c : cases) {
        const QString text = qf::FieldNoteText(c.note, QStringLiteral("CLAIM"), c.incoming, QStringLiteral("NUMBER"), c.stored);
        EXPECT_EQ(text.toStdString(), c.text);
        EXPECT_FALSE(text.contains(u'\r'));
    }
    EXPECT_EQ(qf::DiscrepancyQuestion(QStringLiteral("N\n")).toStdString(),
              "The following index field discrepancy has occurred:\n\nN\n\nContinue with load?");
    const char* const names[] = {"BOOLEAN", "NUMBER", "CURRENCY", "DOUBLE NUM.", "DATE", "TEXT", "MEMO", "DOC. CREATION DATE"};
    const qint16 named[] = {1, 4, 5, 7, 8, 10, 12, 108};
    for (size_t k = 0; k < std::size(named); ++k) EXPECT_EQ(qf::NoteTypeName(named[k]).toStdString(), names[k]);
    EXPECT_TRUE(qf::NoteTypeName(0).isEmpty());
}

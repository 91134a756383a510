// The target project of a load: an existing one found literally by name and its fields reconciled
// with notes, a missing one created with its files, row and groups, and a failed creation undone.
#include "core/errors.h"
#include "load/reconcile.h"
#include "load/verifyproject.h"
#include "load_support.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet.h"

using namespace loadtest;
namespace ui = qf::ui;

namespace {

// Holds the arrays that Load_VerifyAddProj both reads and rewrites. A test fills slots with
// Incoming, calls Verify, and then compares the return value, the arrays, the project's files and
// the rows in the central database. A returned 0 means that the load got no project.
class VerifyProjectTest : public LoadTest {
protected:
    // Slots count from 1, so the tests look at these arrays from begin() + 1. The braces clear
    // every slot, and type 0 stands for no incoming field.
    qf::FieldTexts names{}, formats{};
    qf::db::FieldTypeCodes types{};
    qf::db::FieldFlags indexed{};
    // Starts as true so that the false set for a newly created project can be seen.
    bool appendOnly = true;

    // Sets one slot and leaves the others alone. Since Verify rewrites the arrays, a test that
    // calls it again has to fill its slots anew.
    void Incoming(int n, qint16 type, const QString& name, bool isIndexed = false, const QString& format = {})
    {
        types[size_t(n)] = type;
        names[size_t(n)] = name;
        indexed[size_t(n)] = isIndexed;
        formats[size_t(n)] = format;
    }
    qint32 Verify(const QString& name, bool mustExist = false)
    {
        return qf::Load_VerifyAddProj(name, appendOnly, names, types, indexed, formats, mustExist);
    }
    bool ProjectFile(const char* prefix, qint32 id)
    {
        return qf::FileExists(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), id));
    }
    // Each default group of the project as "USERNAME|USERADMIN|PROJRIGHTS", VIEW first.
    QStringList GroupRights(const QString& project)
    {
        QStringList out;
        for (const QString& stem : {QStringLiteral("VIEW "), QStringLiteral("ALL ")}) {
            // SqlText makes the name a literal, which keeps a name with an apostrophe, such as
            // O'NEIL [1], from breaking the statement.
            const QStringList user =
                Rows(QStringLiteral("SELECT USERID, USERADMIN FROM USERINFO WHERE USERNAME = ") + qf::SqlText(stem + project));
            // A group that does not exist adds no line, so a missing group shows as a shorter
            // list.
            if (user.isEmpty()) continue;
            // Rows joins the columns of a row with a bar, so section 0 of the found user is its
            // USERID.
            const QStringList rights =
                Rows(QStringLiteral("SELECT PROJRIGHTS FROM RIGHTSINFO WHERE PROJNAME = ") + qf::SqlText(project) +
                     QStringLiteral(" AND USERID = ") + user[0].section(u'|', 0, 0));
            // Without a rights row the text ends in a bare bar, as in "VIEW CLAIMS|-1|"; several
            // rows would show up separated by commas.
            out << stem + project + u'|' + user[0].section(u'|', 1) + u'|' + rights.join(u',');
        }
        return out;
    }
    // The existing project CLAIMS (PROJID 4): NAME text, AMOUNT number, NOTES memo.
    void MakeClaims(bool appendOnlyFlag = false)
    {
        // The stored types are 10, 4 and 12 in slots 1 to 3, and the expected arrays below are
        // worked out from them.
        qffixture::ProjectDefinition p{4,
                                       QStringLiteral("CLAIMS"),
                                       false,
                                       {{1, {qf::ftText, QStringLiteral("NAME")}},
                                        {2, {qf::ftNumber, QStringLiteral("AMOUNT")}},
                                        {3, {qf::ftMemo, QStringLiteral("NOTES")}}},
                                       appendOnlyFlag};
        ASSERT_TRUE(qffixture::CreateProject(p));
    }
};

} // namespace

TEST_F(VerifyProjectTest, AMissingProjectIsCreatedWithItsFilesRowAndGroups)
{
    // Number 2 is left free between these rows on purpose, to show that gaps are not filled.
    qffixture::AddProjectRow(1, QStringLiteral("OLD"));
    qffixture::AddProjectRow(3, QStringLiteral("OLDER"));
    Incoming(1, qf::ftText, QStringLiteral("NAME"), true, QStringLiteral(">"));
    Incoming(2, qf::ftMemo, QStringLiteral("NOTES"), true);
    Incoming(3, qf::ftDate, QStringLiteral("WHEN"), false, QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(Verify(QStringLiteral("O'NEIL [1]")), 4); // one above the largest, a smaller one free or not
    EXPECT_FALSE(appendOnly);
    for (const char* prefix : {"PAGE", "ANNT", "INDX"}) EXPECT_TRUE(ProjectFile(prefix, 4)) << prefix;
    // The memo in slot 2 came in as indexed but is stored as False, and slot 4, which was never
    // filled, is stored with type 0.
    EXPECT_EQ(Rows(QStringLiteral("SELECT PROJNAME, APPENDONLY, FULLTEXT, IDNAME1, IDTYPE1, IDINDEXED1, IDFORMAT1, IDINDEXED2, "
                                  "IDTYPE3, IDFORMAT3, IDINDEXED3, IDTYPE4 FROM PROJECTSETUP WHERE PROJID = 4")),
              QStringList{QStringLiteral("O'NEIL [1]|False|True|NAME|10|True|>|False|8|mm/dd/yyyy|False|0")});
    // Counting with IS NULL asks for a real Null, which an empty text would not satisfy.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PROJECTSETUP WHERE PROJID = 4 AND IDOPTIONS1 IS NULL")),
              QStringList{QStringLiteral("1")});
    // The memo field is never indexed, and the caller is told so.
    EXPECT_TRUE(indexed[1]);
    EXPECT_FALSE(indexed[2]);
    // Both groups carry USERADMIN -1. The VIEW group has only the first right set, the ALL group
    // several.
    EXPECT_EQ(GroupRights(QStringLiteral("O'NEIL [1]")),
              (QStringList{QStringLiteral("VIEW O'NEIL [1]|-1|1000000000000000000000000"),
                           QStringLiteral("ALL O'NEIL [1]|-1|1111111101100000000000000")}));
}

// The project is still created, and its ALL group gets its rights. The VIEW group that was there
// already stays as it was, so a load cannot widen the rights of an existing group.
TEST_F(VerifyProjectTest, AGroupNameTakenAlreadyGetsNoRights)
{
    qffixture::AddGroup(QStringLiteral("VIEW CLAIMS"), {});
    Incoming(1, qf::ftText, QStringLiteral("NAME"));
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 1);
    EXPECT_EQ(GroupRights(QStringLiteral("CLAIMS")),
              (QStringList{QStringLiteral("VIEW CLAIMS|-1|"), QStringLiteral("ALL CLAIMS|-1|1111111101100000000000000")}));
}

// The files are made in the order page, annotation, index. With the index file in the way, the
// other two are already made and must go, while the file that blocked the creation must stay.
TEST_F(VerifyProjectTest, AFailedCreationRemovesTheFilesItMadeAndOnlyThose)
{
    // A creator refuses a file that is there already; the files made before it are removed again.
    const struct {
        const char* what;
        const char* present;
        const char* message;
        std::vector<const char*> left;
    } cases[] = {
        {"page database there", "PAGE", "Unable to create page databases.", {"PAGE"}},
        {"annotation database there", "ANNT", "Unable to create annotation databases.", {"ANNT"}},
        {"index database there", "INDX", "Unable to create index databases.", {"INDX"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString present = qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(c.present), 1);
        // The number is 1 in each round because PROJECTSETUP is empty. The bytes are no database,
        // so the mere presence of the file has to be enough for the refusal, and they show later
        // that it was not touched.
        qf::WriteFileBytes(present, "kept as it was");
        // Two messages come up: first the creator's own about the existing file, then the one
        // naming the step that failed.
        prompts.answer(ui::vbOK).answer(ui::vbOK);
        Incoming(1, qf::ftText, QStringLiteral("NAME"));
        EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 0);
        EXPECT_EQ(prompts.messageTexts().last(), QLatin1String(c.message));
        EXPECT_EQ(prompts.messageTexts().first(), QStringLiteral("The database ") + present + QStringLiteral(" already exists."));
        for (const char* prefix : {"PAGE", "ANNT", "INDX"}) {
            // Comparing the bare pointers would test addresses and not the text, hence the
            // QLatin1String on both sides.
            const bool left = std::find_if(c.left.begin(), c.left.end(), [&](const char* l) {
                                  return QLatin1String(l) == QLatin1String(prefix);
                              }) != c.left.end();
            EXPECT_EQ(ProjectFile(prefix, 1), left) << prefix;
            // Lock files must be gone as well, also the one beside the file that was there before.
            EXPECT_FALSE(
                qf::FileExists(qf::jet::LockFilePath(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), 1))))
                << prefix;
        }
        EXPECT_EQ(qf::ReadFileBytes(present), QByteArray("kept as it was"));
        // Neither a project row nor a default group may be left by a creation that stopped at the
        // files.
        EXPECT_TRUE(Rows(QStringLiteral("SELECT PROJID FROM PROJECTSETUP")).isEmpty());
        EXPECT_TRUE(Rows(QStringLiteral("SELECT USERID FROM USERINFO WHERE USERADMIN = -1")).isEmpty());
        // The next round needs number 1 without any file, and its first() and last() must see only
        // its own messages.
        qf::DeleteFile(present);
        prompts.reset();
    }
}

TEST_F(VerifyProjectTest, ARowThatCannotBeSavedUndoesTheCreation)
{
    // The files are made, then the row refuses the name: nothing may stay to block the number.
    prompts.answer(ui::vbAbort);
    Incoming(1, qf::ftText, QStringLiteral("NAME"));
    // 300 characters are more than the 255 a Jet text field can hold, so the failure comes from
    // saving the row, after the files exist.
    EXPECT_EQ(Verify(QString(300, u'P')), 0);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Error %1: ").arg(jet::err::FieldTooSmall)));
    for (const char* prefix : {"PAGE", "ANNT", "INDX"}) EXPECT_FALSE(ProjectFile(prefix, 1)) << prefix;
    // The second attempt uses the same number 1 and would be refused if one of the three files had
    // stayed.
    Incoming(1, qf::ftText, QStringLiteral("NAME"));
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 1); // the number is free again
}

TEST_F(VerifyProjectTest, UnattendedCreationFailuresAreLogged)
{
    // The page database is made before this file gets in the way, so its removal is tested here
    // too.
    qf::WriteFileBytes(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("ANNT"), 1), "there");
    // From here on messages go to the log and no answer is prepared. Both texts are expected there
    // in the order in which they would have been shown.
    const qf::UnattendedScope unattended;
    Incoming(1, qf::ftText, QStringLiteral("NAME"));
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 0);
    EXPECT_EQ(LogLines(),
              (QStringList{QStringLiteral("Error -1001: The database ") +
                               qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("ANNT"), 1) +
                               QStringLiteral(" already exists."),
                           QStringLiteral("Error -1001: Unable to create annotation databases.")}));
    EXPECT_FALSE(ProjectFile("PAGE", 1));
}

TEST_F(VerifyProjectTest, AnExistingProjectIsFoundByItsNameTakenLiterally)
{
    // CLAIMS is stored as append only, which the last check of this test reads back through
    // appendOnly.
    MakeClaims(true);
    // Taken as a pattern, CL* would match CLAIMS too, so the number 9 proves a literal comparison.
    // Letter case is still ignored, as "claims" and "cl*" show.
    qffixture::AddProjectRow(9, QStringLiteral("CL*"));
    qf::Settings.gHideLoadErrors = true; // the fields' notes are not looked at here
    const struct {
        const char* name;
        qint32 id;
    } cases[] = {{"claims", 4}, {"CL*", 9}, {"cl*", 9}};
    for (const auto& c : cases) {
        Incoming(1, qf::ftText, QStringLiteral("NAME"));
        Incoming(2, qf::ftNumber, QStringLiteral("AMOUNT"));
        Incoming(3, qf::ftMemo, QStringLiteral("NOTES"));
        appendOnly = false;
        EXPECT_EQ(Verify(QLatin1String(c.name)), c.id) << c.name;
    }
    // "CL?IMS" matches CLAIMS only as a pattern: literally it is a new project.
    EXPECT_EQ(Verify(QStringLiteral("CL?IMS")), 10);
    EXPECT_FALSE(appendOnly);
    Incoming(1, qf::ftText, QStringLiteral("NAME"));
    Incoming(2, qf::ftNumber, QStringLiteral("AMOUNT"));
    Incoming(3, qf::ftMemo, QStringLiteral("NOTES"));
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 4);
    EXPECT_TRUE(appendOnly);
}

TEST_F(VerifyProjectTest, DifferencesAreReconciledAndAskedAbout)
{
    MakeClaims();
    // Field 1 renamed, field 2 a date where a number is stored, field 3 text for a memo, field 4 new.
    Incoming(1, qf::ftText, QStringLiteral("CLIENT"));
    Incoming(2, qf::ftDate, QStringLiteral("AMOUNT"));
    Incoming(3, qf::ftText, QStringLiteral("NOTES"));
    Incoming(4, qf::ftText, QStringLiteral("EXTRA"));
    // Three answers for four differing slots: text coming in for a stored memo loses nothing, so
    // slot 3 is settled as a memo without a question.
    prompts.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbYes);
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 4);
    // The questions follow the slots in ascending order, one for each note.
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{
                  qf::DiscrepancyQuestion(
                      qf::FieldNoteText(qf::FieldNote::Name, QStringLiteral("CLIENT"), 10, QStringLiteral("NAME"), 10)),
                  qf::DiscrepancyQuestion(
                      qf::FieldNoteText(qf::FieldNote::Conversion, QStringLiteral("AMOUNT"), 8, QStringLiteral("AMOUNT"), 4)),
                  qf::DiscrepancyQuestion(qf::FieldNoteText(qf::FieldNote::Drop, QStringLiteral("EXTRA"), 10, QString(), 0))}));
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbQuestion | ui::vbYesNo);
    // Slots 1 to 5: the renamed field stays text, the date yields to the stored number, the text
    // becomes a memo, and the field without a stored partner is dropped to 0.
    EXPECT_EQ((std::vector<qint16>(types.begin() + 1, types.begin() + 6)), (std::vector<qint16>{10, 4, 12, 0, 0}));
}

TEST_F(VerifyProjectTest, NoToAQuestionRefusesTheProjectWithTheSlotsBeforeRewritten)
{
    MakeClaims();
    Incoming(1, qf::ftMemo, QStringLiteral("NAME"));   // memo for a text field: cut
    Incoming(2, qf::ftText, QStringLiteral("AMOUNT")); // text for a number: converted
    // The type of a slot is rewritten before its question is asked, so slot 2 already holds 4 when
    // the No arrives. The slots behind it are not looked at any more.
    prompts.answer(ui::vbYes).answer(ui::vbNo);
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 0);
    EXPECT_EQ(types[1], 10);
    EXPECT_EQ(types[2], 4);
    // A complete run would have left -12 here, the negative stored type of a field that the load
    // does not bring.
    EXPECT_EQ(types[3], 0); // not reached: the incoming 0 stays
}

TEST_F(VerifyProjectTest, HiddenLoadErrorsAndUnattendedNotes)
{
    MakeClaims();
    // A run leaves the reconciled types behind, and with those there would be no difference left
    // to report. Clearing all types also removes the -12 from slot 3.
    const auto incoming = [&] {
        types = {};
        Incoming(1, qf::ftMemo, QStringLiteral("NAME"));
        Incoming(2, qf::ftText, QStringLiteral("AMOUNT"));
    };
    {
        const qf::UnattendedScope unattended;
        incoming();
        // With nobody to ask, the first note counts as a No. Only the truncation of slot 1 is
        // logged, and the conversion in slot 2 is not reached.
        EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 0);
        EXPECT_EQ(
            LogLines(),
            QStringList{QStringLiteral("Error -1001: ") +
                        qf::FieldNoteText(qf::FieldNote::Truncation, QStringLiteral("NAME"), 12, QStringLiteral("NAME"), 10)});
        // With this setting the differences are still reconciled, but the notes are neither logged
        // nor asked, and the project is accepted.
        qf::Settings.gHideLoadErrors = true;
        incoming();
        EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 4);
        EXPECT_EQ(LogLines().size(), 1); // nothing more logged
    }
    // The unattended scope has ended, so a question would now go to the prompts, where no answer
    // is waiting.
    incoming();
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS")), 4); // and nothing asked
    // Text is kept for the incoming memo, the number for the incoming text, and -12 marks the
    // stored memo that the load lacks.
    EXPECT_EQ((std::vector<qint16>(types.begin() + 1, types.begin() + 4)), (std::vector<qint16>{10, 4, -12}));
}

TEST_F(VerifyProjectTest, AProjectThatMustExist)
{
    // Only one message is expected, since a project that must exist is not created when it is
    // missing.
    prompts.answer(ui::vbOK);
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS"), true), 0);
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Project CLAIMS does not yet exist.")});
    EXPECT_FALSE(ProjectFile("PAGE", 1));
    MakeClaims();
    // These two slots disagree with CLAIMS on purpose: slot 1 in type and name, and slot 7 is a
    // field the project does not have.
    Incoming(1, qf::ftBoolean, QStringLiteral("OTHER"));
    Incoming(7, qf::ftDate, QStringLiteral("X"));
    EXPECT_EQ(Verify(QStringLiteral("CLAIMS"), true), 4); // no note, whatever the arrays held
    // The stored definition replaces the incoming one completely, so the date in slot 7 is cleared
    // to 0 and not dropped with a note.
    EXPECT_EQ((std::vector<qint16>(types.begin() + 1, types.begin() + 8)), (std::vector<qint16>{10, 4, 12, 0, 0, 0, 0}));
    EXPECT_EQ(names[1], QStringLiteral("NAME"));
    EXPECT_EQ(names[7], QString()); // the stored name of a slot without a field
}

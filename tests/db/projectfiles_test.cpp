// A project's three database files made together, the creator that fails named, and what a failed
// creation made removed again while files that were there before stay.
#include "db/creators.h"
#include "db/db_support.h"
#include "db/projectfiles.h"
#include "platform/files/fileio.h"
#include <gtest/gtest.h>

namespace {

using namespace dbtest;
namespace db = qf::db;

// Each project made here has one text field, in slot 1, and no field flagged as indexed. Path asks
// the same program function for the file names that the creation uses, so the tests spell out only
// the prefixes.
class ProjectFiles : public DbTest {
protected:
    db::FieldTypeCodes types{};
    db::FieldFlags indexed{};

    ProjectFiles() { types[1] = qf::ftText; }
    db::ProjectFilesCreation Create(qint32 id) { return db::CreateProjectFiles(central, id, false, types, {}, indexed); }
    QString Path(const char* prefix, qint32 id) const { return db::ProjectFilePath(central, QLatin1String(prefix), id); }
};

TEST_F(ProjectFiles, AllThreeAreMadeAndTheirRemovalFreesTheNumber)
{
    const db::ProjectFilesCreation created = Create(7);
    EXPECT_FALSE(created.failed.has_value());
    for (const char* prefix : {"PAGE", "ANNT", "INDX"}) {
        EXPECT_TRUE(qf::FileExists(Path(prefix, 7))) << prefix;
        EXPECT_TRUE(created.made.contains(Path(prefix, 7))) << prefix;
    }
    // INDEX10 is the last of the ten partitions: a count of 0 shows that the table exists and is
    // empty, while a missing table could not give this row.
    EXPECT_EQ(Rows(Path("INDX", 7), QStringLiteral("SELECT COUNT(*) FROM INDEX10")), QStringList{QStringLiteral("0")});

    EXPECT_TRUE(db::RemoveMadeProjectFiles(created.made).isEmpty());
    for (const char* prefix : {"PAGE", "ANNT", "INDX"}) EXPECT_FALSE(qf::FileExists(Path(prefix, 7))) << prefix;
    // A creator refuses a file that is already there, so a second creation under the same number
    // succeeds only if the removal left none of the three behind.
    EXPECT_FALSE(Create(7).failed.has_value());
}

TEST_F(ProjectFiles, TheFailingCreatorIsNamedAndOnlyWhatThisCreationMadeIsRemoved)
{
    // A creator refuses a file that is there already; that file is another's and stays as it was.
    const struct {
        const char* present;
        db::ProjectFile failed;
        const char* text;
    } cases[] = {
        {"PAGE", db::ProjectFile::Page, "Unable to create page databases."},
        {"ANNT", db::ProjectFile::Annotation, "Unable to create annotation databases."},
        {"INDX", db::ProjectFile::Index, "Unable to create index databases."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present);
        // The bytes are no database at all, so comparing them at the end shows that the file was
        // neither rewritten nor replaced.
        qf::WriteFileBytes(Path(c.present, 2), "somebody else's");
        // The answer has to be queued before Create, because the message box comes up during that
        // call.
        prompts.answer(qf::ui::vbOK); // "The database ... already exists."
        const db::ProjectFilesCreation created = Create(2);
        ASSERT_TRUE(created.failed.has_value());
        EXPECT_EQ(*created.failed, c.failed);
        EXPECT_EQ(db::ProjectFileFailureText(*created.failed), QLatin1String(c.text));
        // The failed creation has already cleaned up after itself: nothing is left for the caller
        // to pass to RemoveMadeProjectFiles.
        EXPECT_TRUE(created.made.isEmpty());
        for (const char* prefix : {"PAGE", "ANNT", "INDX"}) {
            // Only the planted file may exist afterwards. The lock file check has no such
            // exception and covers all three names.
            const bool other = QLatin1String(prefix) == QLatin1String(c.present);
            EXPECT_EQ(qf::FileExists(Path(prefix, 2)), other) << prefix;
            EXPECT_FALSE(qf::FileExists(qf::jet::LockFilePath(Path(prefix, 2)))) << prefix;
        }
        EXPECT_EQ(qf::ReadFileBytes(Path(c.present, 2)), QByteArray("somebody else's"));
        // The next case uses number 2 again, so this file has to go first, or two creators would
        // find one in their way.
        qf::DeleteFile(Path(c.present, 2));
        prompts.reset();
    }
}

} // namespace

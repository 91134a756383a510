// The migration target's and the migration list's widget-free halves: typed values checked, the
// location rule, the MIGRATE keys, an existing group's identity, the QFER copy, the end message,
// and the list's projects, rows, deletion and reset.
#include "core/ini.h"
#include "core/rights.h"
#include "datagroups/migratelist.h"
#include "datagroups/migtarget.h"
#include "migration_support.h"
#include <QFile>

using namespace migrationtest;
using qf::ui::vbOK;

namespace {

// Checks how typed and stored values become a migration target, and how tagged documents are
// listed, reset and deleted, all without a window. Number, limit and end-message rules are tested
// as plain input and output; the other tests use real folders, settings and databases from the
// migration fixture. Settings are written, looked at as stored text through ReadIni, and read
// back. The project list depends on the shared CurrentUser, so the user's rights have to be in
// place before it is filled.
TEST(MigrationTarget, TypedValuesAsTheRunTakesThem)
{
    // Blanks are trimmed, letters raised to capitals and the text padded with zeros to four
    // characters, so " 9a" gives 009A. Longer input keeps its last four: 12345 gives 2345. No
    // value means refused, as for 0 and ABC.
    const struct {
        const char* typed;
        std::optional<QString> number;
    } numbers[] = {
        {"7", QStringLiteral("0007")},
        {"12 ", QStringLiteral("0012")},
        {"0", std::nullopt},
        {"ABC", std::nullopt},
        {"A/1", std::nullopt},
        {"1/2", std::nullopt}, // padded "01/2" names a folder
        {"12345", QStringLiteral("2345")},
        {" 9a", QStringLiteral("009A")},
    };
    for (const auto& n : numbers) EXPECT_EQ(qf::DataGroupNumberOf(QLatin1String(n.typed)), n.number) << n.typed;
    // The part is joined into a folder name such as MG120007, so empty text, blanks, separators,
    // dots and small letters are refused.
    for (const char* bad : {"", "A B", "AB\\", "..", "ab"}) EXPECT_FALSE(qf::IsFolderNamePart(QLatin1String(bad))) << bad;
    EXPECT_TRUE(qf::IsFolderNamePart(QStringLiteral("MG12")));
    // Halves go to the even number, 2.5 to 2 and 3.5 to 4. Text after the leading number is
    // ignored, so "12MB" counts as 12.
    const struct {
        const char* typed;
        qint32 limit;
    } limits[] = {{"0.4", 0}, {"2.5", 2}, {"3.5", 4}, {"600", 600}, {"12MB", 12}};
    for (const auto& l : limits) EXPECT_EQ(qf::MaxSizeArgument(QLatin1String(l.typed)), l.limit) << l.typed;
}

TEST(MigrationTarget, EndMessageTellsWhatWasMigrated)
{
    // The values are completed, migrated and selected, in that order.
    EXPECT_EQ(qf::MigrationEndMessage({true, 3, 3}), QStringLiteral("Migration Complete."));
    EXPECT_EQ(qf::MigrationEndMessage({false, 1, 3}),
              QStringLiteral("Migration did not complete: 1 of 3 documents were migrated."));
    // When nothing was migrated the message is empty, whether or not documents had been selected.
    EXPECT_EQ(qf::MigrationEndMessage({false, 0, 3}), QString());
    EXPECT_EQ(qf::MigrationEndMessage({false, 0, 0}), QString());
}

TEST_F(MigrationTest, LocationRuleAndTheStoredKeys)
{
    const QString archive = home.file(QStringLiteral("ARCHIVE")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(archive + QStringLiteral("DATAGRP")));
    // Locations are stored in capitals while the folders on disk may be spelled otherwise, so they
    // have to be found whatever their letter case.
    const QString upper = archive.toUpper();
    // The parent folder and DATAGRP with or without its closing backslash all lead to the same
    // location. A folder that does not exist gives kLocationNotSet.
    const struct {
        QString stored;
        QString location;
    } cases[] = {
        {upper, upper + "DATAGRP\\"},
        {upper + "DATAGRP\\", upper + "DATAGRP\\"},
        {upper + "DATAGRP", upper + "DATAGRP\\"},
        {home.file("GONE").toUpper() + "\\", qf::kLocationNotSet},
    };
    for (const auto& c : cases) EXPECT_EQ(qf::LocationFromSetting(c.stored), c.location) << c.stored.toStdString();
    // A folder without DATAGRP gets it at once.
    const QString plain = home.file(QStringLiteral("PLAIN")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(plain));
    EXPECT_EQ(qf::DataGroupLocationIn(plain.toUpper()), plain.toUpper() + QStringLiteral("DATAGRP\\"));
    EXPECT_TRUE(QFileInfo(plain + QStringLiteral("DATAGRP")).isDir());

    qf::MigrateSettings written;
    written.location = upper + QStringLiteral("DATAGRP\\");
    written.remove = true;
    written.maxSize = QStringLiteral(" 650 ");
    written.removeCentral = true;
    qf::WriteMigrateSettings(written);
    const QString section = QStringLiteral("MIGRATE");
    // The "?" is the default for a missing key, so a stored value can be told from none.
    EXPECT_EQ(qf::ReadIni(section, "LOC", "?"), upper + "DATAGRP\\");
    // A switch that is off is written as 0, not left out.
    EXPECT_EQ(qf::ReadIni(section, "REUSE", "?"), QStringLiteral("0"));
    EXPECT_EQ(qf::ReadIni(section, "MAXSIZE", "?"), QStringLiteral("650"));
    const qf::MigrateSettings read = qf::ReadMigrateSettings();
    EXPECT_EQ(read.location, written.location);
    EXPECT_TRUE(read.remove && !read.reuse && read.removeCentral);
    EXPECT_EQ(read.maxSize, QStringLiteral("650"));
    // Zero, a number of seven digits and plain text are not accepted as a stored size and read as
    // empty.
    for (const char* stored : {"0", "1234567", "ABC"}) {
        qf::WriteIni(section, QStringLiteral("MAXSIZE"), QLatin1String(stored));
        EXPECT_EQ(qf::ReadMigrateSettings().maxSize, QString()) << stored;
    }
    // The marker itself is not stored: LOC reads as missing, and ReadMigrateSettings turns that
    // back into the marker.
    written.location = qf::kLocationNotSet;
    written.maxSize = QStringLiteral("0");
    qf::WriteMigrateSettings(written);
    EXPECT_EQ(qf::ReadIni(section, "LOC", "?"), QString("?")); // an empty value reads as the default
    EXPECT_EQ(qf::ReadMigrateSettings().location, qf::kLocationNotSet);
}

TEST_F(MigrationTest, ExistingGroupIdentityAndTheQferCopy)
{
    jet::Database group = jet::Database::open(target + QStringLiteral("DATAGRP.MDB"));
    group.execute(QStringLiteral("UPDATE DATAGROUPINFO SET DGSIZE = 1572864"), true);
    group.close();
    qf::DataGroupIdentity identity;
    ASSERT_TRUE(qf::ReadDataGroupInfo(target.toUpper() + QStringLiteral("DATAGRP.MDB"), identity));
    EXPECT_EQ(identity.clientName, QStringLiteral("CLIENT"));
    EXPECT_EQ(identity.clientId, QStringLiteral("MG12"));
    EXPECT_EQ(identity.number, QStringLiteral("0007"));
    EXPECT_EQ(qf::SizeInMB(identity.size), 2);
    // The identity still holds the group read above. A failed read must clear it, or the old
    // client name would pass for the new one.
    EXPECT_FALSE(qf::ReadDataGroupInfo(home.file(QStringLiteral("NONE.MDB")), identity));
    EXPECT_TRUE(identity.clientName.isEmpty());

    const QString qfer = qf::ProgramFile(QStringLiteral("QFER"));
    ASSERT_TRUE(QDir().mkpath(qfer + QStringLiteral("/SUB")));
    // Only the plain file at the top level is to be copied, not the hidden one or the one in the
    // subfolder. Each file contains its own name, which later shows where a copy came from.
    for (const char* name : {"FORM1.ER", ".hidden", "SUB/INNER.ER"}) {
        QFile f(qfer + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    // An older file of the same name in the target has to be overwritten.
    QFile old(target + QStringLiteral("FORM1.ER"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    qf::CopyProgramSubfolder(QStringLiteral("QFER"), target.toUpper());
    // Hidden entries are listed too; otherwise a copied .hidden would go unnoticed.
    EXPECT_EQ(QDir(target).entryList({"*.ER", ".hidden", "SUB"}, QDir::AllEntries | QDir::Hidden), QStringList{"FORM1.ER"});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("FORM1.ER"));
}

TEST_F(MigrationTest, ListShowsTheProjectsTheUserMayTagFor)
{
    Tag({1, 2, 3});
    jet::Database tags = jet::Database::open(qf::ProgramFile(QStringLiteral("MIGRATDB.MDB")));
    // Marks all rows as migrated so that the reset below has something to undo, then moves
    // document 3 to a second project.
    tags.execute(QStringLiteral("UPDATE MIGRATEDB SET MIGRATED = True"), true);
    tags.execute(QStringLiteral("UPDATE MIGRATEDB SET PROJNAME = 'OTHER', PROJID = 7 WHERE INDEXID = 3"), true);
    tags.close();
    // An administrator sees both projects without any right having been granted.
    qf::CurrentUser.gUserAdmin = true;
    std::vector<qf::MigrateProject> projects = qf::FillMigrateProjectList();
    ASSERT_EQ(projects.size(), 2u);

    // An ordinary user sees only the project where the Tag for Migration right is granted.
    const qint32 user = qffixture::AddUser(QStringLiteral("CLERK"), QStringLiteral("PW"));
    // OTHER gets only the right to view, which is not enough to appear in the list.
    ASSERT_TRUE(qffixture::GrantRights(user, QStringLiteral("SOURCE"), {qf::rightViewDocuments, qf::rightTagForMigration}));
    ASSERT_TRUE(qffixture::GrantRights(user, QStringLiteral("OTHER"), {qf::rightViewDocuments}));
    qf::CurrentUser.gUserAdmin = false;
    qf::CurrentUser.gUserID = user;
    projects = qf::FillMigrateProjectList();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].name, QStringLiteral("SOURCE"));
    // CurrentProject is shared state, so filling the list must not leave it on another project.
    EXPECT_EQ(qf::CurrentProject.gProjName, QStringLiteral("SOURCE")); // left as it was

    std::vector<QStringList> rows;
    ASSERT_TRUE(qf::FillMigrationGrid(1, rows));
    ASSERT_EQ(rows.size(), 2u);
    // Column 0 is the migration ID, 1 to 25 are the fields, 26 is the data group and 27 the
    // migrated flag.
    EXPECT_EQ(rows[0].size(), 28);
    EXPECT_EQ(rows[0].mid(26), (QStringList{"AB120001", "Yes"}));
    EXPECT_EQ(rows[0][1], QStringLiteral("ALPHA O'NEIL"));
    ASSERT_TRUE(qf::ResetMigrationFlags(1));
    // The rows are copies, so the reset shows only after the grid is filled again.
    ASSERT_TRUE(qf::FillMigrationGrid(1, rows));
    EXPECT_EQ(rows[1][27], QStringLiteral("No"));
    // Deletion goes by the migration ID in column 0, not by the document ID. The second call finds
    // no row, returns false and shows a message, for which the OK is queued.
    EXPECT_TRUE(qf::DeleteMigrationEntry(rows[0][0].toInt()));
    prompts.answer(vbOK);
    EXPECT_FALSE(qf::DeleteMigrationEntry(rows[0][0].toInt()));
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Unable to delete migration ID " + rows[0][0] + "."});
    // The titles line up with the 28 columns of the grid; the ID column has an empty one.
    EXPECT_EQ(qf::MigrationGridTitles().mid(0, 2), (QStringList{"", "Field 1"}));
    EXPECT_EQ(qf::MigrationGridTitles().mid(25), (QStringList{"Field 25", "Data Group", "Migrated"}));
}

} // namespace

// qffixture as end-to-end tests call it: a central database with ADMIN's password, and a project
// whose data groups the viewer's record loader and locators find with every page.
#include "core/password.h"
#include "core/project.h"
#include "core/session.h"
#include "fixtures/datagroups.h"
#include "platform/jet/jet.h"
#include "platform/ui/prompt_script.h"
#include "support/test_env.h"
#include "viewer/documentrecord.h"
#include "viewer/pagelocation.h"
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

// The build supplies the program's path as a macro. Each call is a run of its own, so the tests
// meet its work only through the files and the output.
qftest::RunResult Qffixture(const QStringList& args, const QByteArray& input = {})
{
    return qftest::runProgram(QStringLiteral(QF_QFFIXTURE_PATH), args, input);
}

class QffixtureTest : public ::testing::Test {
protected:
    qftest::TempHome home;
    qftest::PromptScript prompts;
    // Has no slash at the end, as the program takes it. The session's gCentralDbPath is set with
    // one added. The first test points this at another folder, which AdminPassword then reads.
    QString central = home.file(QStringLiteral("central"));

    // The tests set global session state: the central path, the current project and the current
    // document. It is reset before and after each test so that nothing carries over, and the
    // second reset runs while the home folder still exists, since members are destroyed after the
    // destructor's body.
    QffixtureTest() { qf::ResetSessionState(); }
    ~QffixtureTest() override { qf::ResetSessionState(); }

    // Gives the password as it is stored, so callers compare it through PasswordMatches and not
    // with the plain text. It expects the ADMIN row to exist.
    QString AdminPassword()
    {
        qf::jet::Database db = qf::jet::Database::open(central + "/ZRBSYS.MDB", qf::jet::OpenMode::ReadOnly);
        return db.openSnapshot(QStringLiteral("SELECT PASSWORD FROM USERINFO WHERE USERNAME = 'ADMIN'")).field(0).toString();
    }
};

TEST_F(QffixtureTest, TheCentralDatabaseTakesThePasswordFromTheArgumentOrTheFirstInputLine)
{
    // Given in mixed case and checked in capitals, so the case typed here must not matter.
    qftest::RunResult r = Qffixture({"central", central, "Test 1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(qf::PasswordMatches(QStringLiteral("TEST 1"), AdminPassword()));

    r = Qffixture({"central", central, "other"});
    EXPECT_EQ(r.exitCode, 1) << "an existing central database is kept";
    EXPECT_TRUE(r.err.contains("already exists")) << r.err.toStdString();

    const QString second = home.file(QStringLiteral("second"));
    // Without a password argument the first input line counts, and the second must not become part
    // of it.
    r = Qffixture({"central", second}, "from input\nnot this\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    central = second;
    EXPECT_TRUE(qf::PasswordMatches(QStringLiteral("FROM INPUT"), AdminPassword()));
    // An empty line is no password. The call is refused before anything is made, as the missing
    // file below shows.
    EXPECT_EQ(Qffixture({"central", home.file("third")}, "\n").exitCode, 2) << "no account without a password";
    EXPECT_FALSE(QFile::exists(home.file("third/ZRBSYS.MDB")));
}

TEST_F(QffixtureTest, AProjectsDataGroupsAreFoundPageByPage)
{
    ASSERT_EQ(Qffixture({"central", central, "SECRET"}).exitCode, 0);
    const qftest::RunResult r = Qffixture({"project", central, "letters", "capture", "disc", "cold", "external", "film"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first line is the project's number and is taken off; each line after it describes one
    // document. The 11 are 2 capture, 1 disc, 2 cold, 4 external and 2 film.
    QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    const qint32 projId = lines.takeFirst().toInt();
    ASSERT_EQ(lines.size(), 11) << r.out.toStdString();

    // Must be set before the project is loaded, because the session finds its databases through
    // it.
    qf::gCentralDbPath = central + "/";
    ASSERT_TRUE(qf::LoadProjectInfo(projId));
    EXPECT_EQ(qf::CurrentProject.gProjName, "LETTERS");
    QStringList found;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        // The loader takes the document's number from here and fills in the rest of
        // CurrentDocument, which the locators below depend on.
        qf::CurrentDocument.gDocID = fields[0].toInt();
        ASSERT_TRUE(qf::LoadDocumentRecord()) << line.toStdString();
        EXPECT_EQ(qf::CurrentDocument.gDocPages.value(0), fields[3]);
        const QString& kind = fields[1];
        // Stays empty for a kind that no branch knows, so an unexpected kind fails the check
        // below.
        QString file;
        if (kind == "capture") file = qf::LocateImageFile(qf::ImagePageName(qf::CurrentDocument, 1));
        if (kind == "disc") file = qf::LocateOrbiSetImage(qf::ImagePageName(qf::CurrentDocument, 2));
        if (kind == "external") file = qf::ExternalDocumentPath();
        if (kind == "cold") {
            // The page is chosen through the current document before the locator is called. Its
            // argument is all that follows the first bar, so "a|b|c" would give "b|c".
            qf::CurrentDocument.gPageNum = 2;
            file = qf::LocateColdPage(fields[3].section(u'|', 1));
        }
        // No file is looked up for film, so the name of the data group takes its place in the
        // check.
        if (kind == "film") file = qf::CurrentDocument.gDocDataGroup;
        EXPECT_FALSE(file.isEmpty()) << line.toStdString();
        found << kind;
    }
    EXPECT_EQ(found.join(u','), "capture,capture,disc,cold,cold,external,external,external,external,film,film");
    EXPECT_TRUE(prompts.recorded().empty());

    EXPECT_EQ(Qffixture({"project", central, "more", "scanned"}).exitCode, 2) << "no such kind";
    // The project was made as "letters", so names that differ only in case count as the same.
    EXPECT_EQ(Qffixture({"project", central, "LETTERS", "film"}).exitCode, 2) << "the name is taken";
}

TEST_F(QffixtureTest, TheOutputFixtureNamesItsDocumentsByKind)
{
    ASSERT_EQ(Qffixture({"central", central, "SECRET"}).exitCode, 0);
    const qftest::RunResult r = Qffixture({"output", central});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each line is a kind, a tab and a document number. A kind printed twice would overwrite its
    // first entry and leave fewer than five.
    std::map<QString, qint32> ids;
    for (const QString& line : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts))
        ids[line.section(u'\t', 0, 0)] = line.section(u'\t', 1).toInt();
    ASSERT_EQ(ids.size(), 5u) << r.out.toStdString();

    qf::gCentralDbPath = central + "/";
    // The output fixture prints no project number, so the test relies on it being 9.
    ASSERT_TRUE(qf::LoadProjectInfo(9));
    EXPECT_EQ(qf::CurrentProject.gProjName, "OUTPUT");
    // The document kind each line names, by DocType and page count as the viewer reads them.
    const struct {
        const char* kind;
        qint32 docType;
        qint32 pages;
    } expected[] = {{"captured", -1, 7}, {"lost", -1, 1}, {"cold", 10001, 40}, {"external", 4, 0}, {"film", 3, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.kind);
        qf::CurrentDocument.gDocID = ids[QLatin1String(e.kind)];
        ASSERT_TRUE(qf::LoadDocumentRecord());
        EXPECT_EQ(qf::CurrentDocument.gDocType, e.docType);
        // The type decides how pages are counted: 10001 is above 10000 and goes to the COLD count,
        // -1 to the image count. For types 4 and 3 nothing is counted and the 0 is simply assumed.
        const qint32 pages = e.docType > 10000 ? qf::ColdPageCount(qf::CurrentDocument)
            : e.docType < 0                    ? qf::ImagePageCount(qf::CurrentDocument)
                                               : 0;
        EXPECT_EQ(pages, e.pages);
    }
    // Page 7 is the last of the captured document, so its file must exist and not only be counted.
    qf::CurrentDocument.gDocID = ids["captured"];
    ASSERT_TRUE(qf::LoadDocumentRecord());
    EXPECT_FALSE(qf::LocateImageFile(qf::ImagePageName(qf::CurrentDocument, 7)).isEmpty());
    EXPECT_TRUE(prompts.recorded().empty());
    EXPECT_EQ(Qffixture({"output"}).exitCode, 2);
}

} // namespace

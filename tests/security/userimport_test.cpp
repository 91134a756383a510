// The user import: the line format, the file's line ends, names already in use, the ids in file
// order, the refused lines in the error log, and a file that cannot be read.
#include "core/password.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/userimport.h"
#include "security/userimport.h"

namespace {

using namespace qf;
using qffixture::LineEnd;

// The import is checked in two stages: ParseImportLine on single lines, then ImportUsersFromFile
// on files written into the test's temporary home. The file tests compare the returned result with
// the rows in USERINFO, and the first also checks the reported line numbers and the error log.
TEST(ImportLines, NameBeforeTheFirstBarAndPasswordAfterItBothCleaned)
{
    struct Case {
        const char* line;
        const char* name;
        const char* password;
    };
    // Cleaning upper-cases, trims the ends and drops dots, dashes and further bars, so "pa|ss"
    // becomes "PASS". The blank inside "john smith" stays.
    const Case cases[] = {
        {"  john smith|secret  ", "JOHN SMITH", "SECRET"},
        {"ann", "ANN", ""},
        {"bob|pa|ss", "BOB", "PASS"},
        {"|orphan", "", "ORPHAN"},
        {"jo.hn | p-w ", "JOHN", "PW"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ImportLine line = ParseImportLine(c.line);
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.password, c.password);
    }
}

class UserImport : public qftest::CentralDbTest {};

TEST_F(UserImport, NewNamesGetTheNextIdsInFileOrderAndTakenNamesAreLogged)
{
    // The highest id in use is 12, so new users start at 13 although lower ids are free.
    AddUser(12, "STAFF", "", -1);
    const QString path = home.file("USERS.TXT");
    // The file mixes CR LF with a lone CR, and its last line has no end at all; each must still
    // count as one line.
    qffixture::WriteUserImportFile(path,
                                   {{"ann|secret", LineEnd::CrLf},
                                    {"", LineEnd::Cr},
                                    {"|nopass", LineEnd::CrLf},
                                    {"Ann", LineEnd::Cr},
                                    {"ad.Min", LineEnd::CrLf},
                                    {"bob", LineEnd::Cr},
                                    {"staff", LineEnd::CrLf},
                                    {"carol|c|d", LineEnd::None}});
    std::vector<qint32> shown;
    const ImportResult result = ImportUsersFromFile(path, [&](qint32 line) { shown.push_back(line); });
    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.refused, (QStringList{"|nopass", "Ann", "ad.Min", "staff"}));
    // The empty line and the refused ones are reported too, so the numbers match the lines of the
    // file.
    EXPECT_EQ(shown, (std::vector<qint32>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Rows("SELECT USERID, USERNAME, USERADMIN, MEMBERS FROM USERINFO WHERE USERID > 12 ORDER BY USERID"),
              (QStringList{"13|ANN|0|", "14|BOB|0|", "15|CAROL|0|"}));

    const auto password = [&](const char* name) {
        // The column holds a hash, so the checks below go through PasswordMatches instead of
        // comparing text.
        return Rows(QString("SELECT PASSWORD FROM USERINFO WHERE USERNAME = '") + name + "'").value(0);
    };
    EXPECT_TRUE(PasswordMatches("SECRET", password("ANN")));
    EXPECT_TRUE(PasswordMatches("", password("BOB"))) << "a line without a bar stores the empty password's hash";
    EXPECT_FALSE(password("BOB").isEmpty());
    EXPECT_TRUE(PasswordMatches("CD", password("CAROL")));

    const QByteArray log = ErrorLog();
    EXPECT_TRUE(log.contains("Import line 3: no user name in \"|nopass\"."));
    EXPECT_TRUE(log.contains("Import line 4: the name ANN is already in use."));
    EXPECT_TRUE(log.contains("Import line 5: the name ADMIN is already in use."));
    EXPECT_TRUE(log.contains("Import line 7: the name STAFF is already in use."));
    // One log line for each refused line; the empty one leaves no trace.
    EXPECT_EQ(log.count('\n'), 4);
}

TEST_F(UserImport, AnUpperCasedPathStillFindsTheFile)
{
    const QString path = home.file("list.txt");
    qffixture::WriteUserImportFile(path, {{"dora", LineEnd::None}});
    // The window upper-cases the chosen path; the file is found whatever its letter case.
    const QString upper = path.toUpper();
    // toUpper changes the folders' names as well as the file's, so each part of the path has to be
    // found regardless of case.
    EXPECT_EQ(ImportUsersFromFile(upper).added, 1);
}

TEST_F(UserImport, AFileThatCannotBeReadAddsNobodyAfterAbort)
{
    // The answer must be queued before the call, which shows the error while it runs.
    prompts.answer(ui::vbAbort);
    const ImportResult result = ImportUsersFromFile(home.file("NONE.TXT"));
    EXPECT_EQ(result.added, 0);
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts().first().startsWith("Error 53: ")) << qPrintable(prompts.messageTexts().first());
    EXPECT_EQ(Rows("SELECT USERNAME FROM USERINFO"), QStringList{"ADMIN"});
}

} // namespace

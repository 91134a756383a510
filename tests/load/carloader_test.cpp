// The C.A.R. film import: film lines into the chosen project as references of roll and frame, the
// project's leading fields, blank and malformed lines, and the one shared DGINFO row.
#include "fixtures/loadsources.h"
#include "load/carloader.h"
#include "load_support.h"

using namespace loadtest;
namespace ui = qf::ui;

TEST_F(LoadTest, FilmLinesBecomeReferencesOfTheChosenProject)
{
    // Fields 1, 2 and 4: the lines hold two values, the roll and the frame.
    ASSERT_TRUE(qffixture::CreateProject({4,
                                          QStringLiteral("FILMS"),
                                          false,
                                          {{1, {qf::ftText, QStringLiteral("A")}},
                                           {2, {qf::ftDoubleNumber, QStringLiteral("B")}},
                                           {4, {qf::ftText, QStringLiteral("D")}}}}));
    const QString car = home.file(QStringLiteral("film.car"));
    qffixture::WriteCarFile(car,
                            {QStringLiteral("  a|1,234.5|12|345  "), QString(), QStringLiteral("b|2| ab | 7 "),
                             QStringLiteral("c|3|only roll"), QStringLiteral("d|4|1|1")});
    prompts.answer(ui::vbOK);
    EXPECT_EQ(qf::Load_CarFile(run, car, 4), qf::autoRunFail);
    EXPECT_EQ(
        prompts.messageTexts(),
        QStringList{QStringLiteral("Line #4 appears to have only 3 fields when 4 are required.  The operation will be halted.")});
    const std::vector<LoadedDoc> docs = Documents(4);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].values, (QStringList{QStringLiteral("A"), QStringLiteral("1234.5"), QString()}));
    EXPECT_EQ(docs[0].dataGroup, QStringLiteral("@R12@F345"));
    EXPECT_EQ(docs[0].type, 3);
    EXPECT_TRUE(docs[0].pageLists.isEmpty());
    EXPECT_EQ(docs[1].dataGroup, QStringLiteral("@Rab@F7"));
    EXPECT_EQ(docs[1].indexId, 2);
    EXPECT_EQ(DgInfo(QStringLiteral("CAR FILE")), QStringLiteral("CAR|@CAR FILE|3|"));

    // A second import adds its references again and leaves the shared row as the first wrote it.
    Exec(QStringLiteral("UPDATE DGINFO SET LOADDATE = '01/02/2003'"));
    qffixture::WriteCarFile(car, {QStringLiteral("e|5|9|9")});
    EXPECT_EQ(qf::Load_CarFile(run, car, 4), qf::autoRunSuccess);
    EXPECT_EQ(Documents(4).size(), 3u);
    EXPECT_EQ(Rows(QStringLiteral("SELECT LOADDATE FROM DGINFO")), QStringList{QStringLiteral("1/2/2003")});
}

// The data group register as the loads read it: the CommaIdList and LastIdList entries, the reading
// of a LastIdList, and the two DGINFO lookups with names compared literally.
#include "load/registry.h"
#include "load_support.h"

using namespace loadtest;

TEST(LastIdList, EntriesAndTheirReading)
{
    EXPECT_EQ(qf::CommaIdEntry(5) + qf::CommaIdEntry(7), QStringLiteral(",5,,7,"));
    const QString list = qf::LastIdEntry(1, 120) + qf::LastIdEntry(11, 7);
    EXPECT_EQ(list, QStringLiteral("\t1=120\t\t11=7\t"));
    const struct {
        const char* what;
        QString list;
        qint32 project;
        const char* last;
    } cases[] = {
        {"project 1 beside 11", list, 1, "120"},
        {"project 11", list, 11, "7"},
        {"no entry", list, 2, "0"},
        {"no closing TAB", QStringLiteral("\t1=120"), 1, "0"},
        {"empty list", QString(), 1, "0"},
        {"no number", QStringLiteral("\t3=x\t"), 3, "0"},
        {"11 first, then 1", QStringLiteral("\t11=5\t\t1=9\t"), 1, "9"},
    };
    for (const auto& c : cases) EXPECT_EQ(qf::LastIdFromList(c.list, c.project).toStdString(), c.last) << c.what;
}

TEST(CommaIdList, IdsInTheirOrder)
{
    const struct {
        QString list;
        std::vector<qint32> ids;
    } cases[] = {
        {QStringLiteral(",1,3,"), {1, 3}},
        {QStringLiteral(",1,,3,"), {1, 3}}, // entries written one after the other
        {QStringLiteral(",1,3"), {1}},      // no comma closes the 3
        {QString(), {}},
        {QStringLiteral("CAR"), {}},                  // the film register's list holds no comma
        {QStringLiteral(",12,,7,,12,"), {12, 7, 12}}, // order kept, nothing merged
        {QStringLiteral(",x,4,"), {0, 4}},            // a run without digits counts as 0
    };
    for (const auto& c : cases) EXPECT_EQ(qf::CommaIdList(c.list), c.ids) << c.list.toStdString();
}

class RegistryTest : public LoadTest {};

TEST_F(RegistryTest, LookupsFindTheGroupByItsNameTakenLiterally)
{
    qffixture::AddDataGroupRow({QStringLiteral("AB*1"), QStringLiteral("/G/"), 1, QStringLiteral(",1,"), qf::LastIdEntry(1, 40),
                                QStringLiteral("03/04/2005 23:59:00")});
    qffixture::AddDataGroupRow({QStringLiteral("AB121"), QStringLiteral("/G/"), 1, QStringLiteral(",1,"), qf::LastIdEntry(1, 500),
                                QStringLiteral("12/31/1999 01:00:00")});
    const struct {
        const char* name;
        const char* date;
        const char* last;
    } cases[] = {
        {"AB*1", "03/04/2005", "40"},
        {"ab*1", "03/04/2005", "40"}, // letter case ignored
        {"AB121", "12/31/1999", "500"},
        {"AB?21", "", "0"}, // a wildcard in the name finds nothing but itself
        {"NEVER", "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qf::GetDataGroupLoadDate(QLatin1String(c.name)).toStdString(), c.date);
        EXPECT_EQ(qf::GetDataGroupLastIdNum(QLatin1String(c.name), 1).toStdString(), c.last);
    }
    EXPECT_EQ(qf::GetDataGroupLastIdNum(QStringLiteral("AB121"), 2), QStringLiteral("0"));
}

TEST_F(RegistryTest, AnUnreadableRegisterIsReportedAndGivesNoPosition)
{
    LoseCentralDb();
    prompts.answer(qf::ui::vbAbort);
    EXPECT_EQ(qf::GetDataGroupLastIdNum(QStringLiteral("AB121"), 1), QStringLiteral("0"));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QLatin1String("Error 3024: ")));
}

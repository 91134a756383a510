// The rights dialog's string: a stored row read, the boxes under the linking rules, All Rights,
// and the changed test that decides whether a switch or Close asks to save.
#include "fixtures/central_db_fixture.h"
#include "security/rightsmodel.h"

namespace {

using namespace qf;

// Two layers are checked here: GetUserProjectRights, which turns a stored row into 25 characters
// of 0 and 1, and RightsModel, which takes such a string, applies the linking rules and tells
// whether its working string differs from the one loaded. Only the first needs the database; the
// model's tests work on strings alone. Boxes count from 1, so box n is the character at index n -
// 1.
QString Zeros(int n) { return QString(n, QLatin1Char('0')); }

// The boxes that are on, as their indexes.
std::vector<int> BoxesOn(const RightsModel& model)
{
    std::vector<int> on;
    for (int n = 1; n <= RightsModel::kBoxes; ++n)
        if (model.Box(n)) on.push_back(n);
    return on;
}

class RightsRows : public qftest::CentralDbTest {};

TEST_F(RightsRows, AStoredRowIsPaddedCutAndReadAsDigits)
{
    struct Case {
        const char* what;
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {"one digit padded", "1", "1" + Zeros(24)},
        {"30 characters cut", QString(30, '1'), QString(25, '1')},
        {"a letter read as 1", "0X", "01" + Zeros(23)},
        {"an empty value", "", Zeros(25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the table first leaves the case's own row as the only one that can be read.
        Exec("DELETE FROM RIGHTSINFO");
        AddRights(7, "PROJ", c.stored);
        QString rights;
        // The row was stored under "PROJ" and is asked for as "proj", so letter case must not
        // matter.
        ASSERT_TRUE(GetUserProjectRights(rights, 7, "proj"));
        EXPECT_EQ(rights, c.expected);
    }
    // The junk shows that the string passed in is overwritten even when no row matches.
    QString rights = "junk";
    ASSERT_TRUE(GetUserProjectRights(rights, 8, "PROJ"));
    EXPECT_EQ(rights, Zeros(25)) << "no row for this user";

    // The project's name is matched as itself: "PRO*" is no pattern for "PROJ".
    Exec("DELETE FROM RIGHTSINFO");
    AddRights(7, "PROJ", "1");
    ASSERT_TRUE(GetUserProjectRights(rights, 7, "PRO*"));
    EXPECT_EQ(rights, Zeros(25));
}

TEST(RightsModelRules, AStringBreakingTheRulesIsShownCorrectedAndCountsAsChanged)
{
    RightsModel model;
    // Only box 4 is set. It needs boxes 1 and 3, so 0001 becomes 1011, and the model counts as
    // changed before anything is clicked.
    model.Load("0001" + Zeros(21));
    EXPECT_EQ(BoxesOn(model), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(model.Working(), "1011" + Zeros(21));
    EXPECT_TRUE(model.Changed());

    model.Load("1000000010" + Zeros(15));
    EXPECT_EQ(BoxesOn(model), (std::vector<int>{1, 3, 9}));
    EXPECT_TRUE(model.Changed()) << "Force Annotation On pulls View Annotations in";

    model.Load("11" + Zeros(23));
    EXPECT_FALSE(model.Changed());
}

TEST(RightsModelRules, ClearingABoxClearsTheRightsThatNeedIt)
{
    struct Case {
        const char* what;
        int cleared;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"View Documents takes everything", rightViewDocuments, {}},
        {"View Annotations takes Edit and Force", rightViewAnnotations, {1, 2, 5, 6, 7, 8, 10, 11}},
        {"Edit Annotations alone", rightEditAnnotations, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RightsModel model;
        // Eleven boxes on and a mixed tail of 14 characters make up the 25; the tail would show a
        // rule that reached past the boxes.
        model.Load(QString(11, '1') + "10101010101010");
        model.SetBox(c.cleared, false);
        EXPECT_EQ(BoxesOn(model), c.left);
        EXPECT_EQ(model.Working().mid(11), "10101010101010") << "positions 12 to 25 are never touched";
        for (int n = 1; n <= RightsModel::kBoxes; ++n) EXPECT_EQ(model.Working().at(n - 1) == '1', model.Box(n)) << n;
    }
}

TEST(RightsModelRules, AllRightsLeavesForceOffUntilItIsClicked)
{
    RightsModel model;
    model.Load(Zeros(11) + "11111111111111");
    model.AllRights();
    // The one 0 is at position 9, Force Annotation On; the other ten boxes are on and the tail
    // stays as loaded.
    EXPECT_EQ(model.Working(), "11111111011" + QString(14, '1'));
    model.SetBox(rightForceAnnotationOn, true);
    EXPECT_EQ(model.Working(), QString(25, '1'));
    // Saving makes the working string the new one to compare with, so Changed turns false without
    // another Load.
    model.MarkSaved();
    EXPECT_FALSE(model.Changed());

    // A right that needs View Documents turns it on.
    RightsModel fresh;
    // A model that was never loaded starts from 25 zeros, so just box 11 and the box 1 it needs
    // are on.
    fresh.SetBox(rightTagForMigration, true);
    EXPECT_EQ(fresh.Working(), "10000000001" + Zeros(14));
    EXPECT_TRUE(fresh.Changed());
}

} // namespace

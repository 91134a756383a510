// What the project definition dialog reads of a saved project, and the number its tag carries.
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "projects/projectdefinition.h"

namespace {

using namespace qf;

class ProjectDefinition : public qftest::CentralDbTest {};

TEST_F(ProjectDefinition, StoredSlotsFlagsAndOptionTexts)
{
    qffixture::AddProjectRow(
        {6, "CLAIMS", true, {{1, {ftText, "A", {}, 2, true}}, {2, {ftDate, "B", "mm/dd/yy", 0, false}}, {4, {ftMemo, "D"}}}});
    // IDOPTIONS as a load leaves it (Null), and "WILDCARDS:3" without its NUL: mode 0 both.
    jet::Database::open(SystemDbFile()).execute("UPDATE PROJECTSETUP SET IDOPTIONS2 = Null, IDOPTIONS4 = 'WILDCARDS:3'", true);
    projects::ProjectDefinitionValues v;
    ASSERT_TRUE(projects::LoadProjectDefinition(6, v));
    EXPECT_EQ(v.name, "CLAIMS");
    EXPECT_FALSE(v.appendOnly);
    EXPECT_TRUE(v.fullText);
    EXPECT_EQ(v.fields[1], (projects::FieldSlot{"A", ftText, true, {}, 2}));
    EXPECT_EQ(v.fields[2], (projects::FieldSlot{"B", ftDate, false, "mm/dd/yy", 0}));
    EXPECT_EQ(v.fields[3], projects::FieldSlot{});
    EXPECT_EQ(v.fields[4], (projects::FieldSlot{"D", ftMemo, false, {}, 0}));
}

TEST(ProjectNumber, TheTagsLeadingNumber)
{
    const struct {
        const char* tag;
        qint32 number;
    } cases[] = {{"0", 0}, {"17", 17}, {" 12abc", 12}, {"abc", 0}, {"", 0}, {"-3", 0}};
    for (const auto& c : cases) EXPECT_EQ(projects::ProjectNumberOfTag(c.tag), c.number) << c.tag;
}

} // namespace

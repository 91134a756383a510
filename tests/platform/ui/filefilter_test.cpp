// The conversion of "Description|patterns" filters into the name filters of the file dialogs.
#include "platform/ui/filefilter.h"
#include <gtest/gtest.h>

namespace {

TEST(NameFiltersFromPattern, OnePairPerFilterInOrder)
{
    struct Case {
        QString filter;
        QStringList names;
    };
    // Descriptions and patterns alternate between the bars. Empty patterns become "*", an empty
    // description takes the patterns as its name, and a description with no partner gives nothing.
    // "(*.tif;*.jpg)" does not count as already listing the patterns, because they are joined by
    // spaces before the comparison.
    const Case cases[] = {
        {"Text Files|*.txt", {"Text Files (*.txt)"}},
        {"Images|*.tif;*.jpg;*.bmp|All Files|*.*", {"Images (*.tif *.jpg *.bmp)", "All Files (*.*)"}},
        {"Text Files (*.txt)|*.txt", {"Text Files (*.txt)"}},
        {"Images (*.tif;*.jpg)|*.tif;*.jpg", {"Images (*.tif;*.jpg) (*.tif *.jpg)"}},
        {"Lists| *.lst ; *.txt ", {"Lists (*.lst *.txt)"}},
        {"Anything||Text|*.txt", {"Anything (*)", "Text (*.txt)"}},
        {"|*.mdb", {"*.mdb (*.mdb)"}},
        {"Orphan", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(qf::ui::NameFiltersFromPattern(c.filter), c.names) << c.filter.toStdString();
}

} // namespace

// Reading a document's SECURELIST (every id above 0 in its order, whatever else the text holds) and who sees it.
#include "search/securelist.h"
#include <gtest/gtest.h>

using namespace qf;

TEST(ParseSecureList, GivesEveryLevelIdInOrder)
{
    const struct {
        const char* text;
        std::vector<qint32> ids;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"-7-", {7}},
        {"-3--12-", {3, 12}},
        {"-3--12--5-", {3, 12, 5}},
        {" -3--12- ", {3, 12}},
        {"-0-", {}},
        {"-0--4-", {4}}, // an id of 0 does not cost the ids after it
        {"-4--0--5-", {4, 5}},
        {"-9--9-", {9, 9}},
        {"-03-", {3}},
        {"-3-12-", {3, 12}},
        {"3--12", {3, 12}},            // without the outer hyphens
        {"-x--4--+2--1a-", {4, 2, 1}}, // each entry read as the number it starts with
        {"- 3 -", {3}},                // blanks around an id
        {"-\t7--  8 -", {7, 8}},
        {"-99999999999--6-", {6}}, // beyond a 32-bit id
    };
    for (const auto& c : cases) {
        std::vector<qint32> ids{42}; // what the list held before goes
        ParseSecureList(QLatin1String(c.text), ids);
        EXPECT_EQ(ids, c.ids) << c.text;
    }
}

TEST(SecureListAccess, ASecuredDocumentIsShownToItsLevelsAndToAdministratorsInRed)
{
    using qf::DocumentAccess;
    const struct {
        const char* list;
        bool admin;
        const char* levels;
        DocumentAccess access;
    } cases[] = {
        {"", false, "", DocumentAccess::Shown},
        {"-3-", false, "-1--2-", DocumentAccess::Hidden},
        {"- 3 -", false, "-1--2-", DocumentAccess::Hidden}, // blanks do not lift the restriction
        {"- 3 -", false, "-2--3-", DocumentAccess::Shown},
        {"-3--12-", false, "-12-", DocumentAccess::Shown},
        {"-3-", true, "", DocumentAccess::ShownRed},
        {"-x-", false, "", DocumentAccess::Shown}, // a list without an id restricts nobody
    };
    for (const auto& c : cases)
        EXPECT_EQ(qf::SecureListAccess(QLatin1String(c.list), c.admin, QLatin1String(c.levels)), c.access) << c.list;
}

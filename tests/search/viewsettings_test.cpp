// A project's saved search view in ZRB.INI: defaults for a first opening, a round trip, the rules
// for stored values out of range, and saves that reach only the section of the project shown.
#include "core/fieldtype.h"
#include "core/ini.h"
#include "search/resultmodel.h"
#include "search/viewsettings.h"
#include "support/test_env.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace qf;

namespace {

// Checks how a project's search view is written to ZRB.INI and read back. The fixture gives each
// test a temporary home and makes a three-field CLAIMS project current. Tests either put raw bytes
// into the file with PutIni and read them through Load, or save a view and inspect it through
// Load, ReadIni or Ini. The record passed to a save picks the section, but some project must be
// open for the save to write at all.
class ViewSettings : public ::testing::Test {
protected:
    qftest::TempHome home;
    SessionOverride session;
    // Slot 3 is left undefined, so grid positions and slot numbers drift apart: by default
    // position 3 shows field 4. Code that mixes up the two fails on this project.
    ProjectRecord claims = Project(QStringLiteral("CLAIMS"), {{1, ftText}, {2, ftNumber}, {4, ftDate}});
    std::vector<qint16> sortBy{1, 4, 2}; // the Sort By list's entries in list order

    // Saves need an open project; once CloseCurrentProject has run, a save leaves the file
    // untouched.
    ViewSettings() { CurrentProject = claims; }

    // Fills just the name and the listed slots, naming slot 4 F4 for example. The other slots keep
    // their default type, which counts as undefined.
    static ProjectRecord Project(const QString& name, const std::vector<std::pair<int, qint16>>& fields)
    {
        ProjectRecord p;
        p.gProjName = name;
        for (const auto& [slot, type] : fields) {
            p.gIDType[static_cast<size_t>(slot)] = type;
            p.gIDName[static_cast<size_t>(slot)] = QStringLiteral("F") + QString::number(slot);
        }
        return p;
    }

    // Replaces the whole file, so keys from an earlier call in the same test are gone. A failed
    // ASSERT returns from this helper alone and the calling test runs on.
    void PutIni(const QByteArray& bytes)
    {
        QFile f(home.file(QStringLiteral("ZRB.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes.
    QByteArray Ini()
    {
        QFile f(home.file(QStringLiteral("ZRB.INI")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // EXPECT is used because ASSERT cannot return from a function with a result. The fallback to
    // an empty state lets the caller's comparisons fail normally instead of reading an empty
    // optional.
    ProjectViewState Load(const ProjectRecord& p)
    {
        const auto view = LoadProjectViewSettings(p, sortBy, DefaultGridIndx(p));
        EXPECT_TRUE(view.has_value());
        return view.value_or(ProjectViewState{});
    }
};

} // namespace

TEST_F(ViewSettings, AProjectOpenedForTheFirstTimeGetsTheDefaults)
{
    const ProjectViewState view = Load(claims);
    EXPECT_EQ(view.searchType, 0);
    EXPECT_EQ(view.sortField, 1);
    EXPECT_EQ(view.gridIndx, (std::vector<qint16>{0, 1, 2, 4}));
    // One entry more than gridIndx: the unused index 0, the three field columns and one further
    // column after them.
    EXPECT_EQ(view.colWidths, (std::vector<qint32>{0, 2000, 2000, 2000, 2000}));

    sortBy = {4, 2}; // field 1 is no entry (a memo field): the first entry is taken
    EXPECT_EQ(Load(claims).sortField, 4);
    sortBy = {}; // nothing to sort by: no selection
    EXPECT_EQ(Load(claims).sortField, 0);
    // A default-made record gives no view at all, unlike CLAIMS, which gets defaults although it
    // has no section yet.
    EXPECT_FALSE(LoadProjectViewSettings(ProjectRecord{}, sortBy, {0}).has_value());
}

TEST_F(ViewSettings, WhatIsSavedIsLoadedAgain)
{
    // The order is search type, sort field, column order, widths. The widths are above 100 because
    // smaller ones are not loaded as stored; 101 sits just over that limit.
    const ProjectViewState saved{1, 4, {0, 4, 1, 2}, {0, 1500, 101, 3000, 2500}};
    SaveProjectViewSettings(claims, saved);
    const ProjectViewState loaded = Load(claims);
    EXPECT_EQ(loaded.searchType, 1);
    EXPECT_EQ(loaded.sortField, 4);
    EXPECT_EQ(loaded.gridIndx, saved.gridIndx);
    EXPECT_EQ(loaded.colWidths, saved.colWidths);
    // The number in the key is the grid position and the value is the field shown there, so
    // position 1 holds field 4.
    EXPECT_EQ(ReadIni(QStringLiteral("CLAIMS"), QStringLiteral("GRIDINDX1"), QString()), QStringLiteral("4"));
}

TEST_F(ViewSettings, StoredWidthsFollowTheirRules)
{
    // Widths from 1 to 100 are raised to 360, so 80 and 100 both load as 360. Zero and negative
    // values fall back to 2000, as does the missing key.
    PutIni("[CLAIMS]\r\nCOLSIZE1=80\r\nCOLSIZE2=0\r\nCOLSIZE3=100\r\nCOLSIZE4=-5\r\n");
    EXPECT_EQ(Load(claims).colWidths, (std::vector<qint32>{0, 360, 2000, 360, 2000}));
    // 101 is the first width kept as it stands. Text without a leading number gives 2000, and
    // 2500TW counts as the number it starts with.
    PutIni("[CLAIMS]\r\nCOLSIZE1=101\r\nCOLSIZE2=WIDE\r\nCOLSIZE3=1\r\nCOLSIZE4=2500TW\r\n");
    EXPECT_EQ(Load(claims).colWidths, (std::vector<qint32>{0, 101, 2000, 360, 2500}));
    // A value beyond 32 bits falls back to 2000 instead of wrapping round to some other width.
    PutIni("[CLAIMS]\r\nCOLSIZE1=99999999999\r\n");
    EXPECT_EQ(Load(claims).colWidths, (std::vector<qint32>{0, 2000, 2000, 2000, 2000}));
}

TEST_F(ViewSettings, OnlyOneReadsAsOr)
{
    const struct {
        // The stored text is compared as a number, so 1.0 equals 1. Other numbers, text and an
        // empty value load as 0.
        const char* stored;
        qint16 searchType;
    } cases[] = {{"1", 1}, {"1.0", 1}, {"0", 0}, {"2", 0}, {"OR", 0}, {"", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        // The QByteArray must come first: adding two plain char pointers would not compile.
        PutIni(QByteArray("[CLAIMS]\r\nSEARCHTYPE=") + c.stored + "\r\n");
        EXPECT_EQ(Load(claims).searchType, c.searchType) << c.stored;
    }
}

TEST_F(ViewSettings, AStoredColumnOrderIsTakenOnlyWhenEveryEntryNamesItsOwnDefinedField)
{
    // An order is taken whole or not at all. With 2, 2, 1 stored the valid entries are dropped too
    // and the default 1, 2, 4 comes back, so no field can be missing from the grid or shown twice.
    const struct {
        const char* what;
        QByteArray keys;
        std::vector<qint16> order;
    } cases[] = {
        {"a whole order", "GRIDINDX1=2\r\nGRIDINDX2=4\r\nGRIDINDX3=1\r\n", {0, 2, 4, 1}},
        {"a field defined since the last save", "GRIDINDX1=2\r\nGRIDINDX2=1\r\n", {0, 1, 2, 4}},
        {"a field removed since", "GRIDINDX1=2\r\nGRIDINDX2=3\r\nGRIDINDX3=1\r\n", {0, 1, 2, 4}},
        {"an entry of 0", "GRIDINDX1=0\r\nGRIDINDX2=4\r\nGRIDINDX3=1\r\n", {0, 1, 2, 4}},
        {"an entry of 26", "GRIDINDX1=26\r\nGRIDINDX2=4\r\nGRIDINDX3=1\r\n", {0, 1, 2, 4}},
        {"a field twice", "GRIDINDX1=2\r\nGRIDINDX2=2\r\nGRIDINDX3=1\r\n", {0, 1, 2, 4}},
        {"no whole number", "GRIDINDX1=2.5\r\nGRIDINDX2=4\r\nGRIDINDX3=1\r\n", {0, 1, 2, 4}},
        {"text", "GRIDINDX1=B\r\nGRIDINDX2=4\r\nGRIDINDX3=1\r\n", {0, 1, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutIni("[CLAIMS]\r\n" + c.keys + "COLSIZE2=1234\r\n");
        const ProjectViewState view = Load(claims);
        EXPECT_EQ(view.gridIndx, c.order);
        // Index 2 is the second grid position, whichever field stands there: field 4 in the
        // accepted order, field 2 in the default one.
        EXPECT_EQ(view.colWidths[2], 1234) << "widths are applied by position all the same";
    }
}

TEST_F(ViewSettings, ASaveReachesOnlyTheSectionOfTheProjectShown)
{
    // A load whose rules loaded another project's definition into CurrentProject.
    const ProjectRecord other = Project(QStringLiteral("OTHER"), {{1, ftText}});
    SaveProjectViewSettings(other, ProjectViewState{0, 1, {0, 1}, {0, 777, 888}});
    // Taken after the first save, so it holds OTHER's section alone. The later save for CLAIMS
    // must add its section behind these bytes.
    const QByteArray before = Ini();
    CurrentProject = other;
    // CurrentProject is OTHER here, so a save that took its section name from there would
    // overwrite the 777 checked below.
    SaveProjectViewSettings(claims, ProjectViewState{1, 2, {0, 2, 1, 4}, {0, 10, 20, 30, 40}});
    EXPECT_EQ(Load(claims).gridIndx, (std::vector<qint16>{0, 2, 1, 4}));
    EXPECT_EQ(ReadIni(QStringLiteral("OTHER"), QStringLiteral("COLSIZE1"), QString()), QStringLiteral("777"));
    EXPECT_EQ(ReadIni(QStringLiteral("OTHER"), QStringLiteral("SEARCHTYPE"), QString()), QStringLiteral("0"));
    EXPECT_TRUE(Ini().startsWith(before)) << "the other project's section stays as it was";

    // Log-off and the administration windows close the project before the panel changes.
    const QByteArray saved = Ini();
    CloseCurrentProject();
    // These values differ from the stored ones, so any write would show up in the byte comparison.
    SaveProjectViewSettings(claims, ProjectViewState{0, 1, {0, 1, 2, 4}, {0, 1, 1, 1, 1}});
    EXPECT_EQ(Ini(), saved);
}

TEST_F(ViewSettings, WithoutASelectionSortByKeepsWhatItHeld)
{
    PutIni("[CLAIMS]\r\nSORTBY=4\r\n");
    // A sort field of 0 means no selection. Writing it would replace the stored 4 and lose the
    // user's earlier choice.
    SaveProjectViewSettings(claims, ProjectViewState{0, 0, {0, 1, 2, 4}, {0, 2000, 2000, 2000, 2000}});
    EXPECT_EQ(ReadIni(QStringLiteral("CLAIMS"), QStringLiteral("SORTBY"), QString()), QStringLiteral("4"));
}

TEST_F(ViewSettings, ProjectsWhoseNamesHoldSectionCharactersKeepTheirOwnViews)
{
    // These characters have a meaning in INI syntax. If a header ended at the first ], A]B would
    // share a section with A, and ;A could pass for a comment.
    const char* names[] = {"A]B", "A", "[A]", "A=B", ";A"};
    // Each project gets its own width, 200 to 204, and the five are saved before the first is
    // loaded. Two names falling into one section would therefore show as a wrong width.
    qint16 width = 200;
    for (const char* name : names) {
        const ProjectRecord p = Project(QLatin1String(name), {{1, ftText}});
        SaveProjectViewSettings(p, ProjectViewState{0, 1, {0, 1}, {0, width++, 500}});
    }
    width = 200;
    for (const char* name : names) {
        const ProjectRecord p = Project(QLatin1String(name), {{1, ftText}});
        EXPECT_EQ(Load(p).colWidths, (std::vector<qint32>{0, width++, 500})) << name;
    }
}

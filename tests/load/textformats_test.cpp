// The text formats of the COLD, external and film loads read without a database: lines end at CR
// only, COLDGRP.DAT's numbers and flags, IDX and C.A.R. lines, DATAGRP.EXT's header, the stamp's fields.
#include "core/fieldtype.h"
#include "core/helpers.h"
#include "load/textformats.h"
#include "platform/files/fileio.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Splitting at each bar keeps empty parts, so "A||5|9" gives four fields with an empty second one.
// The field positions in the cases below rest on that.
QStringList Fields(const char* line) { return QString::fromLatin1(line).split(QLatin1Char('|')); }

} // namespace

// A line is what stands before a CR, and one LF directly behind that CR is skipped. In "A\r\r\nB"
// the first CR ends "A", the second ends an empty line and takes the LF with it, and "B" is kept
// although nothing closes it. A CR at the very end opens no further line, and no bytes give no
// lines.
TEST(TextFormats, LinesEndAtCarriageReturnOnly)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\rB", {"A", "B"}},
        {"A\nB\n", {"A\nB\n"}}, // LF alone ends no line
        {"A\r\r\nB", {"A", "", "B"}},
        {"A\r\n\nB\r\n", {"A", "\nB"}}, // only the LF right after the CR is skipped
        {"", {}},
        {"\xE9t\xE9\r\n", {QString::fromUtf8("été")}}, // code page 1252
    };
    for (const auto& c : cases) EXPECT_EQ(qf::SplitCrLines(c.bytes), c.lines) << c.bytes.toStdString();
}

// One COLDGRP.DAT is written over again for each count and then replaced by a full project
// description. Sections and keys are found in either letter case, and names come back in capitals.
TEST(TextFormats, ColdDescriptionNumbersNamesAndFlags)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("COLDGRP.DAT"));
    // The count is read from the digits at the start of the value, with blanks before them skipped
    // and 0 where there are none. A half goes to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    const struct {
        const char* lastProjId; // nullptr: no key
        qint32 count;
    } counts[] = {{nullptr, 0}, {"0", 0}, {"ABC", 0}, {"2.5", 2}, {"3.5", 4}, {" 3 projects", 3}};
    for (const auto& c : counts) {
        QString text = QStringLiteral("[ColdGrp]\ndgname=cold0001\n");
        if (c.lastProjId) text += QStringLiteral("LastProjId=%1\n").arg(QLatin1String(c.lastProjId));
        qf::WriteTextFile(file, text);
        EXPECT_EQ(qf::ColdProjectCount(file), c.count) << (c.lastProjId ? c.lastProjId : "missing");
        EXPECT_EQ(qf::ColdGroupName(file), QStringLiteral("COLD0001"));
    }

    // The entry under PROJLIST, with its ~ part, is the prefix of the project's section names,
    // while the project's own name ends before the ~. NUMDOCS and IDTYPE round like the count
    // above: 12.5 becomes 12 and 7.5 becomes 8.
    qf::WriteTextFile(file,
                      QStringLiteral("[COLDGRP]\nLASTPROJID=3\n[PROJLIST]\nP1=Acme~East\nP3=~nameless\n"
                                     "[ACME~EAST-GENERAL]\nNUMDOCS=12.5\n"
                                     "[ACME~EAST-INDEX]\nIDNAME1=Client\nIDTYPE1=10\nIDINDEXED1=TRUE\n"
                                     "IDNAME2=Amount\nIDTYPE2=7.5\nIDINDEXED2=YES\nIDFORMAT2=#,##0.00\n"
                                     "IDNAME3=Flag\nIDTYPE3=1\nIDINDEXED3=1\nIDNAME4=Loose\nIDINDEXED4=t\n"));
    const std::optional<qf::ColdProject> p = qf::ReadColdProject(file, 1);
    // The checks below read through the optional, so the test must stop here if it is empty.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->entry, QStringLiteral("ACME~EAST"));
    EXPECT_EQ(p->name, QStringLiteral("ACME"));
    EXPECT_EQ(p->numDocs, 12);
    // TRUE and t mark a field as indexed; YES and 1 do not. Slot 4 has no IDTYPE and gets type 0,
    // and slot 5 has no keys and comes back empty without failing the project.
    const struct {
        int slot;
        const char* name;
        qint16 type;
        bool indexed;
        const char* format;
    } slotCases[] = {
        {1, "CLIENT", 10, true, ""}, {2, "AMOUNT", 8, false, "#,##0.00"}, {3, "FLAG", 1, false, ""}, {4, "LOOSE", 0, true, ""},
        {5, "", 0, false, ""},
    };
    for (const auto& s : slotCases) {
        // Slots count from 1, as in the key names IDNAME1 and IDTYPE1, so the slot number is the
        // array index without any shift.
        const auto i = size_t(s.slot);
        EXPECT_EQ(p->names[i], QLatin1String(s.name)) << s.slot;
        EXPECT_EQ(p->types[i], s.type) << s.slot;
        EXPECT_EQ(p->indexed[i], s.indexed) << s.slot;
        EXPECT_EQ(p->formats[i], QLatin1String(s.format)) << s.slot;
    }
    EXPECT_FALSE(qf::ReadColdProject(file, 2)) << "P2 missing";
    EXPECT_FALSE(qf::ReadColdProject(file, 3)) << "a name empty before its ~";
    // The project number follows the group name and a hyphen as five digits that start with 1:
    // project 2 gives 10002.
    EXPECT_EQ(qf::ColdDataGroup(QStringLiteral("ABCD0001"), 2), QStringLiteral("ABCD0001-10002"));
}

// The values are the first "group" fields, and the page list is the two fields after them. The
// sequence is read from field total + 1, counted from 0. In "A||5|9" with total 2 and group 1 the
// page list is fields 1 and 2, "|5", and the sequence is field 3, which is 9.
TEST(TextFormats, ColdLinesGiveValuesPageListAndSequence)
{
    // Blanks are cut at the end of the page list but kept behind its bar. A blank last field means
    // no document. "X9" still is a document, with sequence 0 because no digits lead it.
    const struct {
        const char* line;
        int total, group;
        QStringList values;
        const char* pageList;
        bool document;
        qint32 sequence;
    } cases[] = {
        {"SMITH|BERLIN|4711|3|42", 3, 3, {"SMITH", "BERLIN", "4711"}, "3|42", true, 42},
        {"A|2| 00000007.TXT ", 1, 1, {"A"}, "2| 00000007.TXT", true, 7},
        {"A|2|  ", 1, 1, {"A"}, "2|", false, 0},
        {"A|2|X9", 1, 1, {"A"}, "2|X9", true, 0},
        {"A|2|2.5", 1, 1, {"A"}, "2|2.5", true, 2},
        {"A||5|9", 2, 1, {"A"}, "|5", true, 9}, // a central field the group lacks: total above group
    };
    for (const auto& c : cases) {
        const qf::ColdLine l = qf::ReadColdLine(Fields(c.line), c.total, c.group);
        EXPECT_EQ(l.values, c.values) << c.line;
        EXPECT_EQ(l.pageList, QLatin1String(c.pageList)) << c.line;
        EXPECT_EQ(l.document, c.document) << c.line;
        EXPECT_EQ(l.sequence, c.sequence) << c.line;
    }
}

TEST(TextFormats, ExternalHeaderAcceptsOrRefuses)
{
    // The path is only quoted in the refusals, so no such file has to exist.
    const QString src = QStringLiteral("E:\\BATCH7\\DATAGRP.EXT");
    // An empty refusal means the header is accepted. ABC0042 is one character short, and ABCDEFGH
    // has the length but no digits. A refused group leaves both names empty, even beside a good
    // project line, whereas a refused project keeps the group name. Blanks around the DG line are
    // ignored; one after "PROJECT=" stays in the name, but blanks alone count as no name.
    const struct {
        QString line1, line2;
        const char* group;
        const char* project;
        QString refusal;
    } cases[] = {
        {"dg=abcd0042", "project=invoices", "ABCD0042", "INVOICES", ""},
        {"  DG=ABCD0042  ", "PROJECT= INVOICES", "ABCD0042", " INVOICES", ""},
        {"DG=ABC0042", "PROJECT=X", "", "", "ABC0042 is not a valid data group name for " + src},
        {"DG=ABCDEFGH", "PROJECT=X", "", "", "ABCDEFGH is not a valid data group name for " + src},
        {"GROUP=ABCD0042", "PROJECT=X", "", "", "Error Loading the data group name for " + src},
        {"DG=ABCD0042", "PROJECT=", "ABCD0042", "", "Error Loading the project name for " + src},
        {"DG=ABCD0042", "PROJECT=   ", "ABCD0042", "", "Error Loading the project name for " + src},
        {"DG=ABCD0042", "PROJ=X", "ABCD0042", "", "Error Loading the project name for " + src},
    };
    for (const auto& c : cases) {
        const qf::ExternalHeader h = qf::ReadExternalHeader(c.line1, c.line2, src);
        EXPECT_EQ(h.refusal, c.refusal) << c.line1.toStdString();
        EXPECT_EQ(h.groupName, QLatin1String(c.group)) << c.line1.toStdString();
        EXPECT_EQ(h.projectName, QLatin1String(c.project)) << c.line2.toStdString();
    }
    // A file whose lines end with LF alone is one line: its name runs on past eight characters.
    const QStringList oneLine = qf::SplitCrLines("DG=ABCD0042\nPROJECT=X\n");
    // The next check reads oneLine[0], so a list of another size must end the test here.
    ASSERT_EQ(oneLine.size(), 1);
    EXPECT_TRUE(qf::ReadExternalHeader(oneLine[0], QString(), src)
                    .refusal.contains(QLatin1String(" is not a valid data group name for ")));
}

TEST(TextFormats, ExternalAndFilmLines)
{
    // The path is the field after the n values. One leading backslash is dropped first and the
    // blanks are trimmed afterwards, so two backslashes leave one, and a blank in front shields
    // the only one.
    const struct {
        const char* line;
        int n;
        QStringList values;
        const char* path;
    } external[] = {
        {"A|\\scans\\a.pdf", 1, {"A"}, "scans\\a.pdf"},
        {"A| \\scans\\a.pdf", 1, {"A"}, "\\scans\\a.pdf"}, // the blank keeps the backslash
        {"A|B|\\\\x ", 2, {"A", "B"}, "\\x"},
        {"A|  ", 1, {"A"}, ""},
    };
    for (const auto& c : external) {
        const qf::ExternalLine l = qf::ReadExternalLine(Fields(c.line), c.n);
        EXPECT_EQ(l.values, c.values) << c.line;
        EXPECT_EQ(l.path, QLatin1String(c.path)) << c.line;
    }

    // The two fields after the n values are trimmed and set behind @R and @F. They need not be
    // numbers: " ab | 7 " gives "@Rab@F7".
    const struct {
        const char* line;
        int n;
        QStringList values;
        const char* dataGroup;
    } film[] = {
        {"12|345", 0, {}, "@R12@F345"},
        {"A|B|12|345", 2, {"A", "B"}, "@R12@F345"},
        {"x| ab | 7 ", 1, {"x"}, "@Rab@F7"},
    };
    for (const auto& c : film) {
        const qf::FilmLine l = qf::ReadFilmLine(Fields(c.line), c.n);
        EXPECT_EQ(l.values, c.values) << c.line;
        EXPECT_EQ(l.dataGroup, QLatin1String(c.dataGroup)) << c.line;
    }
}

TEST(TextFormats, StampFieldDefinitions)
{
    // The code chooses type, format and indexing; the label gives only the name, trimmed and in
    // capitals. A null or blank label becomes UNKNOWN with a number, and the memo of code 5 is not
    // indexed. The codes 7, 0 and null give no field at all, so even a good label is dropped.
    const struct {
        int number;
        QVariant label, code;
        const char* name;
        qint16 type;
        const char* format;
        bool indexed;
    } cases[] = {
        {1, " client ", 1, "CLIENT", qf::ftText, "", true},
        {2, "SSN", 2, "SSN", qf::ftText, "###-##-####", true},
        {3, "Born", 3, "BORN", qf::ftDate, "mmm d, yyyy", true},
        {4, QVariant(), 4, "UNKNOWN4", qf::ftNumber, "", true},
        {5, "  ", 5, "UNKNOWN5", qf::ftMemo, "", false},
        {6, "Label", 7, "", 0, "", false},
        {7, "Label", 0, "", 0, "", false},
        {8, "Label", QVariant(), "", 0, "", false},
    };
    for (const auto& c : cases) {
        const qf::StampField f = qf::StampFieldDefinition(c.number, c.label, c.code);
        EXPECT_EQ(f.name, QLatin1String(c.name)) << c.number;
        EXPECT_EQ(f.type, c.type) << c.number;
        EXPECT_EQ(f.format, QLatin1String(c.format)) << c.number;
        EXPECT_EQ(f.indexed, c.indexed) << c.number;
    }
}

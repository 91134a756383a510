// The capture import: rows of INDEXDB<p> into the partitioned tables, blank page lists skipped,
// FULLTEXT from OCRDATA, INDEXIDs and tables, append starts, Cancel, and imports ended by errors.
#include "load/captureimport.h"
#include "load/loadfiles.h"
#include "load/registry.h"
#include "load_support.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet_readlock.h"
#include <QFile>
#include <algorithm>

using namespace loadtest;
namespace ui = qf::ui;

namespace {

const QChar kNul(0);

class CaptureImportTest : public LoadTest {
protected:
    qffixture::ProjectDefinition central{
        1,
        QStringLiteral("CLAIMS"),
        true,
        {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftCurrency, QStringLiteral("AMOUNT")}}}};
    qffixture::CaptureProject source;
    qffixture::CaptureGroup group;
    qf::db::FieldTypeCodes fields{};
    qint32 lastSequence = -1;
    QString groupPath;

    void SetUp() override
    {
        LoadTest::SetUp();
        source.fields = {{1, {qf::ftText, QStringLiteral("NAME")}}, {2, {qf::ftCurrency, QStringLiteral("AMOUNT")}}};
        fields[1] = qf::ftText;
        fields[2] = qf::ftCurrency;
    }

    // Writes the group (its first project `source`) and the central project, when not there yet.
    void Write()
    {
        if (!qf::FileExists(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("INDX"), 1))) {
            ASSERT_TRUE(qffixture::CreateProject(central));
        }
        group.projects = {source};
        groupPath = qffixture::WriteCaptureGroup(GroupFolder(QStringLiteral("G%1").arg(++groups_)), group);
        if (source.fullText)
            qf::CopyFileTo(qf::ControlFileFolder(groupPath) + QStringLiteral("FP1.MDB"),
                           qf::WorkingFile(QStringLiteral("FPLOAD.MDB")));
    }

    qf::ImportOutcome Import(bool append = false)
    {
        qf::db::FieldTypeCodes list = fields;
        return qf::Load_DGIndexes(run, 1, source.number, groupPath, list, group.name, append, lastSequence, source.fullText);
    }

    // The project's rows as written before the test's import (any table, any data group).
    void AddRow(int table, qint32 indexId, const QString& dataGroup = QStringLiteral("OTHER"))
    {
        qffixture::AddDocuments(central, {{indexId, table, {}, dataGroup}});
        AddPageRow(table, indexId, dataGroup);
    }
    void AddPageRow(int table, qint32 indexId, const QString& dataGroup = QStringLiteral("OTHER"))
    {
        jet::Database pages = jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("PAGE"), 1));
        pages.execute(QStringLiteral("INSERT INTO PAGE%1 (INDEXID, DATAGROUP, IMAGELIST) VALUES (%2, %3, 'OLDPAGE1')")
                          .arg(table)
                          .arg(indexId)
                          .arg(qf::SqlText(dataGroup)),
                      true);
    }
    // "table:INDEXID" of every document of the group loaded.
    QStringList Placed(const QString& dataGroup = QStringLiteral("AB120001"))
    {
        QStringList out;
        for (const LoadedDoc& d : Documents(1))
            if (d.dataGroup == dataGroup) out << QStringLiteral("%1:%2").arg(d.table).arg(d.indexId);
        return out;
    }

private:
    int groups_ = 0;
};

// Breaks the chain of overflow pages that holds the one long value made of `marker` in the file at
// `path`, as damage on a disk would: reading that value fails, every other value reads as before.
void BreakLongValue(const QString& path, char marker)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const int field = uchar(bytes[16]) << 8 | uchar(bytes[17]);
    const qsizetype pageSize = field == 1 ? 65536 : field;
    for (qsizetype at = pageSize; at + pageSize <= bytes.size(); at += pageSize) {
        // An overflow page: the number of the next one (0 for the last), then only the value's bytes.
        const char* page = bytes.constData() + at;
        if (!std::all_of(page + 4, page + pageSize, [&](char c) { return c == marker; })) continue;
        if (std::all_of(page, page + 4, [](char c) { return c == 0; })) continue;
        ASSERT_TRUE(file.seek(at));
        ASSERT_EQ(file.write("\x7f\xff\xff\xf0", 4), 4); // a next page far beyond the file's end
        return;
    }
    FAIL() << "no overflow page of the long value in " << path.toStdString();
}

} // namespace

TEST(FullTextMemo, EachPageIsFramedByNuls)
{
    const QString memo = qf::FullTextMemoPart(QStringLiteral("1"), QStringLiteral("abc")) +
        qf::FullTextMemoPart(QStringLiteral("2"), QStringLiteral("de"));
    const QString expected = kNul + QStringLiteral("1") + kNul + QStringLiteral("abc") + QString(4, kNul) + QStringLiteral("2") +
        kNul + QStringLiteral("de") + QString(3, kNul);
    EXPECT_EQ(memo, expected);
    // The page number is trimmed, the text loses its apostrophes and nothing else.
    EXPECT_EQ(qf::FullTextMemoPart(QStringLiteral(" 3 "), QStringLiteral(" O'Neil's  case ")),
              kNul + QStringLiteral("3") + kNul + QStringLiteral(" ONeils  case ") + QString(3, kNul));
    EXPECT_EQ(qf::FullTextMemoPart(QStringLiteral("4"), QString()), kNul + QStringLiteral("4") + QString(4, kNul));
}

TEST_F(CaptureImportTest, RowsAreWrittenWithTheirPagesAndTexts)
{
    source.documents = 4;
    source.fullText = true;
    source.value = [](int d, int k) { return k == 1 ? QStringLiteral("  smith %1 ").arg(d) : QStringLiteral("$1,234.50"); };
    source.imageList = [](int d) { return d == 2 ? QStringLiteral("    ") : QStringLiteral(" PAGE000%1PAGE100%1 ").arg(d); };
    source.pageTexts = [](int d) {
        if (d == 3) return QStringList{QString(), QString()}; // empty texts still make a memo
        if (d == 4) return QStringList{};                     // no OCRDATA rows: no FULLTEXT
        return QStringList{QStringLiteral("First 'page'"), QStringLiteral("Second")};
    };
    Write();
    EXPECT_EQ(Import(), qf::ImportOutcome::Completed);
    EXPECT_EQ(lastSequence, 4);
    const std::vector<LoadedDoc> docs = Documents(1);
    ASSERT_EQ(docs.size(), 3u); // the blank page list wrote nothing ...
    EXPECT_EQ(docs[0].indexId, 1);
    EXPECT_EQ(docs[1].indexId, 3); // ... and used up its INDEXID
    EXPECT_EQ(docs[0].values, (QStringList{QStringLiteral("SMITH 1"), QStringLiteral("1234.5")}));
    EXPECT_EQ(docs[0].type, -1);
    EXPECT_EQ(docs[0].pageLists, QStringList{QStringLiteral("PAGE0001PAGE1001")});
    EXPECT_EQ(docs[0].fullText,
              qf::FullTextMemoPart(QStringLiteral("1"), QStringLiteral("First page")) +
                  qf::FullTextMemoPart(QStringLiteral("2"), QStringLiteral("Second")));
    EXPECT_EQ(docs[1].fullText, kNul + QStringLiteral("1") + QString(4, kNul) + kNul + QStringLiteral("2") + QString(4, kNul));
    EXPECT_TRUE(docs[2].fullText.isEmpty());
    EXPECT_FALSE(progress.cancelEnabled); // disabled again at the end
}

TEST_F(CaptureImportTest, PagesAreReadInPageOrder)
{
    source.documents = 1;
    source.fullText = true;
    Write();
    {
        jet::Database text = jet::Database::open(qf::WorkingFile(QStringLiteral("FPLOAD.MDB")));
        text.execute(QStringLiteral("DELETE FROM OCRDATA"));
        text.execute(QStringLiteral("INSERT INTO OCRDATA (IDNUM, PAGE, OCRDATA) VALUES (1, 2, 'two')"));
        text.execute(QStringLiteral("INSERT INTO OCRDATA (IDNUM, PAGE, OCRDATA) VALUES (1, 1, 'one')"));
    }
    EXPECT_EQ(Import(), qf::ImportOutcome::Completed);
    EXPECT_EQ(Documents(1)[0].fullText,
              qf::FullTextMemoPart(QStringLiteral("1"), QStringLiteral("one")) +
                  qf::FullTextMemoPart(QStringLiteral("2"), QStringLiteral("two")));
}

TEST_F(CaptureImportTest, FieldsTheProjectHasAndTheGroupLacksGetTheirEmptyValue)
{
    central.fields = {{1, {qf::ftNumber}}, {2, {qf::ftText}}, {3, {qf::ftDate}}};
    source.fields = {{1, {qf::ftNumber}}, {2, {qf::ftText}}};
    source.documents = 1;
    source.value = [](int, int k) { return k == 1 ? QStringLiteral("1,234") : QStringLiteral("b"); };
    fields = {};
    fields[1] = 4;
    fields[2] = 10;
    fields[3] = -8;
    fields[5] = 12; // after the 0 of slot 4: never read (the project has no IFIELD5 to write it to)
    Write();
    EXPECT_EQ(Import(), qf::ImportOutcome::Completed);
    EXPECT_EQ(Documents(1)[0].values, (QStringList{QStringLiteral("1234"), QStringLiteral("B"), QStringLiteral("1/1/1001")}));
}

TEST_F(CaptureImportTest, TheFirstTableAndTheBlocks)
{
    // The first INDEXID is one above every INDEXID of the project, those of page rows left alone
    // by an interrupted load included; a multiple of 1000 moves on to the next table, 10 to 1.
    const struct {
        const char* what;
        std::function<void()> before;
        int documents;
        QStringList placed;
    } cases[] = {
        {"empty project", [] {}, 3, {"1:1", "1:2", "1:3"}},
        {"table 2 empty, a block boundary crossed", [this] { AddRow(1, 998); }, 3, {"2:999", "3:1000", "3:1001"}},
        {"a page row above every index row",
         [this] {
             AddRow(1, 5);
             AddPageRow(4, 2500);
         },
         2,
         {"2:2501", "2:2502"}},
        {"the first INDEXID starts a block: after table 10 comes 1",
         [this] {
             for (int table = 1; table <= 9; ++table) AddRow(table, 990 + table);
         },
         2,
         {"1:1000", "1:1001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* prefix : {"PAGE", "ANNT", "INDX"})
            qf::RemoveFileIfPresent(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), 1));
        ASSERT_TRUE(qf::db::CreatePageDB(qf::gCentralDbPath, 1, false));
        ASSERT_TRUE(qf::db::CreateIndexDB(qf::gCentralDbPath, 1, false,
                                          [] {
                                              qf::db::FieldTypeCodes t{};
                                              t[1] = 10;
                                              t[2] = 5;
                                              return t;
                                          }(),
                                          {}, {}));
        c.before();
        source.documents = c.documents;
        Write();
        EXPECT_EQ(Import(), qf::ImportOutcome::Completed);
        EXPECT_EQ(Placed(), c.placed);
    }
}

TEST_F(CaptureImportTest, AppendsStartAfterTheLastLoadedPosition)
{
    source.documents = 5;
    Write();
    qffixture::AddDataGroupRow({group.name, QStringLiteral("/G/"), 1, QStringLiteral(",1,"),
                                qf::LastIdEntry(2, 1) + qf::LastIdEntry(1, 3), QStringLiteral("01/01/2001")});
    AddRow(1, 1, group.name); // a row of an earlier load of the group: an append keeps it
    EXPECT_EQ(Import(true), qf::ImportOutcome::Completed);
    EXPECT_EQ(lastSequence, 5);
    // The earlier row fills table 1, so the new rows start in the empty table 2.
    EXPECT_EQ(Placed(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2"), QStringLiteral("2:3")}));
    // Nothing after the last position: told so, nothing deleted, the position kept.
    prompts.answer(ui::vbOK);
    qffixture::AddDataGroupRow({QStringLiteral("AB120002"), QStringLiteral("/G/"), 1, QStringLiteral(",1,"),
                                qf::LastIdEntry(1, 5), QStringLiteral("01/01/2001")});
    group.name = QStringLiteral("AB120002");
    Write();
    EXPECT_EQ(Import(true), qf::ImportOutcome::Completed);
    EXPECT_EQ(lastSequence, 5);
    EXPECT_EQ(prompts.messageTexts(),
              QStringList{QStringLiteral("There are no documents to load in data group AB120002, Project # 1.")});
    EXPECT_EQ(prompts.recorded()[0].style, ui::vbInformation);
}

TEST_F(CaptureImportTest, AFullLoadDeletesOnlyTheGroupsOwnRows)
{
    group.name = QStringLiteral("AB*0001");
    ASSERT_TRUE(qffixture::CreateProject(central));
    AddRow(1, 1, QStringLiteral("AB*0001"));
    AddRow(2, 2, QStringLiteral("ABC0001")); // would match AB*0001 as a pattern
    AddRow(3, 3, QStringLiteral("ab*0001")); // the same name in another letter case
    source.documents = 1;
    Write();
    EXPECT_EQ(Import(true), qf::ImportOutcome::Completed); // no entry in LASTIDNUM: from the start
    // Both rows of the group are gone (letter case ignored), so table 1 is empty again.
    EXPECT_EQ(Placed(QStringLiteral("AB*0001")), QStringList{QStringLiteral("1:3")});
    EXPECT_EQ(Placed(QStringLiteral("ABC0001")), QStringList{QStringLiteral("2:2")});
    EXPECT_TRUE(Placed(QStringLiteral("ab*0001")).isEmpty());
    const QString pages = qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("PAGE"), 1);
    EXPECT_EQ(FileRows(pages, QStringLiteral("SELECT DATAGROUP FROM PAGE2")), QStringList{QStringLiteral("ABC0001")});
    EXPECT_EQ(FileRows(pages, QStringLiteral("SELECT DATAGROUP FROM PAGE1")), QStringList{QStringLiteral("AB*0001")});
    EXPECT_TRUE(FileRows(pages, QStringLiteral("SELECT DATAGROUP FROM PAGE3")).isEmpty());
}

TEST_F(CaptureImportTest, CancelTakesEffectAtTheNextMultipleOfTen)
{
    source.documents = 35;
    progress.cancelWhen = [](const RecordingProgress& p) { return p.eventRuns == 2; };
    Write();
    EXPECT_EQ(Import(), qf::ImportOutcome::Cancelled);
    EXPECT_EQ(lastSequence, 20);
    EXPECT_EQ(progress.statuses.last(), QStringLiteral("Document 20 of 35"));
    EXPECT_EQ(progress.maximum, 35);
    EXPECT_EQ(Documents(1).size(), 20u); // committed: read through new connections
    // Fewer than ten documents reach no multiple of ten: nothing lets Cancel in.
    progress.eventRuns = 0;
    progress.cancelWhen = [](const RecordingProgress&) { return true; };
    source.documents = 9;
    group.name = QStringLiteral("AB120002");
    Write();
    EXPECT_EQ(Import(), qf::ImportOutcome::Completed);
    EXPECT_EQ(progress.eventRuns, 0);
}

TEST_F(CaptureImportTest, AnImportEndedByAnErrorIsAFailure)
{
    // A value the currency column refuses, at the third document.
    source.documents = 5;
    source.value = [](int d, int k) { return k == 2 && d == 3 ? QStringLiteral("9E20") : QStringLiteral("1"); };
    Write();
    {
        const qf::UnattendedScope unattended;
        run.AutoRunPath = groupPath.toUpper();
        EXPECT_EQ(Import(), qf::ImportOutcome::Failed);
    }
    EXPECT_EQ(lastSequence, 2);
    EXPECT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].startsWith(QStringLiteral("Error %1: ").arg(jet::err::NumericOverflow)));
    for (const LoadedDoc& d : Documents(1)) EXPECT_FALSE(d.pageLists.isEmpty()) << d.indexId;
    EXPECT_EQ(Documents(1).size(), 2u);

    // Interactively Ignore goes on with the next document, Abort ends the import.
    run.AutoRunPath.clear();
    for (const auto& [answer, outcome, documents] :
         {std::tuple{ui::vbIgnore, qf::ImportOutcome::Completed, 4u}, std::tuple{ui::vbAbort, qf::ImportOutcome::Failed, 2u}}) {
        prompts.reset();
        prompts.answer(answer);
        group.name = answer == ui::vbIgnore ? QStringLiteral("AB120003") : QStringLiteral("AB120004");
        Write();
        EXPECT_EQ(Import(), outcome);
        EXPECT_EQ(Placed(group.name).size(), documents);
    }
}

TEST_F(CaptureImportTest, AFullPageTextDatabaseWithoutItsTableEndsTheImport)
{
    source.documents = 3;
    source.fullText = true;
    source.ocrTable = false;
    Write();
    const qf::UnattendedScope unattended;
    run.AutoRunPath = groupPath.toUpper();
    EXPECT_EQ(Import(), qf::ImportOutcome::Failed);
    EXPECT_EQ(lastSequence, 0);
    EXPECT_TRUE(Documents(1).empty());
    EXPECT_EQ(LogLines().size(), 1);
}

TEST_F(CaptureImportTest, AFailedCommitNeverLeavesIndexRowsWithoutTheirPages)
{
    // The page file commits first: when it cannot, the index file's rows are rolled back too.
    source.documents = 5;
    Write();
    qffixture::AddDataGroupRow(
        {group.name, QStringLiteral("/G/"), 1, QStringLiteral(",1,"), qf::LastIdEntry(1, 1), QStringLiteral("01/01/2001")});
    const int savedTimeout = jet::busyTimeout();
    jet::setBusyTimeout(50);
    {
        jettest::ReadLock lock(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("PAGE"), 1));
        ASSERT_TRUE(lock.held());
        prompts.answer(ui::vbAbort);
        EXPECT_EQ(Import(true), qf::ImportOutcome::Failed);
    }
    jet::setBusyTimeout(savedTimeout);
    EXPECT_EQ(lastSequence, 1); // back to what is committed: an append loads them again
    EXPECT_TRUE(Documents(1).empty());
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Error %1: ").arg(jet::err::Locked)));
}

// More documents than the read ahead holds at once and than one read of page texts covers: every
// row arrives once, in its order, with its own values, pages and texts.
TEST_F(CaptureImportTest, AGroupLargerThanTheReadAheadLoadsEveryRowOnceInOrder)
{
    constexpr int kDocuments = 2600;
    source.documents = kDocuments;
    source.fullText = true;
    source.value = [](int d, int k) { return k == 1 ? QStringLiteral("name %1").arg(d) : QStringLiteral("%1.25").arg(d); };
    const auto pageName = [](int d) { return QStringLiteral("PG%1").arg(d, 6, 10, QLatin1Char('0')); };
    source.imageList = [&](int d) { return d % 7 == 0 ? QString() : u' ' + pageName(d) + u' '; };
    source.pageTexts = [](int d) {
        if (d % 5 == 0) return QStringList{};
        return QStringList{QStringLiteral("first of %1").arg(d), QStringLiteral("second of %1").arg(d)};
    };
    Write();
    EXPECT_EQ(Import(), qf::ImportOutcome::Completed);
    EXPECT_EQ(lastSequence, kDocuments);
    const std::vector<LoadedDoc> docs = Documents(1);
    ASSERT_EQ(docs.size(), size_t(kDocuments - kDocuments / 7));
    size_t i = 0;
    for (int d = 1; d <= kDocuments; ++d) {
        if (d % 7 == 0) continue; // no pages: no row, its INDEXID used up
        const LoadedDoc& doc = docs[i++];
        ASSERT_EQ(doc.indexId, d);
        EXPECT_EQ(doc.values, (QStringList{QStringLiteral("NAME %1").arg(d), QStringLiteral("%1.25").arg(d)})) << d;
        EXPECT_EQ(doc.pageLists, QStringList{pageName(d)}) << d;
        const QString text = d % 5 == 0 ? QString()
                                        : qf::FullTextMemoPart(QStringLiteral("1"), QStringLiteral("first of %1").arg(d)) +
                qf::FullTextMemoPart(QStringLiteral("2"), QStringLiteral("second of %1").arg(d));
        EXPECT_EQ(doc.fullText, text) << d;
    }
}

// Past the rows read ahead, an import still stops where its reading stops: at Cancel, at a row
// that cannot be read (also when a Retry reads it again), at the document whose read of page
// texts fails (the read of documents 1001 to 2000 meets the damaged text of 1500). A damaged file
// also fails the commit of the block it was read in (documents 1000 on), which is rolled back.
TEST_F(CaptureImportTest, AGroupLargerThanTheReadAheadStopsWhereItsReadStops)
{
    constexpr int kDocuments = 2600, kDamaged = 1500;
    enum class Damage { None, Row, PageText };
    const struct {
        const char* what;
        Damage damage;
        bool unattended;
        std::vector<ui::MsgAnswer> answers;
        qf::ImportOutcome outcome;
        qint32 last; // the last document written, and the last sequence
        qsizetype errors;
    } cases[] = {
        {"Cancel", Damage::None, false, {}, qf::ImportOutcome::Cancelled, kDamaged, 0},
        {"a damaged row, unattended", Damage::Row, true, {}, qf::ImportOutcome::Failed, 999, 2},
        {"a damaged row, Retry, Abort",
         Damage::Row,
         false,
         {ui::vbRetry, ui::vbAbort, ui::vbAbort},
         qf::ImportOutcome::Failed,
         999,
         3},
        {"a damaged page text, unattended", Damage::PageText, true, {}, qf::ImportOutcome::Failed, 999, 2},
    };
    source.documents = kDocuments;
    source.fullText = true;
    const QString longValue(5 * 4096, u'Q');
    int name = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        source.imageList = [&](int d) {
            return c.damage == Damage::Row && d == kDamaged ? longValue : qffixture::DefaultPageName(1, d);
        };
        source.pageTexts = [&](int d) {
            return QStringList{c.damage == Damage::PageText && d == kDamaged ? longValue : QStringLiteral("text %1").arg(d)};
        };
        group.name = QStringLiteral("AB1200%1").arg(++name);
        Write();
        if (c.damage == Damage::Row) BreakLongValue(groupPath, 'Q');
        if (c.damage == Damage::PageText) BreakLongValue(qf::WorkingFile(QStringLiteral("FPLOAD.MDB")), 'Q');
        // Each case's INDEXIDs from 1: its blocks start at its documents 1000 and 2000.
        for (const char* stem : {"INDX", "PAGE"}) {
            jet::Database db = jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(stem), 1));
            for (int t = 1; t <= 10; ++t)
                db.execute(QStringLiteral("DELETE FROM %1%2").arg(stem[0] == 'I' ? "INDEX" : "PAGE").arg(t));
        }
        progress.eventRuns = 0;
        progress.cancelWhen = [&](const RecordingProgress& p) {
            return c.damage == Damage::None && p.eventRuns == kDamaged / 10;
        };
        prompts.reset();
        for (const ui::MsgAnswer answer : c.answers) prompts.answer(answer);
        const qsizetype logged = LogLines().size();
        run.AutoRunPath = c.unattended ? groupPath.toUpper() : QString();
        const auto importAsTheCaseRuns = [&] {
            if (!c.unattended) return Import();
            const qf::UnattendedScope unattended;
            return Import();
        };
        EXPECT_EQ(importAsTheCaseRuns(), c.outcome);
        EXPECT_EQ(lastSequence, c.last);
        EXPECT_EQ(Placed(group.name).size(), size_t(c.last));
        QStringList errors = prompts.messageTexts();
        errors += LogLines().mid(logged);
        EXPECT_EQ(errors.size(), c.errors);
        for (const QString& error : errors)
            EXPECT_TRUE(error.startsWith(QStringLiteral("Error %1: ").arg(jet::err::CannotOpen))) << error.toStdString();
    }
}

// A project's life through its windows: eight field types defined in the dialogs, a capture group
// loaded into it and searched by a value of each type, then a Date field added and field 2
// removed while every document keeps every other value; and the same column change at 100 000
// documents.
#include "core/gui/formsupport.h"
#include "core/helpers.h"
#include "core/project.h"
#include "load/captureloader.h"
#include "load/load_support.h"
#include "projects/fieldcolumns.h"
#include "projects/gui/frmIndex.h"
#include "projects/gui/frmProjInfo.h"
#include "projectwindows.h"
#include "search/condition.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace qf;

// The eight types in the dialog's list order, with the names the fields get.
const char* const kNames[] = {"FLAG", "PRICE", "DUE", "NOTES", "COUNT", "NAME", "CREATED", "RATIO"};

// Takes a project from its definition in the dialogs through loading, searching and changing its
// fields, and reads the index tables back to prove that no value moved or vanished. AddField nests
// the field dialog inside the project dialog that RunDialog keeps open, while AllValues and Found
// look at the stored result. The second test skips the dialogs and makes the same kind of column
// change directly on a large project.
class ProjectScenario : public loadtest::LoadTest {
protected:
    // The type is a position in the combo box, not an ft constant: 2 picks the date type, as the
    // third entry of kNames and of types below shows.
    static void AddField(frmProjInfo* d, const QString& name, int type)
    {
        // The action is registered first because the click on Add runs the field dialog modally
        // and comes back only after btnOK_Click has closed it.
        qftest::WhenActive<frmIndex>([name, type](frmIndex* f) {
            f->txtName->setText(name);
            f->cmbType->setCurrentIndex(type);
            f->btnOK_Click();
        });
        d->btnAddIndex_Click();
    }
    // The tag selects the project, "0" for a new one. The action must end by closing the dialog,
    // by Save or Cancel, or exec() would not return.
    void RunDialog(const QString& tag, std::function<void(frmProjInfo*)> act)
    {
        frmProjInfo dialog;
        SetTag(&dialog, tag);
        qftest::WhenActive<frmProjInfo>(std::move(act));
        dialog.exec();
    }
    // Every document's values in INDEXID order, each "id:v1|v2|...".
    QStringList AllValues(qint32 projId)
    {
        QStringList out;
        for (const loadtest::LoadedDoc& d : Documents(projId)) out << QString::number(d.indexId) + ":" + d.values.join('|');
        return out;
    }
    // The INDEXIDs a search for field k's criterion finds.
    std::vector<qint32> Found(const CriteriaBoxes& boxes)
    {
        EXPECT_TRUE(LoadProjectInfo(1));
        const ProjectRecord project = CurrentProject;
        const std::optional<QString> where = BuildSearchWhere(boxes, "AND", project);
        // No clause means no hits, so a criterion that could not be built fails the caller's
        // comparison rather than running a broken query.
        if (!where) return {};
        std::vector<qint32> ids;
        jet::Database indx = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", 1), jet::OpenMode::ReadOnly);
        // Documents are spread over several index tables, so the same clause runs on each of them.
        // The ids come out in table order, unsorted, which does not matter for a single hit or a
        // count.
        for (int t = 1; t <= kIndexTables; ++t)
            for (jet::Recordset rs = indx.openSnapshot("SELECT INDEXID FROM " + Numbered("INDEX", t) + " WHERE " + *where);
                 !rs.eof(); rs.moveNext())
                ids.push_back(qint32(rs.field(0).toInteger()));
        return ids;
    }
};

TEST_F(ProjectScenario, DefinedLoadedSearchedAndItsFieldsChangedWithEveryValueKept)
{
    RunDialog("0", [&](frmProjInfo* d) {
        d->txtProjName->setText("scenario");
        for (int t = 0; t < 8; ++t) AddField(d, kNames[t], t);
        d->btnSave_Click();
    });
    ASSERT_EQ(Rows("SELECT PROJID, PROJNAME FROM PROJECTSETUP"), QStringList{"1|SCENARIO"});

    qffixture::CaptureProject group{1, "SCENARIO", {}, 12};
    const qint16 types[] = {ftBoolean, ftCurrency, ftDate, ftMemo, ftNumber, ftText, ftDocCreationDate, ftDoubleNumber};
    // Slots count from 1 and the two arrays from 0, hence k - 1. The last flag is false for the
    // memo field alone.
    for (int k = 1; k <= 8; ++k) group.fields[k] = {types[k - 1], kNames[k - 1], {}, types[k - 1] != ftMemo};
    Load_DataGroup(run, OneProjectGroup("GROUP", "AB120001", group));
    const QStringList before = AllValues(1);
    // Stops the test here if the load fell short, since before[4] is read next.
    ASSERT_EQ(before.size(), 12);

    // A value of each type finds document 5 (the Boolean finds every odd document).
    const QStringList five = before[4].section(':', 1).split('|');
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(kNames[k - 1]);
        CriteriaBoxes boxes;
        // The Boolean is stored as "True" but searched for as yes or no; the other types are
        // searched for by the very text that was read back.
        boxes.rows[size_t(k)].From = types[k - 1] == ftBoolean ? (five[0] == "True" ? "yes" : "no") : five[k - 1];
        const std::vector<qint32> found = Found(boxes);
        if (types[k - 1] == ftBoolean)
            EXPECT_EQ(found.size(), 6u);
        else
            EXPECT_EQ(found, std::vector<qint32>{5});
    }

    // In the saved project: a Date field added, then field 2 (PRICE) removed.
    prompts.answer(ui::vbOK).answer(ui::vbYes);
    // The two answers queued above serve the messages that adding and removing a field in a saved
    // project bring up.
    RunDialog("1", [&](frmProjInfo* d) {
        AddField(d, "LOADED", 2);
        // Rows count from 0, so row 1 is field 2.
        d->lstIndexes->setCurrentRow(1);
        d->btnRemoveIndex_Click();
        // Cancel only closes the dialog here: the checks below expect both field changes to be in
        // the database already.
        d->btnCancel->click();
    });
    QStringList expected;
    for (const QString& doc : before) {
        // Cutting at the first colon only keeps values that contain colons themselves whole.
        QStringList v = doc.section(':', 1).split('|');
        v.removeAt(1);
        // Documents loaded before the field existed show this date in it. LOADED was added as
        // field 9 and moves to 8 once PRICE is gone.
        v << "1/1/1001";
        expected << doc.section(':', 0, 0) + ":" + v.join('|');
    }
    EXPECT_EQ(AllValues(1), expected);
    // DUE has moved up into slot 2, and the freed ninth slot is back to type 0, an unused slot.
    EXPECT_EQ(Rows("SELECT IDNAME2, IDNAME8, IDTYPE8, IDTYPE9 FROM PROJECTSETUP"), QStringList{"DUE|LOADED|8|0"});
}

TEST_F(ProjectScenario, ColumnChangesKeepEveryValueOfALargeProject)
{
    qffixture::ProjectDefinition project{
        1, "BIG", false, {{1, {ftText, "A", {}, 0, true}}, {2, {ftNumber, "B", {}, 0, true}}, {3, {ftDate, "C", {}, 0, true}}}};
    ASSERT_TRUE(qffixture::CreateProject(project));
    constexpr int kDocuments = 100000;
    {
        // The block closes this connection before the field changes below work on the same file.
        jet::Database indx = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", 1));
        // One transaction around all the inserts spares a commit for each of the 100000 rows.
        jet::BeginTrans();
        std::vector<jet::Query> inserts;
        for (int t = 1; t <= kIndexTables; ++t)
            inserts.push_back(
                indx.prepare("INSERT INTO " + Numbered("INDEX", t) +
                             " (INDEXID, DATAGROUP, TYPE, SECURE, IFIELD1, IFIELD2, IFIELD3) VALUES (?, 'G', 1, 0, ?, ?, ?)"));
        for (int d = 1; d <= kDocuments; ++d) {
            // Ids go to the tables in blocks of a thousand: 1 to 999 give index 0 and so table 1,
            // and from 1000 on the next statements take their turn, starting over after the last
            // table.
            jet::Query& q = inserts[size_t((d / 1000) % kIndexTables)];
            q.bind(1, jet::Value::integer(d));
            q.bind(2, jet::Value::text("T" + QString::number(d)));
            q.bind(3, jet::Value::integer(d * 3));
            // The day numbers run from 36526 to 41525 and repeat every 5000 documents, so the
            // expected value can be worked out from the id alone.
            q.bind(4, jet::Value::date(36526 + d % 5000));
            q.execute(true);
        }
        jet::CommitTrans();
    }
    projects::FieldSlots fields{};
    fields[1] = {"A", ftText, true, {}, 0};
    fields[2] = {"B", ftNumber, true, {}, 0};
    fields[3] = {"C", ftDate, true, {}, 0};
    ASSERT_TRUE(projects::AddIndexField(1, {"D", ftDate, true, {}, 0}, 4));
    // The array has to describe all four slots before the removal, which is handed it to know the
    // fields behind slot 2.
    fields[4] = {"D", ftDate, true, {}, 0};
    ASSERT_TRUE(projects::RemoveIndexField(1, 2, fields));

    jet::Database indx = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", 1), jet::OpenMode::ReadOnly);
    qint64 seen = 0, wrong = 0;
    for (int t = 1; t <= kIndexTables; ++t) {
        // With B removed, C has moved from IFIELD3 to IFIELD2 and the new D from IFIELD4 to
        // IFIELD3.
        for (jet::Recordset rs = indx.openSnapshot("SELECT INDEXID, IFIELD1, IFIELD2, IFIELD3 FROM " + Numbered("INDEX", t));
             !rs.eof(); rs.moveNext()) {
            ++seen;
            const qint64 d = rs.field(0).toInteger();
            // Document 7, for instance, must read T7, 36533 and 1/1/1001. Mismatches are counted,
            // so a fault gives one failure instead of thousands.
            if (rs.field(1).toString() != "T" + QString::number(d) || rs.field(2).toDouble() != double(36526 + d % 5000) ||
                rs.field(3).toString() != "1/1/1001")
                ++wrong;
        }
        EXPECT_EQ(indx.fieldNames(Numbered("INDEX", t)).filter("IFIELD"), (QStringList{"IFIELD1", "IFIELD2", "IFIELD3"}));
    }
    // A wrong count of 0 would also come from empty tables; this total rules that out.
    EXPECT_EQ(seen, kDocuments);
    EXPECT_EQ(wrong, 0);
}

} // namespace

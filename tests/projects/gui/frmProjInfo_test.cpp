// The project definition dialog offscreen: a new project defined through the index field dialog
// and created at Save, its refusals, and a saved project's loading, field removal and rename.
#include "core/gui/formsupport.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "projects/gui/frmIndex.h"
#include "projects/gui/frmProjInfo.h"
#include "projectwindows.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace qf;

class ProjectDialog : public qftest::CentralDbTest {
protected:
    static QStringList Entries(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Runs the dialog for project `tag` and `act` on it.
    void Run(const QString& tag, std::function<void(frmProjInfo*)> act)
    {
        // The dialog is gone when Run returns, so tests look at its controls inside `act` and
        // afterwards only at the database and the prompts.
        frmProjInfo dialog;
        // The project number is passed as the tag: "0" opens the dialog for a new project, another
        // number loads that project's row.
        SetTag(&dialog, tag);
        // A known caption lets a test see whether it is back in place after a failed Save.
        dialog.setWindowTitle("Caption");
        qftest::WhenActive<frmProjInfo>(std::move(act));
        dialog.exec();
    }
    // Adds a field through the index field dialog, answered with `name` and the type at `type`.
    static void AddField(frmProjInfo* d, const QString& name, int type)
    {
        // btnAddIndex_Click runs a second modal dialog and returns only when that one is closed,
        // so its action is registered before the click.
        qftest::WhenActive<frmIndex>([name, type](frmIndex* f) {
            f->txtName->setText(name);
            // The type is a position in the index dialog's list: 5 is Text, 2 Date and 3 Memo.
            f->cmbType->setCurrentIndex(type);
            f->btnOK_Click();
        });
        d->btnAddIndex_Click();
    }
};

TEST_F(ProjectDialog, NewProjectIsCreatedAtSaveWithItsFields)
{
    // One answer for each of the two refused Saves. The removal and the last Save must not ask
    // anything.
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    Run("0", [&](frmProjInfo* d) {
        d->txtProjName->setText("claims*");
        d->btnSave_Click(); // no fields yet
        AddField(d, "policy", 5);
        AddField(d, "loss", 2);
        AddField(d, "note", 3);
        EXPECT_EQ(Entries(d->lstIndexes), (QStringList{"POLICY", "LOSS", "NOTE"}));
        // A new project's field goes without a question.
        d->lstIndexes->setCurrentRow(2);
        d->btnRemoveIndex_Click();
        // Now there are fields, but the name is empty once it is cleaned, so the other check
        // refuses the Save.
        d->txtProjName->setText(" ?! ");
        d->btnSave_Click();
        d->txtProjName->setText("claims*");
        d->chkFullText->setChecked(true);
        d->btnSave_Click();
    });
    EXPECT_EQ(prompts.messageTexts(), (QStringList{"At least one index field must be defined.", "Please enter a project name."}));
    // The name is stored cleaned and in capitals, the date field has the first format of its type,
    // and IDTYPE3 is 0 because "NOTE" was removed before anything was written.
    EXPECT_EQ(Rows("SELECT PROJID, PROJNAME, FULLTEXT, IDNAME1, IDTYPE1, IDNAME2, IDTYPE2, IDFORMAT2, IDTYPE3 FROM PROJECTSETUP"),
              QStringList{"1|CLAIMS|True|POLICY|10|LOSS|8|mmm d, yyyy|0"});
}

TEST_F(ProjectDialog, RefusedCreationKeepsTheDialogAndItsCaption)
{
    qffixture::AddProjectRow(1, "CLAIMS");
    prompts.answer(ui::vbOK);
    Run("0", [&](frmProjInfo* d) {
        // In capitals this is the name of the project stored above, so the creation is refused.
        d->txtProjName->setText("Claims");
        AddField(d, "POLICY", 5);
        d->btnSave_Click();
        // The dialog stays open with its fields, so the user can correct the name and save again.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), "Caption");
        EXPECT_EQ(Entries(d->lstIndexes), QStringList{"POLICY"});
        d->btnCancel->click();
    });
    EXPECT_EQ(prompts.messageTexts(), QStringList{"CLAIMS is already in use by another project."});
    // The one row is the project added at the start; the refused one left none behind.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM PROJECTSETUP"), QStringList{"1"});
}

TEST_F(ProjectDialog, TwentyFiveFieldsRefuseAnotherBeforeAnyNotice)
{
    std::map<int, qffixture::FieldDefinition> fields;
    for (int k = 1; k <= 25; ++k) fields[k] = {ftText, "F" + QString::number(k)};
    ASSERT_TRUE(qffixture::CreateProject({4, "FULL", false, fields}));
    // One answer only: the limit has to be checked before anything else is asked or the index
    // dialog opens.
    prompts.answer(ui::vbOK);
    Run("4", [&](frmProjInfo* d) {
        EXPECT_EQ(d->lstIndexes->count(), 25);
        d->btnAddIndex_Click();
        d->btnCancel->click();
    });
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Each project can only hold 25 index fields."});
}

TEST_F(ProjectDialog, SavedProjectLosesField3Of5WithItsData)
{
    std::map<int, qffixture::FieldDefinition> fields;
    // Modes 1, 2, 3, 0 and 1 for fields 1 to 5, so each mode that moves down can be told from the
    // one it replaces.
    for (int k = 1; k <= 5; ++k) fields[k] = {ftText, "F" + QString::number(k), {}, qint16(k % 4), true};
    qffixture::ProjectDefinition project{2, "CLAIMS", true, fields, true};
    ASSERT_TRUE(qffixture::CreateProject(project));
    // Values in fields 4 and 5 only, the two that have to move down by one.
    qffixture::AddDocuments(project, {{1, 1, {{4, jet::Value::text("FOUR")}, {5, jet::Value::text("FIVE")}}}});
    // In order: No to the first question; Yes to the second and Abort at the error that follows
    // it; Yes to the third. That makes four prompts in three attempts.
    prompts.answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbAbort).answer(ui::vbYes);
    Run("2", [&](frmProjInfo* d) {
        EXPECT_EQ(d->txtProjName->text(), "CLAIMS");
        EXPECT_TRUE(d->chkAppendOnly->isChecked());
        EXPECT_TRUE(d->chkFullText->isChecked());
        // Row 2 is field 3. The selection is set again before each attempt, so no attempt depends
        // on what the one before left selected.
        d->lstIndexes->setCurrentRow(2);
        d->btnRemoveIndex_Click(); // No: nothing changes
        EXPECT_EQ(d->lstIndexes->count(), 5);
        {
            // Another workstation's open refuses the removal: list and arrays stay as stored.
            jet::Database held = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", 2));
            d->lstIndexes->setCurrentRow(2);
            d->btnRemoveIndex_Click();
            EXPECT_EQ(d->lstIndexes->count(), 5);
            // The dialog keeps its fields in an array counted from 1, which must change only after
            // the stored removal has succeeded.
            EXPECT_EQ(d->fields[3].name, "F3");
        }
        d->lstIndexes->setCurrentRow(2);
        d->btnRemoveIndex_Click();
        EXPECT_EQ(Entries(d->lstIndexes), (QStringList{"F1", "F2", "F4", "F5"}));
        EXPECT_EQ(d->fields[3].name, "F4");
        // F4 brought its mode 0 along and F5 its mode 1; field 3 had mode 3 before.
        EXPECT_EQ(d->fields[3].wildcard, 0);
        EXPECT_EQ(d->fields[4].wildcard, 1);
        // The last slot is emptied, otherwise F5 would be listed twice.
        EXPECT_EQ(d->fields[5].type, 0);
        d->btnCancel->click();
    });
    const QString question =
        "Removing Index Field 3 will permanently remove all data for this field.  Are you sure you wish to continue?";
    const QStringList told = prompts.messageTexts();
    // ASSERT, because the entries are read by position below.
    ASSERT_EQ(told.size(), 4);
    EXPECT_EQ(told[0], question);
    EXPECT_TRUE(told[2].startsWith("Error 3045: "));
    EXPECT_EQ(told[3], question);
    // The second button, No, is the default, so pressing Enter does not remove the data.
    EXPECT_EQ(prompts.recorded().back().style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(Rows("SELECT IDNAME3, IDNAME4, IDTYPE5 FROM PROJECTSETUP"), QStringList{"F4|F5|0"});
    jet::Database indx = jet::Database::open(db::ProjectFilePath(gCentralDbPath, "INDX", 2), jet::OpenMode::ReadOnly);
    // The document's values now stand one column lower, in IFIELD3 and IFIELD4.
    jet::Recordset rs = indx.openSnapshot("SELECT IFIELD3, IFIELD4 FROM INDEX1");
    EXPECT_EQ(rs.field(0).toString() + "|" + rs.field(1).toString(), "FOUR|FIVE");
}

TEST_F(ProjectDialog, SavedProjectsLastFieldAndMissingRow)
{
    qffixture::AddProjectRow(1, "ONE", {{1, ftText}});
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    Run("1", [&](frmProjInfo* d) {
        d->lstIndexes->setCurrentRow(0);
        // The last field of a project cannot be removed; the refusal comes in place of the usual
        // question.
        d->btnRemoveIndex_Click();
        EXPECT_EQ(d->lstIndexes->count(), 1);
        // Qt keeps the current row and the selection apart, so both are cleared to leave nothing
        // chosen for Edit.
        d->lstIndexes->setCurrentRow(-1);
        d->lstIndexes->clearSelection();
        d->btnEditIndex_Click();
        d->btnCancel->click();
    });
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"At least one index field must be defined.", "Please select an index field to edit."}));
    prompts.reset();
    prompts.answer(ui::vbOK);
    // No row has this number: the dialog reports it, stays empty and still has to be closed with
    // Cancel.
    Run("9", [&](frmProjInfo* d) {
        EXPECT_TRUE(d->txtProjName->text().isEmpty());
        EXPECT_EQ(d->lstIndexes->count(), 0);
        d->btnCancel->click();
    });
    EXPECT_EQ(prompts.messageTexts(), QStringList{"Error Locating Project ID 9."});
}

TEST_F(ProjectDialog, SaveRenamesOnlyAChangedName)
{
    qffixture::AddProjectRow(1, "CLAIMS", {{1, ftText}});
    // The row goes while the dialog is open, so that each write that runs says so.
    const struct {
        // "claims*" is cleaned to the stored name, so the rename is skipped and only the write of
        // the append-only status fails. "NEW" does run the rename, whose failure ends the Save
        // before the other write, so there is again just one message.
        const char* typed;
        QStringList told;
    } cases[] = {
        {"claims*", {"Unable to update the Append-Only Status in the database."}},
        {"NEW", {"Unable to update the project name in the database."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.reset();
        for (int i = 0; i < c.told.size(); ++i) prompts.answer(ui::vbOK);
        Run("1", [&](frmProjInfo* d) {
            // The dialog has loaded project 1 by now. Giving the row another number makes its
            // updates find nothing, and the last line of the action restores the number for the
            // next case.
            Exec("UPDATE PROJECTSETUP SET PROJID = 5");
            d->txtProjName->setText(c.typed);
            d->btnSave_Click();
            // The dialog is closed only if Save left it open; without this, exec() would not
            // return.
            if (d->isVisible()) d->btnCancel->click();
            Exec("UPDATE PROJECTSETUP SET PROJID = 1");
        });
        EXPECT_EQ(prompts.messageTexts(), c.told);
    }
}

} // namespace

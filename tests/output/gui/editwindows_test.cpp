// The editing windows offscreen against the editing fixture: the index editor's Save, Esc and
// close box, its rows scrolled by Tab, the attachment editor's file messages and Browse, and the
// security level picker's preset checks and outcome.
#include "../edit_fixture.h"
#include "core/gui/formsupport.h"
#include "output/gui/frmAlterIndex.h"
#include "output/gui/frmAttach.h"
#include "output/gui/frmDocSecSelect.h"
#include "output/gui/indexentrypanel.h"
#include "support/window_checks.h"
#include "viewer/display.h"
#include "viewer/documentrecord.h"
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qf::jet::Value;

// These tests drive the real dialogs over the fixture's database and compare three places after an
// action: the boxes on screen, the global CurrentDocument and the rows stored in the files.
// LoadDocument fills CurrentDocument, from which the index editor takes its values when it is
// built, so it has to run first. The editors report a new information line through setInfo, which
// the tests catch in info. Message boxes and file dialogs take their answers from the prompts
// queue, so an answer is queued before the click that needs it.
class EditWindowsTest : public qftest::EditProjectTest {
protected:
    QString info;
    std::function<void(const QString&)> setInfo = [this](const QString& text) { info = text; };

    void LoadDocument(qint32 id)
    {
        qf::CurrentDocument.gDocID = id;
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with the document not loaded.
        ASSERT_TRUE(qf::LoadDocumentRecord());
    }
    static std::vector<Value> Expected(qint32 id)
    {
        std::vector<Value> values;
        // The field numbers are dropped, so position i stands for IFIELD i+1, the same order in
        // which StoredValues is compared.
        for (const auto& [n, value] : qffixture::EditValues(id)) values.push_back(value);
        return values;
    }
};

TEST_F(EditWindowsTest, TheIndexEditorSavesOnEnterOnly)
{
    const struct {
        const char* how;
        // The keys go to the first text box, not to a button, so Enter has to reach Save from
        // within a field.
        std::function<void(qf::frmAlterIndex&)> close;
        bool saves;
    } ways[] = {
        {"Enter", [](qf::frmAlterIndex& d) { QTest::keyClick(d.panel->txtIDVal[0], Qt::Key_Return); }, true},
        {"Esc", [](qf::frmAlterIndex& d) { QTest::keyClick(d.panel->txtIDVal[0], Qt::Key_Escape); }, false},
        {"close box", [](qf::frmAlterIndex& d) { d.close(); }, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Loaded again for each way, because a save also changes the values in CurrentDocument.
        LoadDocument(3);
        const qf::DocumentRecord before = qf::CurrentDocument;
        qf::frmAlterIndex dialog(nullptr, setInfo);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alter Index Values"));
        dialog.show();
        ASSERT_EQ(dialog.panel->txtIDVal.size(), 13u);
        // gDocValue counts fields from 1 and txtIDVal from 0, so field k is shown in box k-1.
        for (int k = 1; k <= 13; ++k) EXPECT_EQ(dialog.panel->txtIDVal[size_t(k - 1)]->text(), before.gDocValue[k]) << k;
        // Lower case with a trailing blank, so a save must also normalise the text: SMITH is what
        // gets stored.
        dialog.panel->txtIDVal[0]->setText(QStringLiteral("smith "));
        // Cleared after the dialog is open, so that text found later can come from the closing
        // alone.
        info.clear();
        way.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        std::vector<Value> expected = Expected(3);
        if (way.saves) expected[0] = Value::text(QStringLiteral("SMITH"));
        const std::vector<Value> stored = StoredValues(3, 7);
        ASSERT_EQ(stored.size(), expected.size());
        for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], expected[i]) << "IFIELD" << i + 1;
        EXPECT_EQ(qf::CurrentDocument.gDocValue[1], way.saves ? QStringLiteral("SMITH") : QStringLiteral("DOC 3"));
        EXPECT_EQ(info, way.saves ? qf::InformationLine() : QString());
        if (way.saves) {
            EXPECT_TRUE(info.startsWith(QStringLiteral("SMITH  On  Yes  False  Mar 1999  02/01/1999"))) << qPrintable(info);
        }
        // The values shown in their formats were left alone, so their boxes still show them.
        for (int k = 2; k <= 13; ++k) EXPECT_EQ(qf::CurrentDocument.gDocValue[k], before.gDocValue[k]) << k;
        // Puts the first field back to its original value, since the next way expects to start
        // from DOC 3.
        qf::jet::Database db = qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, "INDX", 7));
        db.execute(QStringLiteral("UPDATE INDEX7 SET IFIELD1 = 'DOC 3' WHERE INDEXID = 3"));
    }
}

TEST_F(EditWindowsTest, ASaveOnARowRemovedMeanwhileKeepsTheEditorOpenAndTheShownValues)
{
    LoadDocument(3);
    qf::frmAlterIndex dialog(nullptr, setInfo);
    dialog.show();
    {
        // The inner block ends the life of this database object before the editor's save opens the
        // file for itself.
        qf::jet::Database db = qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, "INDX", 7));
        db.execute(QStringLiteral("DELETE FROM INDEX7 WHERE INDEXID = 3"));
    }
    dialog.panel->txtIDVal[0]->setText(QStringLiteral("typed"));
    prompts.answer(qf::ui::vbOK);
    dialog.btnSave->click();
    EXPECT_EQ(prompts.messageTexts(), QStringList{QStringLiteral("Unable to locate Document ID 3 in the index database.")});
    EXPECT_TRUE(dialog.isVisible());
    // The refused save leaves the box as typed, not even turned into upper case, so the user loses
    // nothing.
    EXPECT_EQ(dialog.panel->txtIDVal[0]->text(), QStringLiteral("typed"));
    EXPECT_EQ(qf::CurrentDocument.gDocValue[1], QStringLiteral("DOC 3"));
    EXPECT_EQ(info, QString());
}

TEST_F(EditWindowsTest, TabbingOnFromField11MovesTheRowsBy195ThenBy330)
{
    // Defines 25 text fields in place of the fixture's 13, enough rows to run past the viewport.
    for (int k = 1; k <= 25; ++k) {
        qf::CurrentProject.gIDType[k] = qf::ftText;
        qf::CurrentProject.gIDName[k] = QStringLiteral("F%1").arg(k);
    }
    qf::CurrentDocument = {};
    qf::CurrentDocument.gDocID = 3;
    qf::frmAlterIndex dialog(nullptr, setInfo);
    dialog.show();
    // QApplication::focusWidget reports a widget of the active window, so the dialog has to be
    // active before focus is checked.
    QApplication::setActiveWindow(&dialog);
    // The scroll bar counts rows, not twips: values 0 to 24 stand for the 25 fields.
    ASSERT_EQ(dialog.panel->vScroll->maximum(), 24);
    EXPECT_EQ(qftest::TabChain(dialog.panel->txtIDVal[0]).mid(0, 25).join(u' '), []() {
        QStringList names;
        for (int i = 0; i < 25; ++i) names << QStringLiteral("txtIDVal(%1)").arg(i);
        return names.join(u' ');
    }());
    // Field 11 ends at 330 * 10 + 15 + 345 = 3660, which is within the limit of 3795, so the rows
    // stay at 0.
    dialog.panel->txtIDVal[10]->setFocus();
    EXPECT_EQ(dialog.panel->RowsTop(), 0);
    QTest::keyClick(dialog.panel->txtIDVal[10], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.panel->txtIDVal[11]);
    // Field 12 ends at 330 * 11 + 15 + 345 = 3990, and 3795 - 3990 = -195. One row further, at
    // 4320, gives -525.
    EXPECT_EQ(dialog.panel->RowsTop(), -195);
    QTest::keyClick(dialog.panel->txtIDVal[11], Qt::Key_Tab);
    EXPECT_EQ(dialog.panel->RowsTop(), -525);
    // Moving the scroll bar takes the focus along to the row of its value, and the top becomes
    // 3795 - 8280 = -4485.
    dialog.panel->vScroll->setValue(24);
    EXPECT_EQ(dialog.panel->RowsTop(), -4485);
    EXPECT_EQ(QApplication::focusWidget(), dialog.panel->txtIDVal[24]);
    dialog.hide();
}

TEST_F(EditWindowsTest, TheAttachmentEditorKeepsItsValuesThroughTheFileMessagesAndAttaches)
{
    // The mixed case would expose a path put into upper case like the text values. An empty file
    // is enough to be attached.
    const QString file = home.file(QStringLiteral("Mixed Case Letter.PDF"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qf::frmAttach dialog(nullptr, setInfo);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Attach External Document"));
    for (QLineEdit* box : dialog.panel->txtIDVal) EXPECT_TRUE(box->text().isEmpty());
    dialog.panel->txtIDVal[0]->setText(QStringLiteral("letter"));
    dialog.panel->txtIDVal[4]->setText(QStringLiteral("abc")); // MONTH, "mmm yyyy"
    dialog.panel->txtIDVal[1]->setText(QStringLiteral("on"));  // ONOFF
    // Blanks and asterisks count as no file chosen and bring the first message; the missing file
    // further down brings the second.
    dialog.txtFile->setText(QStringLiteral(" ** "));
    // Two answers are queued for the two refused saves below, one message each.
    prompts.answer(qf::ui::vbOK).answer(qf::ui::vbOK);
    dialog.btnSave->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.txtFile->setText(home.file(QStringLiteral("missing.pdf")));
    dialog.btnSave->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{QStringLiteral("Please select a file for this document."),
                           QStringLiteral("Invalid file location for this document.")}));
    for (const auto& p : prompts.recorded()) EXPECT_EQ(p.style, qf::ui::vbInformation);
    // The refused saves have already normalised the boxes: "abc" is no date and becomes Jan 1001,
    // "on" becomes True even though the field's format is On/Off, and the box left empty becomes
    // False.
    EXPECT_EQ(dialog.panel->txtIDVal[0]->text(), QStringLiteral("LETTER"));
    EXPECT_EQ(dialog.panel->txtIDVal[4]->text(), QStringLiteral("Jan 1001"));
    EXPECT_EQ(dialog.panel->txtIDVal[1]->text(), QStringLiteral("True"));
    EXPECT_EQ(dialog.panel->txtIDVal[2]->text(), QStringLiteral("False"));

    // Browse keeps the picked path's letter case.
    prompts.reset();
    // The blank in front of the picked path has to be trimmed, since the box must equal the plain
    // path.
    prompts.answerOpenFile(QStringLiteral(" ") + file);
    dialog.btnBrowse->click();
    ASSERT_EQ(prompts.recorded().size(), 1u);
    EXPECT_EQ(prompts.recorded()[0].text, QStringLiteral("Attach External Document"));
    EXPECT_EQ(dialog.txtFile->text(), file);
    // No value stands for a cancelled file dialog, which leaves the earlier choice in the box.
    prompts.answerOpenFile(std::nullopt);
    dialog.btnBrowse->click();
    EXPECT_EQ(dialog.txtFile->text(), file);

    dialog.btnSave->click();
    EXPECT_FALSE(dialog.isVisible());
    // The dialog hands back the new document's ID in the Close button's tag, and the row queries
    // below rely on the same 41.
    EXPECT_EQ(qf::Tag(dialog.btnClose), QStringLiteral("41"));
    EXPECT_EQ(Rows("PAGE", QStringLiteral("SELECT IMAGELIST FROM PAGE10 WHERE INDEXID = 41")), QStringList{file});
    // Position 4 is the fifth field. Its format shows no day, and the first of the month is
    // stored.
    EXPECT_EQ(StoredValues(41, 10)[4], Value::date(qf::jet::serialFromParts(1001, 1, 1)));
}

TEST_F(EditWindowsTest, TheLevelPickerShowsThePresetChecksAndCloseChoosesNothing)
{
    const std::vector<qf::DocSecLevel> levels = qf::LoadProjectDocSecLevels(7);
    const struct {
        const char* how;
        std::function<void(qf::frmDocSecSelect*)> act;
        // No value means the picker was left without a choice, which differs from a list of levels
        // that happens to be empty.
        std::optional<std::vector<qint32>> chosen;
    } ways[] = {
        {"Close", [](qf::frmDocSecSelect* d) { d->btnClose->click(); }, std::nullopt},
        {"close box", [](qf::frmDocSecSelect* d) { d->close(); }, std::nullopt},
        {"Save with ALPHA checked too",
         [](qf::frmDocSecSelect* d) {
             d->lstDocSec->item(0)->setCheckState(Qt::Checked);
             // Enter pressed in the list acts as Save.
             QTest::keyClick(d->lstDocSec, Qt::Key_Return);
         },
         std::vector<qint32>{5, 7, 3}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QStringList seen;
        // Set up before the picker is called, because that call does not return until the dialog
        // is closed. The labels are collected inside and compared afterwards.
        qftest::WhenModal<qf::frmDocSecSelect>([&](qf::frmDocSecSelect* d) {
            seen << d->windowTitle() << d->fraDocSec->title();
            for (int i = 0; i < d->lstDocSec->count(); ++i)
                seen << d->lstDocSec->item(i)->text() + (d->lstDocSec->item(i)->checkState() == Qt::Checked ? "+" : "-");
            way.act(d);
        });
        // The flags run parallel to the levels: false, true, true leaves ALPHA clear and checks
        // MANAGERS and SECRET.
        const auto chosen =
            qf::ChooseDocSecLevelsIn(nullptr, levels, {false, true, true}, QStringLiteral("Document Security Levels"));
        EXPECT_EQ(
            seen,
            (QStringList{"Selected Document Security Levels", "Document Security Levels", "ALPHA-", "MANAGERS+", "SECRET+"}));
        // The IDs are expected as 5, 7, 3, so the result is not sorted by number.
        EXPECT_EQ(chosen, way.chosen);
    }
}

} // namespace

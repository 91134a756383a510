// The index field dialog offscreen: its type and format lists, a stored field shown, OK's checks
// with their messages, the writes for a saved project, and Cancel.
#include "core/gui/formsupport.h"
#include "core/project.h"
#include "fixtures/central_db_fixture.h"
#include "fixtures/projectdb.h"
#include "projects/gui/frmIndex.h"
#include "projectwindows.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace qf;

class IndexDialog : public qftest::CentralDbTest {
protected:
    // Runs the dialog modally and `act` on it once it is up.
    void Run(frmIndex& dialog, std::function<void(frmIndex*)> act)
    {
        // exec() does not return until the dialog is closed, so the action has to be registered
        // first.
        qftest::WhenActive<frmIndex>(std::move(act));
        dialog.exec();
    }
    // Texts in list order; the tests select types by their position in this list.
    static QStringList Items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
};

TEST_F(IndexDialog, TypeListAndTheFormatsOfEachType)
{
    // Project number 0 means a project that is not saved yet. The dialog is not run in this test,
    // so what it finds here is set up by the constructor.
    frmIndex dialog(0, {});
    // Later tests rely on these positions: 2 is Date, 3 is Memo and 5 is Text.
    EXPECT_EQ(Items(dialog.cmbType),
              (QStringList{"Boolean", "Currency", "Date", "Memo (long text)", "Number", "Text", "Doc. Creation Date",
                           "Double Number"}));
    EXPECT_EQ(dialog.cmbType->currentText(), "Text");
    EXPECT_FALSE(dialog.cmbFormat->isEnabled());
    // The object name carries the position in the control array, so the two have to agree.
    EXPECT_EQ(dialog.Label1[2]->objectName(), "Label1(2)");
    EXPECT_EQ(dialog.optWildCard[3]->objectName(), "optWildCard(3)");
    EXPECT_TRUE(dialog.optWildCard[0]->isChecked());
    // Position 5, Text, is missing because it is the starting choice and its disabled format box
    // is checked above. Each case changes the position, which makes the combo box report a change
    // every time.
    const struct {
        int position;
        int count;
        const char* first;
        const char* last;
    } cases[] = {{0, 3, "True/False", "Yes/No"},
                 {1, 1, "Currency", "Currency"},
                 {2, 23, "mmm d, yyyy", "yy-mm-dd"},
                 {3, 0, "", ""},
                 {4, 0, "", ""},
                 {6, 23, "mmm d, yyyy", "yy-mm-dd"},
                 {7, 6, "General Number", "Scientific"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        dialog.cmbType->setCurrentIndex(c.position);
        const QStringList formats = Items(dialog.cmbFormat);
        ASSERT_EQ(formats.size(), c.count);
        EXPECT_EQ(dialog.cmbFormat->isEnabled(), c.count > 0);
        EXPECT_EQ(dialog.Label1[2]->isEnabled(), c.count > 0);
        // Memo and Number have no formats, and last() must not be called on an empty list.
        if (c.count == 0) continue;
        EXPECT_EQ(dialog.cmbFormat->currentText(), c.first);
        EXPECT_EQ(formats.last(), c.last);
    }
}

TEST_F(IndexDialog, StoredFieldIsShownAndItsFallbacks)
{
    // A format that the type does not offer falls back to the first of its list, an unknown type
    // to Text, and a mode outside 0 to 3 to option 0.
    const struct {
        qint16 type;
        const char* format;
        qint16 wildcards;
        const char* shownType;
        const char* shownFormat;
        int option;
    } cases[] = {
        {ftBoolean, "Yes/No", 2, "Boolean", "Yes/No", 2},
        {ftDate, "no such format", 3, "Date", "mmm d, yyyy", 3},
        {99, "", 7, "Text", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownType);
        frmIndex dialog(0, {"OTHER", "LOSS"});
        // The variables are set after construction and before exec(), so the dialog takes them
        // over when it is shown, not in its constructor. IDNum counts from 1: field 2 is "LOSS" in
        // the list of names, which keeps its own name from being a conflict.
        dialog.IDNum = 2;
        dialog.IDName = "LOSS";
        dialog.IDType = c.type;
        dialog.IDFormat = c.format;
        dialog.IDWildcards = c.wildcards;
        Run(dialog, [&](frmIndex* d) {
            EXPECT_EQ(d->txtName->text(), "LOSS");
            EXPECT_EQ(d->cmbType->currentText(), c.shownType);
            EXPECT_EQ(d->cmbFormat->currentText(), c.shownFormat);
            EXPECT_TRUE(d->optWildCard[size_t(c.option)]->isChecked());
            EXPECT_TRUE(d->cmbType->isEnabled()); // a project not saved yet: type and format stay free
            // OK closes the dialog, which lets exec() return.
            d->btnOK_Click();
        });
        // The tag of the Cancel button tells the caller how the dialog ended: empty after OK, "1"
        // after Cancel.
        EXPECT_TRUE(Tag(dialog.btnCancel).isEmpty());
        // The fallback is handed back too: "no such format" returns as "mmm d, yyyy".
        EXPECT_EQ(dialog.IDFormat, c.shownFormat);
    }
}

TEST_F(IndexDialog, OkRefusesEmptyAndTakenNamesAndReturnsTheCleanedValues)
{
    frmIndex dialog(0, {"POLICY", "LOSS", "NOTES"});
    dialog.IDNum = 2; // an existing field of a project not saved yet
    dialog.IDName = "LOSS";
    dialog.IDType = ftText;
    // Two answers for the two refusals; the third OK has to pass without a prompt.
    prompts.answer(ui::vbOK).answer(ui::vbOK);
    Run(dialog, [&](frmIndex* d) {
        // Nothing is left once the wildcard characters and spaces are removed, so the name counts
        // as empty.
        d->txtName->setText(" *?! ");
        d->btnOK_Click();
        // The name is put in capitals before the comparison, so it meets "NOTES", the third in the
        // list.
        d->txtName->setText("notes");
        d->btnOK_Click();
        // Its own name is no conflict.
        d->txtName->setText("loss*");
        // Position 3 is the memo type, which has neither index nor format; that is why IDIndexed
        // comes back false and IDFormat empty below.
        d->cmbType->setCurrentIndex(3);
        d->optWildCard[1]->setChecked(true);
        d->btnOK_Click();
    });
    EXPECT_EQ(prompts.messageTexts(),
              (QStringList{"Please enter an index field name.", "NOTES is already in use by index field #3."}));
    EXPECT_EQ(prompts.recorded().back().style, ui::vbInformation);
    EXPECT_EQ(dialog.IDName, "LOSS");
    EXPECT_EQ(dialog.IDType, ftMemo);
    EXPECT_FALSE(dialog.IDIndexed);
    EXPECT_EQ(dialog.IDFormat, "");
    EXPECT_EQ(dialog.IDWildcards, 1);
}

TEST_F(IndexDialog, SavedProjectsFieldIsLockedAndWritesNameAndMode)
{
    qffixture::AddProjectRow({3, "P", false, {{1, {ftText, "POLICY", {}, 0, true}}, {2, {ftDate, "LOSS", "mm/dd/yy", 0, true}}}});
    // With a project number other than 0, OK writes to the stored definitions, and type and format
    // are locked because the column already exists.
    frmIndex dialog(3, {"POLICY", "LOSS"});
    dialog.IDNum = 2;
    dialog.IDName = "LOSS";
    dialog.IDType = ftDate;
    dialog.IDFormat = "mm/dd/yy";
    prompts.answer(ui::vbOK);
    Run(dialog, [&](frmIndex* d) {
        EXPECT_FALSE(d->cmbType->isEnabled());
        EXPECT_FALSE(d->cmbFormat->isEnabled());
        EXPECT_FALSE(d->Label1[1]->isEnabled());
        d->txtName->setText("POLICY"); // refused by the stored definitions
        d->btnOK_Click();
        // A refused write leaves the dialog open, so the second name can be tried in the same run.
        EXPECT_TRUE(d->isVisible());
        d->txtName->setText("LOSS DATE");
        d->optWildCard[3]->setChecked(true);
        d->btnOK_Click();
    });
    // The space in "# 1." shows that the message comes from the rename of the stored definition;
    // the dialog's own check writes "#3." without one.
    EXPECT_EQ(prompts.messageTexts(), QStringList{"POLICY is already in use by index field # 1."});
    // The format is read as well, to show that a change of name and mode leaves it alone.
    EXPECT_EQ(Rows("SELECT IDNAME2, IDFORMAT2 FROM PROJECTSETUP"), QStringList{"LOSS DATE|mm/dd/yy"});
    EXPECT_EQ(Rows("SELECT IDOPTIONS2 FROM PROJECTSETUP"), QStringList{QString("WILDCARDS:3") + QChar(0)});
}

TEST_F(IndexDialog, CancelAndTheCloseBoxLeaveTheVariables)
{
    // The close box has to end the dialog with the same result as the Cancel button.
    for (bool closeBox : {false, true}) {
        frmIndex dialog(0, {});
        dialog.IDName = "KEEP";
        dialog.IDWildcards = 2;
        Run(dialog, [&](frmIndex* d) {
            d->txtName->setText("CHANGED");
            if (closeBox)
                d->close();
            else
                d->btnCancel->click();
        });
        EXPECT_EQ(Tag(dialog.btnCancel), "1");
        // The typed name stays in the text box; only OK copies the controls into the variables.
        EXPECT_EQ(dialog.IDName, "KEEP");
        EXPECT_EQ(dialog.IDWildcards, 2);
        EXPECT_FALSE(dialog.isVisible());
    }
}

} // namespace

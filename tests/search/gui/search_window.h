// Test fixture of the search's windows: the main window with the search installed, a project made
// by the program's own creators with its documents, opened from the outline as a user opens it.
#pragma once
#include "app/main/gui/main_window_fixture.h"
#include "core/values/dateserial.h"
#include "fixtures/projectdb.h"
#include "platform/grid/gui/grid.h"
#include "search/gui/criteriapanel.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest/QTest>

namespace searchtest {

namespace jet = qf::jet;
using qffixture::FieldDefinition;
using qffixture::ProjectDefinition;
using C = qf::MainCommand;

class SearchWindowTest : public qftest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LogIn(QStringLiteral("ADMIN"), 1, true);
        qf::CurrentRights = {};
    }

    // The project made with its documents, the window built (once) and shown, the project
    // opened from the outline.
    void Open(const qffixture::ProjectDefinition& project, const std::vector<qffixture::DocumentRow>& documents = {})
    {
        ASSERT_TRUE(qffixture::CreateProject(project));
        qffixture::AddDocuments(project, documents);
        OpenAgain(project.id);
    }

    // A project made before opened (again) from the outline.
    void OpenAgain(qint32 projId)
    {
        if (!form) {
            Build();
            form->resize(PxX(9000), PxY(7000));
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
        form->ShowPnlProj();
        ASSERT_TRUE(form->OpenOutlineProject(projId));
        ASSERT_EQ(form->CurrentPanel(), qf::panelSearch);
    }

    qf::CriteriaPanel& Criteria() const { return form->Criteria(); }
    QLineEdit* From(int row) const { return Criteria().txtIDFrom.at(static_cast<size_t>(row)); }
    QLineEdit* To(int row) const { return Criteria().txtIDTo.at(static_cast<size_t>(row)); }
    qf::grid::Grid* Grid() const { return Ctl<qf::grid::Grid>("grdSearch"); }

    // Types into a box as a user does: the box's text replaced.
    void Type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void PressSearch() { Ctl<QPushButton>("btnSearch")->click(); }

    // Display pressed on the grid row of document `id`.
    void Display(qint32 id)
    {
        for (int row = 1; row < Grid()->Rows(); ++row)
            if (Grid()->TextMatrix(row, 0) == QString::number(id)) {
                Grid()->SetRow(row);
                Ctl<QPushButton>("btnDisplay")->click();
                return;
            }
        ADD_FAILURE() << "no grid row holds document " << id;
    }

    // The cells of grid column `col`, rows 1 onward.
    QStringList Column(int col) const
    {
        QStringList cells;
        for (int r = 1; r < Grid()->Rows(); ++r) cells << Grid()->TextMatrix(r, col);
        return cells;
    }
    QStringList Headers() const
    {
        QStringList titles;
        for (int c = 0; c < Grid()->Cols(); ++c) titles << Grid()->TextMatrix(0, c);
        return titles;
    }
    QString Caption() const { return Ctl<QLabel>("lblHitCount")->text(); }

    // Where the mouse presses the header of grid column `col`, and a data row's cell.
    QPoint HeaderPoint(int col) const
    {
        QHeaderView* header = Grid()->horizontalHeader();
        return {header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2};
    }
    QPoint CellPoint(int row, int col) const
    {
        const QRect cell = Grid()->visualRect(Grid()->model()->index(row - 1, col));
        return cell.center();
    }
    QWidget* HeaderArea() const { return Grid()->horizontalHeader()->viewport(); }
    QWidget* CellArea() const { return Grid()->viewport(); }
    void ClickHeader(int col, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(HeaderArea(), HeaderPoint(col));
        QTest::mousePress(HeaderArea(), button, {}, HeaderPoint(col));
        QTest::mouseRelease(HeaderArea(), button, {}, HeaderPoint(col));
    }

    // Every data row selected, as a user selects the list to print or save.
    void SelectAllRows() { Grid()->selectAll(); }
};

// A document row with its values by field number.
inline qffixture::DocumentRow Doc(qint32 id, std::map<int, jet::Value> values, int table = 1)
{
    qffixture::DocumentRow row;
    row.indexId = id;
    row.table = table;
    row.values = std::move(values);
    return row;
}

inline jet::Value Text(const char* text) { return jet::Value::text(QString::fromUtf8(text)); }
inline jet::Value Number(qint64 n) { return jet::Value::integer(n); }
inline jet::Value Day(int year, int month, int day) { return jet::Value::date(qf::DateSerial(QDate(year, month, day))); }

} // namespace searchtest

// Save List, Print List and Show Index Fields without their windows: the lines built from the
// result grid's rows, the saved file's bytes and the prompts that come before them.
#include "search/listoutput.h"
#include "core/errors.h"
#include "platform/files/cp1252.h"
#include "platform/files/fileio.h"
#include "platform/files/programfolder.h"
#include "platform/ui/prompts.h"
#include <algorithm>

namespace qf {
namespace {

// Turns the rows of a ResultList into text: lines for a file, lines and pages for the printer, and
// the field values of a single row. Saving and printing first want a current row and a selected
// one, then ask the user, and build their text only after that. Cells come in the grid's shown
// order, so wherever a field's name is needed the column map leads from the column to the field.
const QString kCrLf = QStringLiteral("\r\n");

bool AnySelected(const ResultList& list)
{
    return std::any_of(list.rows.begin(), list.rows.end(), [](const ResultListRow& r) { return r.selected; });
}

// Column 0 holds the id and the last column the data group; the field columns lie between.
qsizetype FieldColumns(const QStringList& cells) { return qMax<qsizetype>(cells.size() - 2, 0); }

// value() gives an empty string for a column the row lacks, so a short row is no error.
QString Cell(const QStringList& cells, qsizetype column) { return cells.value(column); }
QString DataGroupCell(const QStringList& cells) { return cells.isEmpty() ? QString() : cells.last(); }

// The field that column `column` shows, through the column map; 0 for none.
int FieldOfColumn(const std::vector<qint16>& gridIndx, qsizetype column)
{
    // The range is tested before the cast, as a negative column would turn into a huge index. A
    // map shorter than the row gives 0 for the columns beyond it.
    return column >= 0 && column < static_cast<qsizetype>(gridIndx.size()) ? gridIndx[static_cast<size_t>(column)] : 0;
}

QString FieldName(const ProjectRecord& project, int field)
{
    // Fields count from 1, so the 0 of an unmapped column gives an empty name.
    return field >= 1 && field <= kProjectFieldSlots ? project.gIDName[field] : QString();
}

} // namespace

bool ResultListReady(const ResultList& list) { return !list.rows.empty() && list.currentRow >= 1; }

QByteArray SaveListBytes(const ResultList& list)
{
    QByteArray bytes;
    for (const ResultListRow& row : list.rows) {
        if (!row.selected) continue;
        QStringList values;
        // The id in column 0 is left out. The cells 7, A, B, G have two field columns and give the
        // line "A|B|G".
        for (qsizetype c = 1; c <= FieldColumns(row.cells); ++c) values << Cell(row.cells, c);
        values << DataGroupCell(row.cells);
        bytes += ToCp1252(values.join(QLatin1Char('|')) + kCrLf);
    }
    return bytes;
}

ListOutcome SaveResultList(const ResultList& list)
{
    if (!ResultListReady(list)) return ListOutcome::NothingToDo;
    if (!AnySelected(list)) {
        ui::MsgBox(QStringLiteral("Please select at least one item to save."), ui::vbInformation);
        return ListOutcome::NoneSelected;
    }
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Save List");
    request.filter = QStringLiteral("Text File|*.TXT|All Files|*.*");
    request.filterIndex = 1;
    request.initialDir = ProgramFolder();
    request.mustExist = false; // an existing file is appended to, so it is asked about below instead
    const std::optional<QString> path = ui::prompts().saveFile(request);
    if (!path) return ListOutcome::Cancelled;

    // A new file is written without a question; only an existing one needs the Yes.
    if (FileExists(*path) &&
        ui::MsgBox(*path + QStringLiteral(" already exists.  Are you sure you want to append this information to this file?"),
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return ListOutcome::Declined;
    // The bytes are built inside the step too, so an error there is handled like one in writing.
    if (RunStep(QStringLiteral("SaveList"), [&] { AppendFileBytes(*path, SaveListBytes(list)); }) == StepResult::Aborted)
        return ListOutcome::Failed;
    ui::MsgBox(QStringLiteral("List saving is complete."), ui::vbInformation);
    return ListOutcome::Done;
}

QStringList PrintListLines(const ResultList& list, const ProjectRecord& project)
{
    // Starts with one empty line, which is also the whole result when no row is selected.
    QStringList lines{QString()};
    for (const ResultListRow& row : list.rows) {
        if (!row.selected) continue;
        lines << QStringLiteral("Document ID: ") + Cell(row.cells, 0);
        // A row of four cells gives five lines: the id, two fields, the data group and the empty
        // line that ends the block.
        for (qsizetype c = 1; c <= FieldColumns(row.cells); ++c)
            lines << FieldName(project, FieldOfColumn(list.gridIndx, c)) + QStringLiteral(": ") + Cell(row.cells, c);
        lines << QStringLiteral("Data Group: ") + DataGroupCell(row.cells);
        lines << QString();
    }
    return lines;
}

std::vector<QStringList> PrintListPages(const QStringList& lines, int linesPerPage)
{
    // At least 1, because a step of 0 would keep the loop below from ending.
    const qsizetype perPage = qMax(linesPerPage, 1);
    std::vector<QStringList> pages;
    // mid() stops at the end of the list, so the last page may be shorter: 130 lines at 60 a page
    // make 60, 60 and 10. No lines make no pages.
    for (qsizetype from = 0; from < lines.size(); from += perPage) pages.push_back(lines.mid(from, perPage));
    return pages;
}

std::optional<PrintListJob> PreparePrintList(const ResultList& list, const ProjectRecord& project)
{
    if (!ResultListReady(list)) return std::nullopt;
    if (!AnySelected(list)) {
        ui::MsgBox(QStringLiteral("Please select at least one document to print."), ui::vbInformation);
        return std::nullopt;
    }
    ui::PrintRequest request;
    request.allowPageRange = false;
    request.allowSelection = false;
    request.allowPrintToFile = false;
    const std::optional<ui::PrintAnswer> printer = ui::prompts().print(request);
    // A cancelled dialog returns the same nullopt as a list with nothing to print, so the caller
    // cannot tell them apart.
    if (!printer) return std::nullopt;
    return PrintListJob{PrintListLines(list, project), *printer};
}

QString IndexInfoText(const QStringList& cells, const std::vector<qint16>& gridIndx, const ProjectRecord& project)
{
    QString text = QStringLiteral("Document ID: ") + Cell(cells, 0) + kCrLf + kCrLf;
    // Goes by field number and not by column, so the text keeps its order when columns have been
    // moved. With the map 0, 3, 1 and the cells 7, x, y, G, field 1 gets y and field 3 gets x.
    for (int field = 1; field <= kProjectFieldSlots; ++field) {
        // A type of 0 or below marks a slot the project does not define.
        if (project.gIDType[field] <= 0) continue;
        // Stays empty when no column shows the field, whose paragraph is written all the same. If
        // two columns showed it, the left one would count.
        QString value;
        for (qsizetype c = 1; c <= FieldColumns(cells); ++c)
            if (FieldOfColumn(gridIndx, c) == field) {
                value = Cell(cells, c);
                break;
            }
        text += IndexParagraph(project.gIDName[field], value);
    }
    return text + IndexParagraph(QStringLiteral("Data Group"), DataGroupCell(cells));
}

QString IndexParagraph(const QString& name, const QString& value)
{
    // An empty value still takes its line, so the name is then followed by two blank lines.
    return name + QLatin1Char(':') + kCrLf + value + kCrLf + kCrLf;
}

} // namespace qf

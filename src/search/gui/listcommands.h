// The result list's commands of the results panel: Print List to the chosen printer, Save List
// into a text file, and Show Index Fields in the index-information window.
#pragma once

class QWidget;

namespace qf {

class ResultsPanel;

// Each does nothing while the grid has no current data row. `parent` is the main window, over
// which the dialogs and the index-information window open.
void PrintResultList(const ResultsPanel& results);
void SaveResultListFile(const ResultsPanel& results);
void ShowIndexFields(const ResultsPanel& results, QWidget* parent);

} // namespace qf

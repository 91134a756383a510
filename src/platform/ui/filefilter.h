// File-type filters as the program writes them ("Text Files|*.txt|Images|*.tif;*.jpg") turned
// into the name filters of the file dialogs ("Text Files (*.txt)", "Images (*.tif *.jpg)").
#pragma once
#include <QStringList>

namespace qf::ui {

// One name filter per description/pattern pair, in order (so a filter index still counts the
// same pairs); an empty pattern lists every file; a trailing description without a pattern
// part is dropped. A description that already shows its patterns in parentheses is kept as it is.
QStringList NameFiltersFromPattern(const QString& filter);

} // namespace qf::ui

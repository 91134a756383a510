// The drive lists of the dialogs: one entry per drive letter A to Z, with the folder the drive
// registry maps it to after the letter, the letter itself as the entry's data.
#pragma once
#include <QChar>

class QComboBox;

namespace qf {

// Fills `list` afresh: "D:" for an unmapped letter, "D:  /media/cd/" for a mapped one.
void FillDriveList(QComboBox* list);

// Makes the entry of `drive` current; false (and the list as it was) when it has none.
bool SelectDrive(QComboBox* list, QChar drive);

} // namespace qf

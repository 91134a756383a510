// The drive lists: the 26 letters with the registry's folders.
#include "core/gui/drivelist.h"
#include "platform/files/paths.h"
#include <QComboBox>

namespace qf {

void FillDriveList(QComboBox* list)
{
    list->clear();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QChar drive = QLatin1Char(letter);
        const QString folder = DriveMount(drive);
        // The letter is stored as a QChar, the same type SelectDrive looks up, so the shown text
        // can change without breaking the search.
        list->addItem(folder.isEmpty() ? drive + QStringLiteral(":") : drive + QStringLiteral(":  ") + folder, QVariant(drive));
    }
}

bool SelectDrive(QComboBox* list, QChar drive)
{
    // Entries hold capitals, so 'd' is raised to 'D' and finds index 3.
    const int index = drive.isNull() ? -1 : list->findData(QVariant(drive.toUpper()));
    if (index < 0) return false;
    list->setCurrentIndex(index);
    return true;
}

} // namespace qf

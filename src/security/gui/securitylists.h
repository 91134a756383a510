// The list boxes of the security windows: entries standing for rows (the name shown, the row's
// number as item data), sorted by name, and the one two-list mover that group members and the
// Grant and Deny lists of a security level share.
#pragma once
#include "security/listrows.h"
#include <QObject>
#include <QString>
#include <vector>

class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace qf {

// The "<<" and ">>" buttons one over the other between two lists.
QLayout* MoverColumn(QPushButton* add, QPushButton* remove);

// A sorted list box named `name`; `extended` allows click, Shift and Ctrl selection.
QListWidget* MakeEntryList(QWidget* parent, const char* name, bool extended);
// Empties the list and adds the entries (the list sorts them).
void FillEntryList(QListWidget* list, const std::vector<ListEntry>& entries);
void AddEntry(QListWidget* list, const ListEntry& entry);
// The item data of an entry: the row's number.
qint32 EntryId(const QListWidgetItem* item);
// The numbers of every entry, in list order.
std::vector<qint32> EntryIds(const QListWidget* list);

// Moves entries between `kept` (the members, the Grant list) and `other` (the non-members, the
// Deny list): "<<" (`add`) moves every selected entry of `other` into `kept`, ">>" (`remove`)
// the other way, each from the list's last entry to its first; a double click moves every
// selected entry of its list. A list without a current entry refuses with its message.
class TwoListMover : public QObject {
    Q_OBJECT
public:
    TwoListMover(QListWidget* kept, QListWidget* other, QPushButton* add, QPushButton* remove);
    void Add();    // "<<"
    void Remove(); // ">>"

private:
    void Move(QListWidget* from, QListWidget* to, const QString& refusal);
    QListWidget* kept_;
    QListWidget* other_;
};

} // namespace qf

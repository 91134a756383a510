// The security windows' entry lists and the mover between two of them.
#include "security/gui/securitylists.h"
#include "core/gui/formsupport.h"
#include "platform/ui/prompts.h"
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Builds and fills the security windows' entry lists and moves entries between two of them. Each
// item carries its entry's id under Qt::UserRole, written by AddEntry and read back by EntryId,
// and the other functions go through that pair. TwoListMover ties two buttons and the lists'
// double clicks to Add and Remove, which run the same Move in opposite directions. A move changes
// only the widgets; EntryIds gives the ids a list then holds.
QLayout* MoverColumn(QPushButton* add, QPushButton* remove)
{
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (QPushButton* button : {add, remove}) {
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        column->addWidget(button);
    }
    column->addStretch();
    return column;
}

QListWidget* MakeEntryList(QWidget* parent, const char* name, bool extended)
{
    auto* list = Named(new QListWidget(parent), QString::fromLatin1(name));
    list->setSortingEnabled(true);
    if (extended) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void AddEntry(QListWidget* list, const ListEntry& entry)
{
    // Passing the list to the constructor inserts the item and makes the list its owner.
    auto* item = new QListWidgetItem(entry.name, list);
    item->setData(Qt::UserRole, entry.id);
}

void FillEntryList(QListWidget* list, const std::vector<ListEntry>& entries)
{
    list->clear();
    for (const ListEntry& entry : entries) AddEntry(list, entry);
}

qint32 EntryId(const QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); }

std::vector<qint32> EntryIds(const QListWidget* list)
{
    std::vector<qint32> ids;
    for (int i = 0; i < list->count(); ++i) ids.push_back(EntryId(list->item(i)));
    return ids;
}

// The mover is a child of the kept list and is deleted with it, so its creator need not hold on to
// it.
TwoListMover::TwoListMover(QListWidget* kept, QListWidget* other, QPushButton* add, QPushButton* remove)
    : QObject(kept),
      kept_(kept),
      other_(other)
{
    connect(add, &QPushButton::clicked, this, &TwoListMover::Add);
    connect(remove, &QPushButton::clicked, this, &TwoListMover::Remove);
    connect(other, &QListWidget::itemDoubleClicked, this, [this] {
        if (other_->currentRow() >= 0) Add();
    });
    connect(kept, &QListWidget::itemDoubleClicked, this, [this] {
        if (kept_->currentRow() >= 0) Remove();
    });
}

void TwoListMover::Add() { Move(other_, kept_, QStringLiteral("Please select a user to add.")); }

void TwoListMover::Remove() { Move(kept_, other_, QStringLiteral("Please select a user to remove.")); }

void TwoListMover::Move(QListWidget* from, QListWidget* to, const QString& refusal)
{
    // An entry selected without becoming current (by a screen reader, say) counts as chosen.
    if (from->currentRow() < 0 && from->selectedItems().isEmpty()) {
        ui::MsgBox(refusal, ui::vbInformation);
        return;
    }
    // Runs backwards so that taking a row does not shift those still to be visited: with rows 1
    // and 3 selected, 3 goes first and 1 keeps its place.
    for (int i = from->count() - 1; i >= 0; --i) {
        if (!from->item(i)->isSelected()) continue;
        QListWidgetItem* item = from->takeItem(i);
        AddEntry(to, {item->text(), EntryId(item)});
        // The list gave up the item in takeItem; its text and id have been copied by now.
        delete item;
    }
}

} // namespace qf

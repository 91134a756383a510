// The numbered marks of the page shown and their way to and from the marks file.
#include "platform/annotation/marklist.h"
#include "platform/annotation/markfile.h"
#include "platform/error.h"
#include "platform/files/fileio.h"

namespace qf::annotation {

namespace {

[[noreturn]] void NoSuchMark(int number)
{
    throw QfError(380, QStringLiteral("Invalid property value: there is no mark %1").arg(number));
}

} // namespace

int MarkList::Add(const Mark& mark)
{
    entries_[next_] = Entry{mark, false};
    return next_++;
}

void MarkList::Remove(int number)
{
    if (entries_.erase(number) == 0) NoSuchMark(number);
}

void MarkList::Clear()
{
    entries_.clear();
    next_ = 0;
}

int MarkList::SelectedCount() const { return int(Selected().size()); }

int MarkList::First() const { return entries_.empty() ? -1 : entries_.begin()->first; }

int MarkList::Next(int number) const
{
    const auto it = entries_.upper_bound(number);
    return it == entries_.end() ? -1 : it->first;
}

const MarkList::Entry& MarkList::entry(int number) const
{
    const auto it = entries_.find(number);
    if (it == entries_.end()) NoSuchMark(number);
    return it->second;
}

const Mark& MarkList::At(int number) const { return entry(number).mark; }

Mark& MarkList::At(int number) { return const_cast<Entry&>(entry(number)).mark; }

bool MarkList::IsSelected(int number) const
{
    const auto it = entries_.find(number);
    return it != entries_.end() && it->second.selected;
}

void MarkList::Select(int number, bool selected) { const_cast<Entry&>(entry(number)).selected = selected; }

void MarkList::ClearSelection()
{
    for (auto& [number, e] : entries_) e.selected = false;
}

QList<int> MarkList::Selected() const
{
    QList<int> numbers;
    for (const auto& [number, e] : entries_)
        if (e.selected) numbers.append(number);
    return numbers;
}

int MarkList::TopmostAt(QPointF point, double slack) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (MarkContains(it->second.mark, point, slack)) return it->first;
    return -1;
}

void MarkList::Load(const QString& path, int page)
{
    Clear();
    if (path.isEmpty()) return;
    for (const Mark& m : ReadMarksFile(path))
        if (m.page == page) Add(m);
}

void MarkList::Save(const QString& path, int page, bool replace) const
{
    // The file is read again as it is now, so marks that another workstation saved meanwhile for
    // other pages stay; a file that cannot be read stops the save before anything is written.
    QList<Mark> marks;
    if (FileExists(path)) {
        for (const Mark& m : ReadMarksFile(path))
            if (m.page != page || !replace) marks.append(m);
    }
    for (const auto& [number, e] : entries_) {
        Mark m = e.mark;
        m.page = page;
        marks.append(m);
    }
    WriteMarksFile(path, marks);
}

} // namespace qf::annotation

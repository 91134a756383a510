// The marks of the page shown, numbered: numbers stay with their marks while others are deleted,
// each mark selected or not, loaded from and saved to the page's marks file.
#pragma once
#include "platform/annotation/marks.h"
#include <map>

namespace qf::annotation {

class MarkList {
public:
    // Adds the mark on top of the others; returns its number.
    int Add(const Mark& mark);
    void Remove(int number);
    // Empties the list; numbering starts again.
    void Clear();

    int Count() const { return int(entries_.size()); }
    int SelectedCount() const;
    // The marks in the order they are drawn (the first at the bottom); -1 ends the walk. NextMark
    // also continues from a number that has been removed meanwhile.
    int First() const;
    int Next(int number) const;
    bool Contains(int number) const { return entries_.count(number) > 0; }
    // Fail with "Invalid property value" (380) for a number that holds no mark.
    const Mark& At(int number) const;
    Mark& At(int number);

    bool IsSelected(int number) const;
    void Select(int number, bool selected);
    void ClearSelection();
    QList<int> Selected() const;

    // The topmost mark on the page point (slack in page pixels), -1 for none.
    int TopmostAt(QPointF point, double slack) const;

    // Shows the page's marks of the file; an empty path only empties the list. A file that cannot
    // be read throws (QfError) and leaves the list empty.
    void Load(const QString& path, int page);
    // Writes the file whole: the marks it holds of other pages stay, the list's marks become the
    // page's (with `replace` false the page's marks in the file stay beside them). A file that
    // cannot be read throws and is left as it is.
    void Save(const QString& path, int page, bool replace) const;

private:
    struct Entry {
        Mark mark;
        bool selected = false;
    };
    const Entry& entry(int number) const;
    std::map<int, Entry> entries_;
    int next_ = 0;
};

} // namespace qf::annotation

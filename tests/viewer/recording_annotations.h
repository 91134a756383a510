// A recording stand-in for the annotation layer: marks as plain records a test adds and selects,
// every operation written into the trace it shares with the viewer's stand-ins, and a small marks
// file of its own ("TESTMARKS 1", then one "page|tool|name" line a mark) that it reads and writes.
#pragma once
#include "platform/error.h"
#include "platform/files/fileio.h"
#include "viewer/annotationops.h"
#include <QString>
#include <QStringList>
#include <map>

namespace qftest {

// Takes the place of the annotation layer by keeping marks in a map and the tool, edit mode and
// toolbar state in public fields that a test can set and read. The layer's acting operations add a
// line starting with Art to the trace, while plain queries add none. Loading replaces the marks
// with those of one page of a file, and saving writes them back under a page number. Attributes
// are read in two steps: a fetch copies those of one mark aside, and FetchedMarkAttributes returns
// that copy.
class RecordingAnnotations : public qf::AnnotationOps {
public:
    explicit RecordingAnnotations(QStringList& trace)
        : trace_(trace)
    {}

    struct Mark {
        int tool = 4;
        QString name;
        bool selected = false;
        qf::MarkAttributes attributes{};
    };
    // Being sorted by number, the map lists marks in the order they were added; Names, FirstMark
    // and NextMark rely on this.
    std::map<int, Mark> marks; // by mark number
    int tool = 0, editMode = qf::annotation::ViewMarks;
    qf::MarkAttributes newMarks{};
    // A copy from the last fetch, which stays as it is when the mark is edited or deleted
    // afterwards.
    qf::MarkAttributes fetched{};
    bool toolbarShown = false;
    // What the layer's own attribute dialog does to the mark.
    std::function<void(qf::MarkAttributes&)> editDialog;

    // Leaves no trace line, so marks set up by a test do not mix with the operations it checks.
    // The tool is stored in the mark and also as the type in its attributes.
    int Add(const QString& name, int markTool = 4, bool selected = false)
    {
        const int number = next_++;
        Mark m{markTool, name, selected, {}};
        m.attributes.type = markTool;
        marks[number] = m;
        return number;
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& [number, m] : marks) names << m.name;
        return names;
    }

    // The stand-in's file of marks: every line after the first names one mark.
    static QByteArray FileOf(int page, const QStringList& names)
    {
        // The character | and the line break separate fields and marks, so a name must contain
        // neither.
        QByteArray bytes("TESTMARKS 1\n");
        for (const QString& name : names) bytes += QByteArray::number(page) + "|4|" + name.toUtf8() + '\n';
        return bytes;
    }
    // Gives the names of all pages in file order and skips the heading line whatever it says.
    static QStringList NamesIn(const QString& path)
    {
        QStringList names;
        for (const QByteArray& line : qf::ReadFileBytes(path).split('\n').mid(1))
            if (!line.isEmpty()) names << QString::fromUtf8(line.split('|').value(2));
        return names;
    }

    // The marks are cleared before the file is read, so a refused file leaves none behind. Marks
    // of other pages are passed over, and those loaded get new numbers and are not selected.
    void LoadMarks(const QString& path, int page) override
    {
        op(QStringLiteral("LoadMarks %1").arg(page));
        marks.clear();
        for (const auto& [linePage, markTool, name] : Read(path))
            if (linePage == page) Add(name, markTool);
    }
    // With replace the file ends up holding the current marks alone. Otherwise its old lines come
    // first with their own page numbers and the current marks follow, so two old lines and three
    // marks give five.
    void SaveMarks(const QString& path, int page, bool replace) override
    {
        op(QStringLiteral("SaveMarks %1 %2").arg(page).arg(replace ? "replace" : "keep"));
        QByteArray bytes("TESTMARKS 1\n");
        if (!replace && qf::FileExists(path))
            for (const auto& [linePage, t, name] : Read(path))
                bytes += QByteArray::number(linePage) + '|' + QByteArray::number(t) + '|' + name.toUtf8() + '\n';
        for (const auto& [number, m] : marks)
            bytes += QByteArray::number(page) + '|' + QByteArray::number(m.tool) + '|' + m.name.toUtf8() + '\n';
        qf::WriteFileBytes(path, bytes);
    }
    int MarkCount() const override { return int(marks.size()); }
    int SelectedMarkCount() const override
    {
        int n = 0;
        for (const auto& [number, m] : marks) n += m.selected ? 1 : 0;
        return n;
    }
    int FirstMark() const override { return marks.empty() ? -1 : marks.begin()->first; }
    // Looks for the next higher number, so it also works from a mark just deleted: with 0 and 2
    // left, NextMark(1) gives 2. The result is -1 after the last mark.
    int NextMark(int mark) const override
    {
        const auto it = marks.upper_bound(mark);
        return it == marks.end() ? -1 : it->first;
    }
    // The count is asked first because at would throw for a number that is not in the map.
    bool IsMarkSelected(int mark) const override { return marks.count(mark) && marks.at(mark).selected; }
    // An unknown number changes nothing but is traced all the same.
    void DeleteMark(int mark) override
    {
        op(QStringLiteral("DeleteMark %1").arg(mark));
        marks.erase(mark);
    }
    int CurrentTool() const override { return tool; }
    void SetCurrentTool(int t) override
    {
        op(QStringLiteral("CurrentTool %1").arg(t));
        tool = t;
    }
    // Button states are not kept, so a test can see them only in the trace.
    void SetToolButton(int t, bool pressed) override
    {
        op(QStringLiteral("ToolButton %1 %2").arg(t).arg(pressed ? "down" : "up"));
    }
    void ShowToolbar(bool show, int x) override
    {
        op(show ? QStringLiteral("ShowToolbar %1").arg(x) : QStringLiteral("HideToolbar"));
        toolbarShown = show;
    }
    void SetEditMode(int mode) override
    {
        op(QStringLiteral("EditMode %1").arg(mode));
        editMode = mode;
    }
    qf::MarkAttributes NewMarkAttributes() const override { return newMarks; }
    void SetNewMarkAttributes(const qf::MarkAttributes& a) override
    {
        op(QStringLiteral("NewMarks back %1 fore %2").arg(a.backColor).arg(a.foreColor));
        newMarks = a;
    }
    // The mark must exist, since at throws otherwise.
    void FetchMarkAttributes(int mark) override
    {
        op(QStringLiteral("Fetch %1").arg(mark));
        fetched = marks.at(mark).attributes;
    }
    // Changes the mark itself and not the fetched copy, so a new fetch is needed to see the
    // result. Without an editDialog the mark stays as it was.
    void EditMarkAttributes(int mark) override
    {
        op(QStringLiteral("Edit %1").arg(mark));
        if (editDialog) editDialog(marks.at(mark).attributes);
    }
    qf::MarkAttributes FetchedMarkAttributes() const override { return fetched; }

private:
    struct Line {
        int page;
        int tool;
        QString name;
    };
    // A file of another kind is refused as the layer refuses a damaged or later-version file.
    static std::vector<Line> Read(const QString& path)
    {
        // An empty file gives one empty line here, which is not the heading, so it is refused as
        // well.
        const QList<QByteArray> lines = qf::ReadFileBytes(path).split('\n');
        if (lines.value(0) != "TESTMARKS 1") throw qf::QfError(3000, QStringLiteral("The marks file cannot be read."));
        std::vector<Line> read;
        for (const QByteArray& line : lines.mid(1)) {
            const QList<QByteArray> f = line.split('|');
            // Lines without exactly three fields are skipped, which also covers the empty piece
            // after the last line break.
            if (f.size() == 3) read.push_back({f[0].toInt(), f[1].toInt(), QString::fromUtf8(f[2])});
        }
        return read;
    }
    void op(const QString& what) { trace_ << QStringLiteral("Art ") + what; }

    // Held by reference, so the list must outlive this object.
    QStringList& trace_;
    // Loading and deleting do not set it back, so a number is not given to a second mark.
    int next_ = 0;
};

} // namespace qftest

// Loading and saving the marks of the page shown, under the annotation number that is looked up
// for that page each time, so that a number left from another page is never written to.
#include "viewer/annotemarks.h"
#include "core/errors.h"
#include "core/session.h"
#include "platform/files/fileio.h"
#include "viewer/annotestore.h"

namespace qf {

void DeleteAllMarks(AnnotationOps& art)
{
    // Bounded by the count, so a mark the layer will not let go cannot hold the loop.
    for (int mark = art.FirstMark(), left = art.MarkCount(); mark >= 0 && left >= 0; mark = art.FirstMark(), --left)
        art.DeleteMark(mark);
}

void LoadImageAnnotes(AnnotationOps& art, PageMarks& marks, int imagePage)
{
    const QString procedure = QStringLiteral("LoadImageAnnotes");
    const qint32 number = LookUpAnnoteID();
    if (number == 0) {
        marks.loaded = true;
        return;
    }
    QString path;
    if (RunStep(procedure, [&] { path = AnnoteFilePath(number, kMarksExtension, true); }) == StepResult::Aborted) return;
    if (!FileExists(path)) {
        marks.loaded = true; // a row may be there for a text note alone
        return;
    }
    bool read = false;
    RunStep(procedure, [&] {
        art.LoadMarks(path, imagePage);
        read = true;
    });
    if (read) {
        marks.loaded = true;
        marks.unreadable.clear();
    } else {
        marks.unreadable = path;
    }
}

bool SaveImageAnnotes(AnnotationOps& art, PageMarks& marks, int imagePage)
{
    const QString procedure = QStringLiteral("SaveImageAnnotes");
    qint32 number = LookUpAnnoteID();
    const QString stored = number > 0 ? AnnoteFilePath(number, kMarksExtension, false) : QString();
    if (!stored.isEmpty() && stored == marks.unreadable) {
        LogError(procedure, 0,
                 QStringLiteral("The annotations of ") + stored + QStringLiteral(" could not be read; they were not replaced."));
        return false;
    }
    // Stored marks that the layer never showed stay in the file.
    const bool keepStored = !marks.loaded && !stored.isEmpty() && FileExists(stored);

    int count = 0;
    if (RunStep(procedure, [&] { count = art.MarkCount(); }) == StepResult::Aborted) return true;
    if (count >= 1) {
        if (number == 0) {
            number = NewAnnoteID();
            CurrentDocument.gAnnoteID = number;
            if (number == 0) return true;
        }
        QString path;
        if (RunStep(procedure, [&] { path = AnnoteFilePath(number, kMarksExtension, true); }) == StepResult::Aborted) return true;
        bool saved = false;
        RunStep(procedure, [&] {
            art.SaveMarks(path, imagePage, !keepStored);
            saved = true;
        });
        // This user's marks are stored with those never shown, and the page shows neither.
        if (saved && keepStored) RunStep(procedure, [&] { DeleteAllMarks(art); });
        return true;
    }

    if (number == 0 || keepStored) return true;
    RemoveAnnoteFile(number, kMarksExtension);
    return true;
}

} // namespace qf

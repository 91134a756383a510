// Per-document security without windows: the levels a project offers, the union of the selected
// documents' levels, the list written for the levels chosen, and the command's walk over the rows.
#pragma once
#include "output/resultrows.h"
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace qf {

struct DocSecLevel {
    QString name;  // LEVELNAME
    qint32 id = 0; // LEVELID
};

// The DOCSECINFO levels of project `projId`, by name ascending as the dialog's list sorts them.
// A failing step goes to ReportError; Abort gives what was read so far.
std::vector<DocSecLevel> LoadProjectDocSecLevels(qint32 projId);

// `list` with every level of document `indexId`'s SECURELIST appended ("-id-") that it does not
// hold yet; the list itself when the document has none or is in no table of the project `projId`.
QString MergeDocSecureList(qint32 projId, qint32 indexId, const QString& list);

// Replaces document `indexId`'s SECURELIST with `list` in the first index table that holds it.
void SetDocSecureList(qint32 projId, qint32 indexId, const QString& list);

// Whether the level is among those of a merged list.
bool HoldsLevel(const QString& list, qint32 levelId);
// The list written for the levels chosen, in their order: "-id-" each; one space when there is
// none, as SECURELIST accepts no empty text and readers take one space for no level.
QString DocSecureListOf(const std::vector<qint32>& levelIds);

// The dialog as the command sees it: it is shown with the project's levels, those of `checked`
// preset, and the frame caption; it returns the levels chosen in list order, or nullopt for Close.
using ChooseDocSecLevels = std::function<std::optional<std::vector<qint32>>(
    const std::vector<DocSecLevel>& levels, const std::vector<bool>& checked, const QString& frameCaption)>;

// "Doc. S&ecurity" over the selected rows of the open project: only for an administrator; the
// levels of the selected documents merged, the dialog, then the chosen list written to every
// selected document and its row coloured. lblInfo's caption comes back on every way out.
void btnDocSec_Click(ResultRows& rows, const EditWindow& window, const ChooseDocSecLevels& choose);

} // namespace qf

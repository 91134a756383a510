// The project panel's outline: which projects the logged-in user may view, read from ZRBSYS.MDB
// and handed to the outline control one by one in the order of their names.
#pragma once
#include <QString>
#include <QtGlobal>

namespace qf {

// The outline as the filling sees it; the window implements it over its outline control.
class ProjectOutlineSink {
public:
    virtual ~ProjectOutlineSink() = default;
    virtual void ClearItems() = 0;
    virtual void AddItem(const QString& text, qint32 projId) = 0;
};

// The outline's text of a project: one blank, then the name.
QString OutlineItemText(const QString& projName);

// Empties the outline (once the project list has been read) and adds every project that
// CurrentUser may view: all of them for an administrator, none while nobody is logged in;
// otherwise those where the user's own rights row, or else the row of the first group listing
// the user that has one starting with "1", starts with "1". Errors go to ReportError: Retry
// repeats the step, Ignore goes on (a rights test ignored counts as not granted), Abort ends the
// filling with the items added so far.
void FillProjectOutline(ProjectOutlineSink& outline);

} // namespace qf

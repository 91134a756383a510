// The product name and version texts: the version numbers come from the build (the project's
// version in CMake), so the windows never carry a number of their own.
#include "core/version.h"

namespace qf {

QString ProductName() { return QStringLiteral("Quillfile"); }

QString VersionText(int major, int minor)
{
    // The minor number is a whole number written in decimal, not a digit string: 5 is "05".
    const QString m = QString::number(minor);
    const QString shown = m.endsWith(QLatin1Char('0')) ? m.left(1) : (QStringLiteral("00") + m).right(2);
    return QStringLiteral("Version ") + QString::number(major) + QLatin1Char('.') + shown;
}

QString RevisionText(int revision) { return QStringLiteral("Revision: ") + QString::number(revision); }

QString ProgramVersionText() { return VersionText(ProgramBuildVersion().major, ProgramBuildVersion().minor); }

QString ProgramRevisionText() { return RevisionText(ProgramBuildVersion().patch); }

} // namespace qf

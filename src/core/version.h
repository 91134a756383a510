// The program's product name and the version and revision texts that the splash and About
// windows show, built from the version numbers the build gives the program.
#pragma once
#include <QString>

namespace qf {

// The version numbers of this build (the project's version in CMake).
struct BuildVersion {
    int major;
    int minor;
    int patch;
    const char* text; // "major.minor.patch"
};
BuildVersion ProgramBuildVersion();

// The product name of the program's version information.
QString ProductName();

// "Version " & major & "." & the minor number shown with two digits ("3.05", "3.47"), except
// that a minor number ending in 0 shows only its first digit ("3.8" for 80, "3.1" for 100).
QString VersionText(int major, int minor);
// "Revision: " & the revision number.
QString RevisionText(int revision);

// The running program's own texts.
QString ProgramVersionText();
QString ProgramRevisionText();

} // namespace qf

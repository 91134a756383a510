// A change of several statements, possibly over several files, made whole or not at all.
#pragma once
#include <QString>
#include <functional>

namespace qf::projects {

// Runs `body` in a transaction of its own (nested inside a running one): `body` tells whether each
// of its steps was done; when one was not, or the commit fails (reported through ReportError),
// everything it did is rolled back and the result is false.
bool RunWhole(const QString& procedure, const std::function<bool()>& body);

} // namespace qf::projects

// qfdb check FILE: the integrity check of one database file in the layer's own text order, which
// plain SQLite tools cannot run on these files. Prints "ok" for a sound file, else its problems.
#include "commands.h"
#include "platform/jet/jet.h"

namespace qfdb {

int runCheck(const QStringList& args)
{
    if (args.size() != 1) throw UsageError{QStringLiteral("check takes a FILE")};
    const QStringList problems = qf::jet::CheckIntegrity(args[0]);
    writeUtf8(stdout, (problems.isEmpty() ? QStringLiteral("ok") : problems.join(u'\n')) + u'\n');
    return problems.isEmpty() ? 0 : 1;
}

} // namespace qfdb

// qfdb upgrade FOLDER and qfdb repair PATH: the start-up's upgrade of a central database and the
// repair of one file, run as the program runs them, with their messages on standard error.
#include "commands.h"
#include "core/helpers.h"
#include "db/repair.h"
#include "db/upgrade.h"
#include "stderr_prompts.h"
#include <QFileInfo>

namespace qfdb {

int runUpgrade(const QStringList& args)
{
    if (args.size() != 1) throw UsageError{QStringLiteral("upgrade takes a FOLDER")};
    PromptsOnStderr prompts;
    return qf::db::UpgradeSystemDB(args[0]) ? 0 : 1;
}

// The repair works through REPAIR.MDB in the program folder (QUILLFILE_HOME when it is set).
int runRepair(const QStringList& args)
{
    if (args.size() != 1) throw UsageError{QStringLiteral("repair takes a PATH")};
    PromptsOnStderr prompts;
    const QFileInfo file(args[0]);
    return qf::db::RepairDB(file.absolutePath(), file.fileName()) ? 0 : 1;
}

} // namespace qfdb

// qfdb: runs statements and lists schemas through the database layer, for tests, fixture
// builders and administrators. This file holds the subcommand table and the error reporting.
#include "commands.h"
#include "platform/jet/jet.h"
#include <exception>

namespace qfdb {

namespace {
constexpr Command kCommands[] = {
    {"sql", "[--create] [--readonly|--exclusive] FILE STATEMENT|-", runSql},
    {"schema", "FILE", runSchema},
    {"create",
     "system FOLDER [--16bit] --admin-password-stdin | index|page|annote N FOLDER [--16bit] [TYPES] | migrate PATH | autoload "
     "PATH | datagroup FOLDER NAME [CLIENTNAME] | dgindex PATH N TYPES",
     runCreate},
    {"upgrade", "FOLDER", runUpgrade},
    {"repair", "PATH", runRepair},
    {"check", "FILE", runCheck},
    {"load", "CONTROLFILE --central FOLDER [--full|--append] [--project PROJID]  (result: 0 Success, 1 Fail, 3 Cancelled)",
     runLoad},
};

// Exit status of a wrong call, kept apart from 1 (a database error) so scripts can tell them apart.
constexpr int kUsageStatus = 2;

void printUsage(const QString& problem)
{
    QString text;
    if (!problem.isEmpty()) text += QStringLiteral("qfdb: ") + problem + u'\n';
    for (const Command& c : kCommands)
        text += QStringLiteral("usage: qfdb %1 %2\n").arg(QString::fromLatin1(c.name), QString::fromLatin1(c.usage));
    writeUtf8(stderr, text);
}
} // namespace

std::span<const Command> commands() { return kCommands; }

void writeUtf8(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace qfdb

int main(int argc, char* argv[])
{
    using namespace qfdb;
    // Arguments are UTF-8 by contract, so they are decoded as such rather than by the locale.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromUtf8(argv[i]);
    if (args.isEmpty()) {
        printUsage({});
        return kUsageStatus;
    }
    const QString name = args.takeFirst();
    for (const Command& c : commands()) {
        if (name != QLatin1String(c.name)) continue;
        try {
            const int status = c.run(args);
            std::fflush(stdout);
            return status;
        } catch (const UsageError& e) {
            printUsage(e.message);
            return kUsageStatus;
        } catch (const qf::QfError& e) {
            std::fflush(stdout);
            writeUtf8(stderr, QStringLiteral("Error %1: %2\n").arg(e.number()).arg(e.description()));
            return 1;
        } catch (const std::exception& e) {
            // Anything the layer did not number is reported as its catch-all failure.
            std::fflush(stdout);
            writeUtf8(stderr, QStringLiteral("Error %1: %2\n").arg(qf::jet::err::Reserved).arg(QString::fromUtf8(e.what())));
            return 1;
        }
    }
    printUsage(QStringLiteral("unknown command \"%1\"").arg(name));
    return kUsageStatus;
}

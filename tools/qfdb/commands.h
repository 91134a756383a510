// The subcommands of qfdb and the table that names them; main() only looks a name up here.
// A new subcommand is one function and one row of kCommands.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdio>
#include <span>

namespace qfdb {

// A subcommand gets the arguments after its name and returns the exit status. Database errors
// are thrown as qf::QfError and reported by main(); a wrong call throws UsageError.
using CommandFn = int (*)(const QStringList& args);

struct Command {
    const char* name;
    const char* usage; // the arguments after the name, as the usage text shows them
    CommandFn run;
};

struct UsageError {
    QString message;
};

int runSql(const QStringList& args);
int runSchema(const QStringList& args);
int runCreate(const QStringList& args);  // create_command.cpp
int runUpgrade(const QStringList& args); // upkeep_command.cpp
int runRepair(const QStringList& args);  // upkeep_command.cpp
int runCheck(const QStringList& args);   // check_command.cpp
int runLoad(const QStringList& args);    // load_command.cpp

// Every subcommand, in the order the usage text lists them.
std::span<const Command> commands();

// Writes text to a stream as UTF-8, whatever the locale says.
void writeUtf8(std::FILE* stream, const QString& text);

} // namespace qfdb

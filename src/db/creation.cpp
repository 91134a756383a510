// CreateNewDB and the schema-building sequence that every creator of a database file runs, so the
// steps, their order and their error rule exist once.
#include "db/creation.h"
#include "core/errors.h"
#include "platform/ui/prompts.h"
#include <QFileInfo>

namespace qf::db {

namespace {

// The existence tests look for an ordinary file: a folder at the path does not count.
bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

void CreateClosed(const QString& path, bool format16Bit)
{
    jet::CreateOptions options;
    options.format16Bit = format16Bit;
    jet::Database::create(path, options).close();
}

} // namespace

bool CreateNewDB(const QString& path, bool format16Bit)
{
    if (FileExists(path)) {
        SharedMsgBox(QStringLiteral("CreateNewDB"), QStringLiteral("The database ") + path + QStringLiteral(" already exists."),
                     ui::vbExclamation | ui::vbOKOnly, ui::vbOK);
        return false;
    }
    if (RunStep(QStringLiteral("CreateNewDB"), [&] { CreateClosed(path, format16Bit); }) == StepResult::Aborted) return false;
    return FileExists(path);
}

bool MakeDatabaseFile(const QString& procedure, const QString& path, bool format16Bit)
{
    if (RunStep(procedure, [&] { CreateClosed(path, format16Bit); }) == StepResult::Aborted) return false;
    return FileExists(path);
}

bool BuildSchema(const QString& procedure, const QString& path, const FileSchema& schema)
{
    jet::Database db; // released on every way out, which closes the file
    const auto step = [&](const std::function<void()>& body) { return RunStep(procedure, body) != StepResult::Aborted; };

    if (!step([&] { db = jet::Database::open(path, jet::OpenMode::Exclusive); })) return false;
    for (const SchemaTable& table : schema) {
        if (!step([&] { db.createTable(table.def); })) return false;
        for (const RowStatement& row : table.firstRows)
            if (!step([&] { db.execute(row()); })) return false;
    }
    return step([&] { db.close(); });
}

} // namespace qf::db

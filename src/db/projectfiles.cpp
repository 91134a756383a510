// The creation of a project's three database files and the removal of what a failed creation
// made, so that the project number is free again for the next attempt.
#include "db/projectfiles.h"
#include "core/errors.h"
#include "db/creators.h"
#include "platform/files/fileio.h"
#include "platform/jet/jet.h"
#include <functional>

namespace qf::db {
namespace {

struct FileKind {
    ProjectFile file;
    const char* prefix;
    const char* failure;
};

constexpr FileKind kFiles[] = {
    {ProjectFile::Page, "PAGE", "Unable to create page databases."},
    {ProjectFile::Annotation, "ANNT", "Unable to create annotation databases."},
    {ProjectFile::Index, "INDX", "Unable to create index databases."},
};

} // namespace

QString ProjectFileFailureText(ProjectFile file)
{
    for (const FileKind& k : kFiles)
        if (k.file == file) return QLatin1String(k.failure);
    return {};
}

ProjectFilesCreation CreateProjectFiles(const QString& folder, qint32 projectId, bool format16Bit, const FieldTypeCodes& types,
                                        const QStringList& names, const FieldFlags& indexed)
{
    const std::function<bool()> creators[] = {
        [&] { return CreatePageDB(folder, projectId, format16Bit); },
        [&] { return CreateAnnoteDB(folder, projectId, format16Bit); },
        [&] { return CreateIndexDB(folder, projectId, format16Bit, types, names, indexed); },
    };
    ProjectFilesCreation result;
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        const QString path = ProjectFilePath(folder, QLatin1String(kFiles[i].prefix), projectId);
        QStringList fresh;
        for (const QString& p : {path, jet::LockFilePath(path)})
            if (!FileExists(p)) fresh << p;
        const bool made = creators[i]();
        // Whatever the creator left of the files that were not there before is this creation's.
        result.made << fresh;
        if (made) continue;
        result.failed = kFiles[i].file;
        result.made = RemoveMadeProjectFiles(result.made);
        break;
    }
    return result;
}

QStringList RemoveMadeProjectFiles(const QStringList& made)
{
    QStringList left;
    for (const QString& path : made)
        if (!PassOverError([&] { RemoveFileIfPresent(path); })) left << path;
    return left;
}

} // namespace qf::db

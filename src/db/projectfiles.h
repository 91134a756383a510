// A project's own database files in the central folder: made together by their creators, and
// removed again, only those this creation made, when the project cannot be completed.
#pragma once
#include "db/schemas.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace qf::db {

// The three files in the order they are made: PAGE<n>.MDB, ANNT<n>.MDB, INDX<n>.MDB.
enum class ProjectFile { Page, Annotation, Index };

// The message a creation gives when that file's creator fails: "Unable to create page
// databases.", "... annotation ..." and "... index ...".
QString ProjectFileFailureText(ProjectFile file);

struct ProjectFilesCreation {
    // The file whose creator failed; none when all three were made.
    std::optional<ProjectFile> failed;
    // The paths (database and lock files) this creation made, for RemoveMadeProjectFiles should the
    // project's row fail; after a failure only those that could not be removed again.
    QStringList made;
};

// Makes the three files of project `projectId` in `folder` (CreatePageDB, CreateAnnoteDB,
// CreateIndexDB; `types`, `names` and `indexed` per slot 1 to 25), each after the one before has
// made its file. At the first creator that fails, every file this creation made is removed with its
// lock file, the failing creator's partly built file included; a file or lock file that was there
// before the creation started belongs to somebody else and stays. Shows nothing itself (the
// creators report their own errors); the caller tells ProjectFileFailureText its own way.
ProjectFilesCreation CreateProjectFiles(const QString& folder, qint32 projectId, bool format16Bit, const FieldTypeCodes& types,
                                        const QStringList& names, const FieldFlags& indexed);

// Removes the files of `made` that are present. Gives those that could not be removed.
QStringList RemoveMadeProjectFiles(const QStringList& made);

} // namespace qf::db

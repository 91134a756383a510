// The creators of every database file: each names its file, makes it the way its kind requires,
// and builds its schema from the data in schemas.cpp through the one sequence of creation.cpp.
#include "db/creators.h"
#include "core/helpers.h"
#include "core/session.h"
#include "db/creation.h"

namespace qf::db {

namespace {

// A creator whose file is made by CreateNewDB.
bool CreateThroughNewDB(const QString& procedure, const QString& path, bool format16Bit, const FileSchema& schema)
{
    return CreateNewDB(path, format16Bit) && BuildSchema(procedure, path, schema);
}

// A creator that fixes its file's format itself.
bool CreateOwnFile(const QString& procedure, const QString& path, bool format16Bit, const FileSchema& schema)
{
    return MakeDatabaseFile(procedure, path, format16Bit) && BuildSchema(procedure, path, schema);
}

} // namespace

QString ProjectFilePath(const QString& folder, const QString& prefix, qint32 projectId)
{
    return FileInFolder(folder, prefix + QString::number(projectId) + QStringLiteral(".MDB"));
}

bool CreateSystemDB(const QString& folder, const QString& adminPassword, bool format16Bit)
{
    return CreateThroughNewDB(QStringLiteral("CreateSystemDB"), SystemDbFileIn(folder), format16Bit,
                              SystemSchema(format16Bit, adminPassword));
}

bool CreatePageDB(const QString& folder, qint32 projectId, bool format16Bit)
{
    return CreateThroughNewDB(QStringLiteral("CreatePageDB"), ProjectFilePath(folder, QStringLiteral("PAGE"), projectId),
                              format16Bit, PageSchema());
}

bool CreateAnnoteDB(const QString& folder, qint32 projectId, bool format16Bit)
{
    return CreateThroughNewDB(QStringLiteral("CreateAnnoteDB"), ProjectFilePath(folder, QStringLiteral("ANNT"), projectId),
                              format16Bit, AnnoteSchema());
}

bool CreateIndexDB(const QString& folder, qint32 projectId, bool format16Bit, const FieldTypeCodes& types,
                   const QStringList& /*fieldNames*/, const FieldFlags& indexed)
{
    return CreateThroughNewDB(QStringLiteral("CreateIndexDB"), ProjectFilePath(folder, QStringLiteral("INDX"), projectId),
                              format16Bit, IndexSchema(types, indexed));
}

bool CreateMigrateDB(const QString& path)
{
    return CreateOwnFile(QStringLiteral("CreateMigrateDB"), path, false, MigrateSchema());
}

bool CreateAutoLoadDB(const QString& path)
{
    return CreateOwnFile(QStringLiteral("CreateAutoLoadDB"), path, false, AutoLoadSchema());
}

bool CreateDataGroupDB(const QString& dataGroupFolder, const QString& clientName, const QString& clientId,
                       const QString& dataGroupNumber)
{
    // The capture product reads only the older format, so gDB16Bit plays no part here.
    return CreateOwnFile(QStringLiteral("CreateDataGroupDB"),
                         AddTrailingBackslash(dataGroupFolder) + QStringLiteral("DATAGRP.MDB"), true,
                         DataGroupSchema(clientName, clientId, dataGroupNumber));
}

bool CreateDGIndexTable(const QString& path, const QStringList& /*fieldNames*/, const FieldTypeCodes& types, qint32 projectNumber)
{
    // The file exists already: the sequence starts at its exclusive open.
    return BuildSchema(QStringLiteral("CreateDGIndexTable"), path, DGIndexTableSchema(types, projectNumber));
}

} // namespace qf::db

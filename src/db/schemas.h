// The schema of every database file the program makes: its tables in creation order, each with
// its columns, indexes and first rows, built from the data tables in schemas.cpp.
#pragma once
#include "core/fieldtype.h"
#include "platform/jet/jet.h"
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace qf::db {

// Per index field slot 1 to 25 (element 0 is not used), as a project's definition holds them.
using FieldTypeCodes = std::array<qint16, kProjectFieldSlots + 1>; // IFieldType codes, 0 for an empty slot
using FieldFlags = std::array<bool, kProjectFieldSlots + 1>;       // the slots' indexed flags

// A first row's INSERT statement. It is made when its step runs, so that a failure in making it
// (scrambling a password) is handled by the same error rule as the statement itself.
using RowStatement = std::function<QString()>;

struct SchemaTable {
    jet::TableDef def;                   // columns in order; indexes in the order of their columns
    std::vector<RowStatement> firstRows; // run right after the table is appended
};
using FileSchema = std::vector<SchemaTable>;

// ZRBSYS.MDB at schema version 5. The administrator password is scrambled by EncodePassword when
// the ADMIN row is written; it is never stored as given.
FileSchema SystemSchema(bool db16Bit, const QString& adminPassword);

// PAGE<n>.MDB, ANNT<n>.MDB and INDX<n>.MDB of a project.
FileSchema PageSchema();
FileSchema AnnoteSchema();
FileSchema IndexSchema(const FieldTypeCodes& types, const FieldFlags& indexed);

// MIGRATDB.MDB and AUTOLOAD.MDB of a workstation.
FileSchema MigrateSchema();
FileSchema AutoLoadSchema();

// DATAGRP.MDB of a data group with its identity row, and one project's INDEXDB<n> table in it.
FileSchema DataGroupSchema(const QString& clientName, const QString& clientId, const QString& dataGroupNumber);
FileSchema DGIndexTableSchema(const FieldTypeCodes& types, qint32 projectNumber);

// What the upgrade of an older central database adds, in the order it adds them.
jet::TableDef DocSecInfoTable();
std::vector<jet::FieldDef> ProjectSetupUpgradeColumns(int toVersion); // 4: IDOPTIONS1..25, APPENDONLY; 5: FULLTEXT
std::vector<jet::FieldDef> IndexTableUpgradeColumns();                // SECURELIST, FULLTEXT
jet::FieldDef LastIdNumColumn();

// The schema version of a central database made by this program.
constexpr int kCurrentSchemaVersion = 5;

} // namespace qf::db

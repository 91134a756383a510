// The members of the index import frame that read text files: a COLD group project's IDX<n>.DAT,
// an external group's DATAGRP.EXT and a C.A.R. film file, each line split at "|" by ParseLine.
#pragma once
#include "load/indeximport.h"
#include <QString>

namespace qf {

// Imports the lines of the working copy `WorkPath` of IDX<GroupProject>.DAT into `ProjectId` as
// documents of DocType 10000 + n and DATAGROUP "<GroupName>-<n + 10000>". An append skips the lines
// whose load sequence is not above the one the group's LastIdList records for n (each taking an
// INDEXID); a malformed line ends the import. `LastSequence` receives the load sequence of the last
// line taken or skipped. The working copy is deleted at the end.
ImportOutcome Load_CGIndexes(LoadRun& run, qint32 ProjectId, qint32 GroupProject, const QString& WorkPath,
                             db::FieldTypeCodes& FieldTypes, const QString& GroupName, qint32 NumDocs, bool Append,
                             qint32& LastSequence);

// Imports the document lines (from the third) of the working copy `WorkPath` of DATAGRP.EXT into
// `ProjectId` as documents of DocType 4 whose page list is the file's relative path. An append skips
// as many lines as LastIdList records for group project 1; `LinesRead` receives the document lines
// read, blank ones and the one a malformed line ended the import at included. The copy is deleted.
ImportOutcome Load_ExtIndexes(LoadRun& run, qint32 ProjectId, const QString& WorkPath, db::FieldTypeCodes& FieldTypes,
                              const QString& GroupName, bool Append, qint32& LinesRead);

// Adds the lines of the C.A.R. file `Path` to `ProjectId` as film references (DocType 3, DATAGROUP
// "@R<roll>@F<frame>", no page rows), deleting nothing; a malformed line ends the import.
ImportOutcome Load_CarIndexes(LoadRun& run, const QString& Path, qint32 ProjectId, db::FieldTypeCodes& FieldTypes);

} // namespace qf

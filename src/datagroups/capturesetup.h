// The default capture set-up rows a project gets when it is added to a data group: one fresh row in
// each of the eight set-up tables of DATAGRP.MDB, the project's earlier rows removed first.
#pragma once
#include "platform/jet/jet.h"
#include <QString>

namespace qf {

// The tables in the order they are written.
inline const char* const kCaptureSetupTables[] = {"ZONESETUP",    "AUTOICSETUP",     "SCANSETUP",     "CAERESETUP",
                                                  "BARCODESETUP", "IMAGETOOLSSETUP", "POSTPROCSETUP", "OTHER1SETUP"};

// In each table the rows of exactly that project name and client id are deleted and one default row
// added: DEPTID and PROJNAME, ITPROCESS "0", every other text empty, every number 0 and every
// Boolean False. An insert that adds no row shows its table's message and gives false at once.
// Errors go to ReportError: Abort gives false, Ignore goes on.
bool AddProjectToCaptureSetup(jet::Database& db, const QString& projectName, const QString& clientId);

} // namespace qf

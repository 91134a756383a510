// Finding the current document's page files: its data group's folder (registered, on the retrieval
// drive, or after the user inserted the disc), the page, COLD report and overlay files in it.
#pragma once
#include <QString>

namespace qf {

// Every locator reads CurrentDocument (gDocDataGroup, gDocDGPath, gDocType, and gPageNum for the
// COLD page) and Settings.gRetDrive, and returns a path of this system ("" for none). Names are
// found whatever their letter case; names and paths taken from the data group's rows are used only
// while they stay inside the data group's folder, and one that would leave it counts as not found.
//
// The data group's folder is gDocDGPath followed by the name (for an unregistered data group the
// name in the program folder), else RETDRIVE, "DATAGRP\" (disc-publishing: "ORBISET\") and the
// name. When neither exists the user is asked "Data Group <name> could not be located.  Please
// insert <name> in drive <drive>." (OK and Cancel), and only the retrieval drive is looked at again
// after OK; Cancel gives "" without a further message. <drive> is RETDRIVE's letter and colon, or
// the folder that stands for the drive.

// Where image page `pageName` lies in its data group's folder, with backslashes and without
// extension: IMG<-DocType>\<first 5 characters>\<name> for a captured page, <sub-folder>\<name> for
// a disc-publishing page (DocType 2; the sub-folder as LocateOrbiSetImage says).
QString ImagePageRelativePath(const QString& pageName);

// Captured image page `pageName` (DocType below 0): IMG<-DocType>\<first 5 characters>\<name>.JPG
// when it exists, else the .TIF. A missing file: "Unable to locate image:" with the path tried, and
// "". An empty name (an image document without pages) gives "" without looking or asking.
QString LocateImageFile(const QString& pageName);

// Disc-publishing page `pageName` (DocType 2): <sub-folder>\<name>.TIF, the sub-folder being
// characters 3 to 5 of the name when their number is above 99, else characters 4 and 5.
QString LocateOrbiSetImage(const QString& pageName);

// COLDPAGE.TXT in the program folder, holding page gPageNum of the COLD report `coldFileName`
// (TXT<DocType - 10000>\<first 5 characters>\<name>.TXT); "" after "Unable to locate Cold
// Document:" for a missing report or after a failed extraction. An earlier COLDPAGE.TXT is deleted first.
QString LocateColdPage(const QString& coldFileName);

// The form image OVERLAYS\OL<DocType - 10000>.TIF of a COLD report when both it and its .DAT exist,
// else "". No message but the insert-disc prompt.
QString LocateOverlayFile();

// The file of an external document: the first page list relative to gDocDGPath, or the page list
// itself when gDocDGPath is empty (an attached file). A relative path that would leave the data
// group's folder: "Unable to locate file <path>." and "".
QString ExternalDocumentPath();

} // namespace qf

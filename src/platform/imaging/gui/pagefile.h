// Reading page images from files through Qt's image readers: a file's page count (multi-page TIFF
// included) and one page's pixels, with the error numbers that the image view reports.
#pragma once
#include "platform/error.h"
#include <QImage>
#include <QString>

namespace qf::imaging {

// Error numbers of the image layer (the runtime's numbers for the same faults).
namespace imgerr {
constexpr long FileNotFound = fileerr::FileNotFound;  // no file at the path
constexpr long InvalidPropertyValue = 380;  // a page outside the file, an angle that is no quarter turn
constexpr long InvalidPicture = 481;        // the file is not an image that can be read
}

// Paths may be written as the archive writes them (backslashes, drive letters, any letter case).
// The number of pages of the image file; throws QfError (FileNotFound, InvalidPicture, or the
// path layer's errors for a drive that cannot be reached).
int PageCountOf(const QString& path);

// Page `page` (from 1) of the image file; throws QfError (FileNotFound, InvalidPicture, or
// InvalidPropertyValue for a page outside 1..PageCountOf).
QImage ReadPage(const QString& path, int page);

} // namespace qf::imaging

// Error numbers of the image layer: the runtime's numbers for the same faults, which the image
// view reports and its callers test (a missing file, a value out of range, an unreadable picture).
#pragma once
#include "platform/error.h"

namespace qf::imaging {

namespace imgerr {
constexpr long FileNotFound = fileerr::FileNotFound; // no file at the path
constexpr long InvalidPropertyValue = 380;           // a page outside the file, an angle that is no quarter turn
constexpr long InvalidPicture = 481;                 // the file is not an image that can be read
} // namespace imgerr

// Throws QfError(imgerr::InvalidPicture) with the runtime's description.
[[noreturn]] void ThrowInvalidPicture();

} // namespace qf::imaging

// The image layer's errors as it throws them.
#include "platform/imaging/imageerrors.h"

namespace qf::imaging {

void ThrowInvalidPicture() { throw QfError(imgerr::InvalidPicture, QStringLiteral("Invalid picture")); }

} // namespace qf::imaging

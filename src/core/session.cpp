// The reset of the whole session: its records, and the state kept beside them (the drive registry,
// the unattended flag, the count of long operations).
#include "core/session.h"
#include "core/errors.h"
#include "core/longoperation.h"
#include "platform/files/paths.h"

namespace qf {

void ResetSessionState()
{
    gSession = SessionState{};
    ClearDriveMounts();
    SetUnattended(false);
    ResetLongOperations();
}

} // namespace qf

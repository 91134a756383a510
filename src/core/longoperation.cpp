// The count of long operations in progress (the program has one GUI thread, so a plain counter).
#include "core/longoperation.h"

namespace qf {
namespace {

int running = 0;

} // namespace

LongOperationScope::LongOperationScope() { ++running; }
LongOperationScope::~LongOperationScope() { --running; }

bool LongOperationRunning() { return running > 0; }

} // namespace qf

// The count of long operations in progress (the program has one GUI thread, so a plain counter).
#include "core/longoperation.h"

namespace qf {
namespace {

int running = 0;
int generation = 0;

} // namespace

LongOperationScope::LongOperationScope()
    : generation_(generation)
{
    ++running;
}

LongOperationScope::~LongOperationScope()
{
    if (generation_ == generation) --running;
}

bool LongOperationRunning() { return running > 0; }

void ResetLongOperations()
{
    running = 0;
    ++generation;
}

} // namespace qf

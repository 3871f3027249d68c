/*
 * Passes each save step to one unsynchronized global hook, so set it while no other thread is
 * saving.
 */
#include "SaveSteps.h"

namespace {

void (*saveStepHook)(SaveStep) = nullptr;

} // namespace

void setSaveStepHookForTesting(void (*hook)(SaveStep))
{
    saveStepHook = hook;
}

void reachedSaveStep(SaveStep step)
{
    if (saveStepHook) [[unlikely]]
        saveStepHook(step);
}

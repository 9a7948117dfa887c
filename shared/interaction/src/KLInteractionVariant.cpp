/*
 * Stores which program is running for the whole process; relaxed atomics suffice because the value
 * guards no other data.
 */
#include "shared/interaction/KLInteractionVariant.h"

#include <atomic>

namespace {
std::atomic<KLInteractionVariant::Program> gProgram { KLInteractionVariant::Program::MainApplication };
}

KLInteractionVariant::Program KLInteractionVariant::program()
{
    return gProgram.load(std::memory_order_relaxed);
}

void KLInteractionVariant::setProgram(Program program)
{
    gProgram.store(program, std::memory_order_relaxed);
}

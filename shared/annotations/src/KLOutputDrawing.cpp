/*
 * Counts the live instances on each thread, so isActive holds until the outermost scope ends.
 */
#include "shared/annotations/KLOutputDrawing.h"

namespace {

thread_local int tOpenScopes = 0;

} // namespace

KLOutputDrawing::KLOutputDrawing()
{
    ++tOpenScopes;
}

KLOutputDrawing::~KLOutputDrawing()
{
    --tOpenScopes;
}

bool KLOutputDrawing::isActive()
{
    return tOpenScopes > 0;
}

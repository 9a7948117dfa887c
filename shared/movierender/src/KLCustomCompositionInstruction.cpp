/*
 * Ties a shared, read-only frozen movie to the time range over which it is composed.
 */
#include "shared/movierender/KLCustomCompositionInstruction.h"

KLCustomCompositionInstruction::KLCustomCompositionInstruction(std::shared_ptr<const KLFrozenMovie> movie,
                                                               const platform::MediaTimeRange &timeRange)
    : mMovie(std::move(movie)), mTimeRange(timeRange)
{
}

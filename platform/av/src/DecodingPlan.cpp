/*
 * Judges each frame by its start against the wanted time and the latest start so far, so the calls
 * must come in decoding order.
 */
#include "DecodingPlan.h"

#include <algorithm>

namespace platform::av {

AVDiscard DecodingPlan::discardFor(int64_t start)
{
    if (start == AV_NOPTS_VALUE)
        return AVDISCARD_DEFAULT;
    if (start > mTimestamp) {
        ++mReadAfter;
        return AVDISCARD_NONREF;
    }
    const bool passed = mLatestStart != AV_NOPTS_VALUE && start < mLatestStart;
    mLatestStart = std::max(mLatestStart, start);
    return passed ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
}

} // namespace platform::av

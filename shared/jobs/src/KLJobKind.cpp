/*
 * Makes and recognises the cancellation error; the match is on domain and code, so its wording may
 * change freely.
 */
#include "shared/jobs/KLJobKind.h"

#include "shared/jobs/KLJob.h"

platform::Error KLJobKind::cancelledError()
{
    return platform::Error::make(kKLJobErrorDomain, kKLJobCancelled, QStringLiteral("The job was cancelled."));
}

bool KLJobKind::isCancelledError(const platform::Error &error)
{
    return error.domain() == kKLJobErrorDomain && error.code() == kKLJobCancelled;
}

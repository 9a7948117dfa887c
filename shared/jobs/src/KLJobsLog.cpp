/*
 * Defines the log category used by the worker and by KLWorkerJob.
 */
#include "KLJobsLog.h"

Q_LOGGING_CATEGORY(lcJobs, "pixmosa.shared.jobs")

#pragma once

#include "platform/foundation/Error.h"

#include <QStringList>

namespace platform {
class MediaEngine;
}

// What a job kind may ask of the job that runs it.
class KLJobContext
{
public:
    virtual ~KLJobContext() = default;

    // How far the work is, a fraction from 0 to 1, and a line a user reads.
    virtual void reportProgress(double fraction, const QString &text) = 0;
    // Whether the job was asked to stop. Cheap: ask between pieces of work.
    virtual bool isCancelled() = 0;
    // The media engine of the worker, made on first use.
    virtual platform::MediaEngine &mediaEngine() = 0;
};

// One kind of work a worker process runs by its name: an encoding, an
// export. A kind registers itself in its own file,
//     PLATFORM_REGISTER_CLASS(KLJobKind, KLMovieEncodingJobKind, "encodeMovie");
// and the worker program links its library whole. A kind runs in a process
// of its own, so a crash in it ends only that process; the job that started
// it sees the crash and fails.
class KLJobKind
{
public:
    virtual ~KLJobKind() = default;

    // Writes the whole output into outputPath, an empty file that exists,
    // piece by piece, reporting progress and looking at isCancelled() between
    // pieces. Answers the null error when the output is whole, cancelledError()
    // when it stopped because it was asked to, else what went wrong. What it
    // leaves in outputPath when it does not finish is removed for it.
    virtual platform::Error run(const QStringList &arguments, const QString &outputPath, KLJobContext &context) = 0;

    static platform::Error cancelledError();
    static bool isCancelledError(const platform::Error &error);
};

#pragma once

#include "shared/jobs/KLJobKind.h"

// The job kind "copyFile": copies the file named by its one argument into the
// output, a piece at a time, with the share copied as its progress. A source
// that cannot be read, or that changes its size while it is copied, fails.
class KLFileCopyJobKind : public KLJobKind
{
public:
    static constexpr qint64 kPieceSize = 256 * 1024;

    platform::Error run(const QStringList &arguments, const QString &outputPath, KLJobContext &context) override;
};

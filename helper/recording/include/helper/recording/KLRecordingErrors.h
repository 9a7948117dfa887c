#pragma once

#include "platform/foundation/Error.h"

#include <QString>

// The errors the recorders report with a movie.
class KLRecordingErrors
{
public:
    // "Driver Error" 1: the virtual audio device went or was hidden while
    // the computer's sound was recorded.
    inline static const QString kDriverErrorDomain = QStringLiteral("Driver Error");
    static constexpr qint64 kDriverHiddenCode = 1;
    // A recorder stopped or cancelled without a session to record.
    inline static const QString kRecorderErrorDomain = QStringLiteral("AVFoundationErrorDomain");
    static constexpr qint64 kNoSessionCode = -1;
    // What the record controller reports as "MovieError": -34 for a full disk.
    inline static const QString kStatusErrorDomain = QStringLiteral("NSOSStatusErrorDomain");
    static constexpr qint64 kDiskFullCode = -34;

    static platform::Error driverHidden();
    static platform::Error noSession();
    // A writer's failure as the recording reports it: a full disk becomes
    // kDiskFullCode of kStatusErrorDomain, keeping the writer's error within
    // (its description and "NSUnderlyingError"); others stay as they are.
    static platform::Error fromWriter(const platform::Error &error);
};

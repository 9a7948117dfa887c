#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include <QString>

#include <optional>

// Whether a sample is a key frame: its first attachment says it depends on no
// other. A sample without attachments, or whose first lacks the key, is none.
QFCAPTUREKIT_EXPORT bool isCMSampleBufferKeyFrame(const QFSampleBuffer *sample);

// The bytes free on the volume that holds `path`; none when that cannot be read.
QFCAPTUREKIT_EXPORT std::optional<qint64> diskFreeSpace(const QString &path);

// Writes a message to the log at error level (category "pixmosa.capturekit").
QFCAPTUREKIT_EXPORT void logError(const QString &message);
QFCAPTUREKIT_EXPORT void LogError(const QString &message);

#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// What the end of a device recording does with what it wrote: keep the
// movie as a document or remove its document folder, and which message
// tells the user why it ended.
class KLDeviceRecordingEnd
{
public:
    KLDeviceRecordingEnd() = delete;

    // The capture errors of the platform that a recording ends with.
    static constexpr qint64 kNoDataCapturedErrorCode = -11805;
    static constexpr qint64 kDiskFullErrorCode = -11807;
    static constexpr qint64 kDeviceDisconnectedErrorCode = -11808;

    struct Outcome
    {
        bool keepMovie = false;
        // Empty: no message.
        QString informativeKey;
        QVariantList informativeArguments;
        bool operator==(const Outcome &) const = default;
    };

    // For a movie file that exists (or not) and the error the recording
    // ended with (none: it was stopped). A cancelled recording keeps nothing
    // and tells nothing.
    static Outcome outcome(bool movieExists, std::optional<qint64> errorCode, bool phoneMode, bool cancelled);

    // Whether a document folder may be removed with all it holds: only a
    // folder directly inside the library's "Videos" folder (compared by
    // their canonical paths), never an empty path, the "Videos" folder
    // itself or anything outside it.
    static bool isRemovableDocumentFolder(const QString &folder, const QString &videosFolder);
    // Removes the folder when it may be; whether it was removed.
    static bool removeDocumentFolder(const QString &folder, const QString &videosFolder);
};

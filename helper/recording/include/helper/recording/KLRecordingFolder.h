#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantMap>

// The folder of a recording inside its capture document ("<library>/Temp/…"
// while it is recorded, shared/utilities' newTempDocumentPath): the document
// folder, "Original" in it, the screen movie "Original/NAME.mov", the webcam
// movie "Original/Webcam_CAMERA.mov" (CAMERA the camera's name) and the
// screen recorder's track description "Original/MetaData.plist", NAME being
// the document folder's name without its extension.
class KLRecordingFolder
{
public:
    inline static const QString kMetaDataFileName = QStringLiteral("MetaData.plist");

    explicit KLRecordingFolder(QString documentPath);

    // Creates the document folder and "Original" (with the folders above
    // them; a failure is logged, the movie's writer then says what it cannot
    // write) and answers the screen movie's path.
    QString createMovieDirectory();
    // "<document>/Original/NAME.mov".
    QString pathForRecord() const;
    // "Webcam_<camera name>.mov" in the movie's folder; a name's slashes
    // become dashes and its leading dots go, so the file stays in the folder.
    static QString webcamFilePath(const QString &moviePath, const QString &cameraName);
    // The recorder's track description beside the movie, written atomically.
    platform::Error writeMetaData(const QVariantMap &audioTrackInfo) const;

private:
    QString mDocumentPath;
};

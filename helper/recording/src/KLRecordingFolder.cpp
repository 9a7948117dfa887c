/*
 * Works out where a recording's files lie inside its document folder, and makes the folders for
 * them. The movie's path is the anchor: the webcam file and the metadata are placed in the same
 * directory as the movie.
 */
#include "helper/recording/KLRecordingFolder.h"

#include "RecordingLog.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "shared/utilities/KLUtilities.h"

#include <QFileInfo>

KLRecordingFolder::KLRecordingFolder(QString documentPath)
    : mDocumentPath(std::move(documentPath))
{
}

QString KLRecordingFolder::pathForRecord() const
{
    // Only the last extension is cut off: a folder named "Talk.v2.ext" gives "Talk.v2.mov".
    const QString name = QFileInfo(mDocumentPath).completeBaseName();
    return QStringLiteral("%1/%2/%3.mov").arg(mDocumentPath, kOriginalFolderName, name);
}

QString KLRecordingFolder::createMovieDirectory()
{
    // Linux shows every extension: the document folder's needs no hiding.
    for (const QString &folder : { mDocumentPath, QString(mDocumentPath + u'/' + kOriginalFolderName) })
        if (const platform::Error error = platform::FileUtilities::createDirectory(folder))
            qCWarning(lcRecording).noquote() << "the recording's folder" << folder << "was not made:" << error.localizedDescription();
    // The path is returned even when a folder could not be made; here that failure is only logged.
    return pathForRecord();
}

QString KLRecordingFolder::webcamFilePath(const QString &moviePath, const QString &cameraName)
{
    // A name is one path component: no separators, no hidden file, never empty.
    QString name = cameraName.simplified();
    // "Front/Rear" becomes "Front-Rear"; left alone, the slash would point into another directory.
    name.replace(u'/', u'-');
    name.replace(QChar(0), u'-');
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // This test follows the stripping of the dots because a name such as "..." is empty only after
    // it.
    if (name.isEmpty())
        name = QStringLiteral("Camera");
    return QFileInfo(moviePath).path() + QStringLiteral("/Webcam_") + name + QStringLiteral(".mov");
}

platform::Error KLRecordingFolder::writeMetaData(const QVariantMap &audioTrackInfo) const
{
    // writeFile gets a path in the movie's folder, so createMovieDirectory() has to run first for
    // a new document.
    const QString path = QFileInfo(pathForRecord()).path() + u'/' + kMetaDataFileName;
    return platform::PropertyList::writeFile(path, audioTrackInfo, platform::PropertyList::Format::Xml);
}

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
    const QString name = QFileInfo(mDocumentPath).completeBaseName();
    return QStringLiteral("%1/%2/%3.mov").arg(mDocumentPath, kOriginalFolderName, name);
}

QString KLRecordingFolder::createMovieDirectory()
{
    // Linux shows every extension: the document folder's needs no hiding.
    for (const QString &folder : { mDocumentPath, QString(mDocumentPath + u'/' + kOriginalFolderName) })
        if (const platform::Error error = platform::FileUtilities::createDirectory(folder))
            qCWarning(lcRecording).noquote() << "the recording's folder" << folder << "was not made:" << error.localizedDescription();
    return pathForRecord();
}

QString KLRecordingFolder::webcamFilePathFromPath(const QString &moviePath)
{
    const QFileInfo movie(moviePath);
    return movie.path() + QStringLiteral("/Webcam_") + movie.fileName();
}

platform::Error KLRecordingFolder::writeMetaData(const QVariantMap &audioTrackInfo) const
{
    const QString path = QFileInfo(pathForRecord()).path() + u'/' + kMetaDataFileName;
    return platform::PropertyList::writeFile(path, audioTrackInfo, platform::PropertyList::Format::Xml);
}

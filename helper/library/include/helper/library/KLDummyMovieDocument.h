#pragma once

#include <QDateTime>
#include <QString>

// A movie document around a recording the recorder has already written into
// the bundle ("Original/<name>.mov"): the helper adds its summary, a thumbnail
// of the first frame ("Thumbnail/Thumbnail.png") and a description naming the
// movie, so the main application can open it later.
class KLDummyMovieDocument
{
public:
    // The name is the bundle's last path component without its extension.
    explicit KLDummyMovieDocument(const QString &documentPath);

    // Writes summary, thumbnail and description; false, logged, when the
    // movie is missing or the summary or the description could not be
    // written. A movie without a picture only goes without its thumbnail.
    bool saveDocument() const;

    QString moviePath() const;
    QString movieName() const { return documentName + QStringLiteral(".mov"); }

    QDateTime creationDate;
    QString documentName;
    QString documentPath;

private:
    bool writeInfo() const;
    void saveThumbnail() const;
    bool writeDataToXml() const;
};

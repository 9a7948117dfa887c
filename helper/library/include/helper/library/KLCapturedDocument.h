#pragma once

#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <QString>

// An image document as the helper writes it into the library, for the main
// application to open later. Its bundle holds:
//   PixmosaDocumentProperties.plist  {"ImageScale": the scale factor}
//   Summary.plist                    name, creation date, type, title (when
//                                    there is one), media type, format
//   Original/<name>.png              the image
//   PixmosaDocument.xml              a canvas and one image object the size of
//                                    the image
class KLCapturedDocument
{
public:
    explicit KLCapturedDocument(QImage image);

    // Writes the whole bundle; false, with the failure logged, when its folder,
    // its summary, its image or its description could not be written.
    bool saveDocument() const;

    QString documentPath;
    QString documentName;
    QDateTime documentCreationDate;
    QString documentTitle;
    qint32 documentType = 0;
    qint32 documentMediaType = 0;
    QSizeF documentSize;
    QImage documentImage;
    qint32 imageScaleFactor = 1;

private:
    bool saveDocumentProperties() const;
    bool writeInfo() const;
    bool writeImage() const;
    bool writeDataToXml() const;
};

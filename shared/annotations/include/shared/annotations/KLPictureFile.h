#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

// The picture of an image annotation, the file that holds it, and a blurred
// copy of it for the spotlight.
//
// The picture lives in imageName() inside the folder imagePath() names (a
// document's "Original" folder) and is read from there on first use. A name
// is a plain file name: one with a "/", "." or ".." is refused, so a name
// taken from a document can never reach outside that folder.
class KLPictureFile
{
public:
    virtual ~KLPictureFile();

    // The picture; read from imagePath() when none is held and the file exists.
    QImage image() const;
    QImage orgQualityImage() const { return image(); }
    // Another picture also drops the blurred copy.
    void setImage(const QImage &image);
    // Lets go of the pixels while the file holds the picture: image() reads
    // them back when next asked, and the picture counts as the same one.
    // Nothing changes without the file.
    void releasePixelsToFile();
    // Rises with every picture set (reading the file does not count), so a
    // document can tell whether the file still holds the picture.
    quint64 pictureGeneration() const { return mPictureGeneration; }
    // The folder and the file name joined; empty while either is missing.
    QString imagePath() const;
    QString imageFolder() const { return mImagePath; }
    void setImagePath(const QString &folder) { mImagePath = folder; }
    QString imageName() const { return mImageName; }
    // False, and the name left as it was, for a name that is not a plain
    // file name (isValidImageName()).
    bool setImageName(const QString &name);
    static bool isValidImageName(const QString &name);
    // Pixels.
    QSizeF imageSize() const;
    // The picture's resolution over 72 pixels per inch.
    qreal scaleFactor() const;

    // A box blur of the picture at that radius, the size of the picture,
    // kept as the blurred copy.
    void generateBlurredImage(qreal radius);
    // The same blur, not kept.
    QImage blurredImage(qreal radius) const;
    QImage orgQualityBlurredImage() const { return mOrgQualityBlurredImage; }
    void setOrgQualityBlurredImage(const QImage &image) { mOrgQualityBlurredImage = image; }

protected:
    // The pixels held (none once let go) and the folder, into the copy.
    void copyPictureInto(KLPictureFile &copy) const;

private:
    mutable QImage mImage;
    quint64 mPictureGeneration = 0;
    QString mImagePath;
    QString mImageName;
    QImage mOrgQualityBlurredImage;
};

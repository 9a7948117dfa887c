#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class KLImageDocument;

// Pictures that reach the library without a file of their own (pasted from
// the clipboard, sent by a phone) are kept in the package's folder
// "Arriving" from the moment they arrive until the document made of them is
// written and listed. A program stopped before that leaves the picture
// there, and the next library load makes its document (KLPackageCleanup).
// One binary property list a picture: its bytes as they came, the capture
// source of its document and the bundle written for it. Main thread, but
// for keptBefore(), which never answers this program's own pictures.
class KLKeptPictures
{
public:
    struct Kept
    {
        QString path;
        QByteArray bytes;
        qint32 captureSource = 0;
        QString bundlePath;
    };
    using Added = std::function<void(const std::shared_ptr<KLImageDocument> &document, bool listed)>;

    static QString folderOfPackage(const QString &packagePath);

    // Makes an image document of the picture (decoded from `bytes`) in the
    // current library through the engine, keeping the bytes until `added`
    // hears whether it was listed.
    static void addToLibrary(const QImage &image, const QByteArray &bytes, qint32 captureSource, Added added = {});
    // The pictures of the package kept since before `settled`; the files of
    // those kept later go into `recent`. A kept file that cannot be read is
    // removed on the way.
    static QList<Kept> keptBefore(const QString &packagePath, const QDateTime &settled, QStringList &recent);
    static void forget(const QString &keptPath);

private:
    static platform::Result<QString> keep(const QByteArray &bytes, qint32 captureSource, const QString &bundlePath);
};

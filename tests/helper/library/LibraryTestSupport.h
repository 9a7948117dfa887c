#pragma once

#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace librarytest {

// A library package of the helper's settings in a temporary folder, with its
// "Images" and "Videos" folders and, when asked, its database.
class Library
{
public:
    Library()
    {
        mPath = mDir.filePath(QStringLiteral("Library.libPixmosa"));
        QDir().mkpath(mPath + QStringLiteral("/Images"));
        QDir().mkpath(mPath + QStringLiteral("/Videos"));
        KLUserDefaults::setObject(mPath, kPackageLocationKey);
    }
    ~Library() { KLDatabaseInterface::sharedDatabaseInterface().closeDatabase(); }

    QString path() const { return mPath; }
    QString filePath(const QString &relative) const { return QDir(mPath).filePath(relative); }
    bool createDatabase() const
    {
        QDir().mkpath(filePath(KLAppInfo::databaseFolderName()));
        return KLDatabaseInterface::sharedDatabaseInterface().createDatabase(
            filePath(KLAppInfo::databaseFolderName() + QLatin1Char('/') + KLAppInfo::databaseFileName()));
    }
    // An empty bundle "<name>.pixmosa" in "Images" or "Videos".
    void addBundle(const QString &folder, const QString &name) const
    {
        QDir().mkpath(filePath(folder + QLatin1Char('/') + name + QStringLiteral(".pixmosa")));
    }

private:
    QTemporaryDir mDir;
    QString mPath;
};

// An opaque picture of two colours: the left half red, the right half blue.
inline QImage twoColourImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

// One element of an XML file: its name and attributes, in document order.
struct XmlEntry
{
    QString name;
    QVariantMap attributes;
    int depth = 0;
};

inline QList<XmlEntry> readXml(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QList<XmlEntry> entries;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement())
            --depth;
        if (!reader.isStartElement())
            continue;
        XmlEntry entry { reader.name().toString(), {}, depth++ };
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            entry.attributes.insert(attribute.name().toString(), attribute.value().toString());
        entries.append(entry);
    }
    EXPECT_FALSE(reader.hasError()) << qPrintable(reader.errorString());
    return entries;
}

} // namespace librarytest

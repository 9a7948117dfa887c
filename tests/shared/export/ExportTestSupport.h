#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

#include "testsupport/SmallVolume.h"

class KLImageDocument;

namespace documenttests {
class TestOrganizer;
}

namespace exporttests {

// What a program of the system answered.
struct ToolOutput
{
    int exitCode = -1;
    QByteArray output;
};
ToolOutput runTool(const QString &program, const QStringList &arguments);

// The file read by ImageMagick, an independent decoder: its pixels (RGBA,
// unpremultiplied) and its density in pixels per inch.
QImage decodedByImageMagick(const QString &path);
QSizeF densityByImageMagick(const QString &path);
// The first picture of a PDF file, taken out as it is stored (pdfimages).
QImage pictureInPdf(const QString &path);
// "Page size" of pdfinfo, in points, of the first page.
QSizeF pdfPageSize(const QString &path, int page = 1);
int pdfPageCount(const QString &path);

// The largest difference of a channel between the two pictures, compared as
// RGBA; 255 when their sizes differ.
int largestDifference(const QImage &a, const QImage &b);

// A capture at 144 pixels per inch in a few flat colours, with a rectangle
// and a line drawn on it, in the organizer's library, saved and loaded.
std::shared_ptr<KLImageDocument> annotatedCapture(documenttests::TestOrganizer &organizer,
                                                  const QString &name = QStringLiteral("Capture"),
                                                  QSize size = QSize(160, 100));

// Files and folders below the folder, with their contents, for comparing trees.
QStringList treeListing(const QString &folder);

// A folder nothing can be written into, for this user (root included): a
// read-only file system of its own where the test may mount one, else a
// folder without write permission. Empty when neither can be had.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder();
    ~ReadOnlyFolder();
    QString path() const { return mPath; }

private:
    QString mPath;
    bool mMounted = false;
};

// A small file system of the test's own in its home.
class SmallVolume : public testsupport::SmallVolume
{
public:
    explicit SmallVolume(qint64 bytes);
};

} // namespace exporttests

/*
 * Reads exported files back through command-line programs and builds the documents and folders the
 * export tests work with. The reading helpers go through one process runner and turn its output
 * into an image, a size or a number, with an empty value, or -1 for a page count, when the program
 * fails or prints something else. Pictures come back in one pixel format, so that two of them can
 * be compared channel by channel. The folder helpers make their directories under the test's home,
 * and the read-only one undoes its mount or permissions when it is destroyed.
 */
#include "ExportTestSupport.h"

#include "DocumentTestSupport.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/ImageIO.h"

#include "testsupport/SmallVolume.h"
#include "testsupport/TemporaryHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exporttests {

namespace {

QString newFolder(const QString &name)
{
    const QString path = testsupport::pathInHome(name);
    QDir().mkpath(path);
    return path;
}

} // namespace

ToolOutput runTool(const QString &program, const QStringList &arguments)
{
    // Standard error stays apart from standard output, so that a warning cannot get into the raw
    // pixels or the JSON a caller parses. A program that does not start, or runs longer than two
    // minutes, gives the default answer: exit code -1 and no output. A crash gives -1 too, with
    // what was printed until then.
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput() };
}

QImage decodedByImageMagick(const QString &path)
{
    // "[0]" takes the first frame, since a file of several frames would print several sizes and
    // the split would not give two sides.
    const ToolOutput size = runTool(QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%w %h"), path + QStringLiteral("[0]") });
    const QStringList sides = QString::fromUtf8(size.output).split(u' ');
    if (size.exitCode != 0 || sides.size() != 2)
        return {};
    const ToolOutput pixels = runTool(QStringLiteral("convert"), { path + QStringLiteral("[0]"), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgba:-") });
    const int width = sides.at(0).toInt();
    const int height = sides.at(1).toInt();
    // Four bytes a pixel: 160 × 100 must give 64000 bytes. The check comes before the image is
    // laid over the buffer, which a shorter output would let it read past.
    if (pixels.exitCode != 0 || pixels.output.size() != qsizetype(width) * height * 4)
        return {};
    // This image borrows the bytes of the tool's output; the conversion to another format makes
    // the copy that outlives them.
    QImage image(reinterpret_cast<const uchar *>(pixels.output.constData()), width, height, width * 4, QImage::Format_RGBA8888);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QSizeF densityByImageMagick(const QString &path)
{
    const ToolOutput density = runTool(QStringLiteral("identify"), { QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-format"), QStringLiteral("%x %y"), path });
    const QStringList values = QString::fromUtf8(density.output).split(u' ');
    if (density.exitCode != 0 || values.size() != 2)
        return {};
    return QSizeF(values.at(0).toDouble(), values.at(1).toDouble());
}

QImage pictureInPdf(const QString &path)
{
    const QString prefix = testsupport::pathInHome(QStringLiteral("pdf-picture"));
    // pdfimages numbers its files from the prefix, so the first picture of page 1 is "-000.png".
    const ToolOutput extracted = runTool(QStringLiteral("pdfimages"), { QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), path, prefix });
    if (extracted.exitCode != 0)
        return {};
    const auto image = platform::ImageIO::read(prefix + QStringLiteral("-000.png"));
    return image.ok() ? image->convertToFormat(QImage::Format_ARGB32) : QImage();
}

QSizeF pdfPageSize(const QString &path, int page)
{
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path });
    // Starting at "size:" lets the pattern match "Page size:" as well as "Page 1 size:", which
    // pdfinfo prints when pages are chosen. The "File size:" line has no " x " and is passed over.
    static const QRegularExpression size(QStringLiteral("size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = size.match(QString::fromUtf8(info.output));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

int pdfPageCount(const QString &path)
{
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), { path });
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+([0-9]+)"));
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(info.output));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int largestDifference(const QImage &a, const QImage &b)
{
    // Null pictures count as wholly different, so two failed decodings do not pass for equal.
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

std::shared_ptr<KLImageDocument> annotatedCapture(documenttests::TestOrganizer &organizer, const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 220, 240));
    QPainter painter(&picture);
    // For 160 × 100 the dark band covers rows 50 to 74. Flat colours keep the picture within a
    // GIF's palette.
    painter.fillRect(0, size.height() / 2, size.width(), size.height() / 4, QColor(40, 60, 90));
    painter.end();
    platform::ImageIO::setResolution(picture, 144);
    const std::shared_ptr<KLImageDocument> document = documenttests::savedCapture(organizer, picture, name);
    const std::shared_ptr<KLDrawableObject> shape = documenttests::shapeAt(QRectF(10, 10, size.width() / 3.0, size.height() / 3.0));
    document->addAnnotation(shape);
    document->documentDidBecomeDirty();
    EXPECT_TRUE(document->saveDocument());
    return document;
}

QStringList treeListing(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Relative paths make trees at different places comparable. A folder ends in a slash, and
        // a file carries the MD5 of its contents.
        const QString relative = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            entries.append(relative + u'/');
            continue;
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        entries.append(relative + u' ' + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
    }
    // The directory iterator promises no order, so the entries are sorted before lists are
    // compared.
    entries.sort();
    return entries;
}

ReadOnlyFolder::ReadOnlyFolder()
{
    const QString path = newFolder(QStringLiteral("read-only"));
    // Permission bits do not stop root, who therefore needs a file system mounted read-only. The
    // mount is made in a private namespace, and if that fails the path stays empty.
    if (::geteuid() == 0) {
        if (testsupport::privateMountNamespace() && ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", MS_RDONLY, "size=64k") == 0) {
            mPath = path;
            mMounted = true;
        }
        return;
    }
    if (::chmod(QFile::encodeName(path).constData(), 0555) == 0)
        mPath = path;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // An unmount for a mounted folder; otherwise write permission is given back so that the folder
    // can be cleared away.
    if (mMounted)
        ::umount(QFile::encodeName(mPath).constData());
    else if (!mPath.isEmpty())
        ::chmod(QFile::encodeName(mPath).constData(), 0755);
}

SmallVolume::SmallVolume(qint64 bytes)
    : testsupport::SmallVolume(bytes, newFolder(QStringLiteral("small-volume")))
{
}

} // namespace exporttests

// The names of interface pictures in the code of both programs, each found
// among the resources of the program that shows it and readable there: the
// names the image loaders are called with, the image-name constants, and
// the pictures the tool table names.
#include "shared/svg/CSVGImage.h"

#include "platform/foundation/PropertyList.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Where a picture is named: the file and the bundles that may hold it.
struct NamedImage
{
    QString name;
    QString source;
    QStringList bundles;
};

const QString kApplication = QStringLiteral("Pixmosa");
const QString kHelper = QStringLiteral("PixmosaHelper");

// Code in app/ runs in the main application, in helper/ in the helper; the
// shared code in either.
QStringList bundlesOf(const QString &relativePath)
{
    if (relativePath.startsWith(u"app/"))
        return { kApplication };
    if (relativePath.startsWith(u"helper/"))
        return { kHelper };
    return { kApplication, kHelper };
}

// The text of a call's parentheses, from the opening one at `open`.
QString argumentText(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype at = open; at < text.size(); ++at) {
        if (text[at] == u'(')
            ++depth;
        else if (text[at] == u')' && --depth == 0)
            return text.mid(open + 1, at - open - 1);
    }
    return {};
}

// Literals that are picture names rather than extensions, suffixes or formats.
QStringList nameLiterals(const QString &text)
{
    static const QRegularExpression literal(QStringLiteral(R"re("([^"\\]+)")re"));
    QStringList names;
    for (const QRegularExpressionMatch &match : literal.globalMatch(text)) {
        const QString name = match.captured(1);
        if (!name.startsWith(u'.') && !name.startsWith(u'_') && !name.contains(u'%') && !name.contains(u' '))
            names.append(name);
    }
    return names;
}

struct SourceFile
{
    QString relativePath;
    QString text;
};

QList<SourceFile> programSources()
{
    QList<SourceFile> sources;
    const QDir root(testsupport::sourcePath(QString()));
    for (const QString &folder : { QStringLiteral("app"), QStringLiteral("shared"), QStringLiteral("helper") }) {
        QDirIterator files(root.filePath(folder), { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                sources.append({ root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()) });
        }
    }
    return sources;
}

// The names in the arguments of the loaders' calls: written out, or the
// texts of the string constants named there.
QList<NamedImage> namesInSources()
{
    static const QRegularExpression call(QStringLiteral(R"(\b(?:imageNamed|iconNamed|knobWithImage)\s*\()"));
    static const QRegularExpression constant(
        QStringLiteral(R"re(\b(k[A-Z]\w*)\s*(?:=|\{|\()\s*QStringLiteral\("([^"]+)"\))re"));
    static const QRegularExpression identifier(QStringLiteral(R"(\bk[A-Z]\w*)"));
    const QList<SourceFile> sources = programSources();
    QMultiHash<QString, QString> constants;
    for (const SourceFile &source : sources) {
        for (const QRegularExpressionMatch &match : constant.globalMatch(source.text))
            constants.insert(match.captured(1), match.captured(2));
    }
    QList<NamedImage> named;
    for (const SourceFile &source : sources) {
        const QStringList bundles = bundlesOf(source.relativePath);
        for (const QRegularExpressionMatch &match : call.globalMatch(source.text)) {
            const QString arguments = argumentText(source.text, match.capturedEnd() - 1);
            for (const QString &name : nameLiterals(arguments))
                named.append({ name, source.relativePath, bundles });
            for (const QRegularExpressionMatch &used : identifier.globalMatch(arguments)) {
                for (const QString &name : constants.values(used.captured(0))) {
                    if (!name.contains(u'%'))
                        named.append({ name, source.relativePath, bundles });
                }
            }
        }
    }
    return named;
}

QList<NamedImage> namesInToolTable()
{
    const QString table = QStringLiteral("shared/capturedocuments/resources/ToolList");
    const platform::Result<QVariant> read = platform::PropertyList::readFile(testsupport::sourcePath(table));
    QList<NamedImage> named;
    if (!read)
        return named;
    for (const QVariant &list : read->toMap()) {
        for (const QVariant &entry : list.toList()) {
            const QString name = entry.toMap().value(QStringLiteral("kToolImage")).toString();
            if (!name.isEmpty())
                named.append({ name, table, { kApplication } });
        }
    }
    return named;
}

// The file of the picture in the bundle: the name with its extension, or
// with the extensions the loaders try.
QString fileInBundle(const QString &bundle, const QString &name)
{
    const QDir resources(QStringLiteral(PIXMOSA_RESOURCE_ROOT) + u'/' + bundle);
    if (!QFileInfo(name).suffix().isEmpty())
        return QFileInfo::exists(resources.filePath(name)) ? resources.filePath(name) : QString();
    for (const char *extension : { ".svg", ".png", ".tiff" }) {
        const QString path = resources.filePath(name + QLatin1String(extension));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

bool reads(const QString &path)
{
    if (path.endsWith(u".svg"))
        return bool(CSVGImage::imageWithContentsOfFile(path));
    return bool(platform::ImageIO::read(path));
}

TEST(InterfaceImages, EveryPictureTheCodeNamesIsInItsProgramsBundleAndReads)
{
    const QList<NamedImage> named = namesInSources() + namesInToolTable();
    ASSERT_GT(named.size(), 50) << "the scan found the names";
    QSet<QString> checked;
    for (const NamedImage &image : named) {
        if (checked.contains(image.name + image.bundles.join(u',')))
            continue;
        checked.insert(image.name + image.bundles.join(u','));
        QString found;
        for (const QString &bundle : image.bundles) {
            if (found.isEmpty())
                found = fileInBundle(bundle, image.name);
        }
        EXPECT_FALSE(found.isEmpty()) << "\"" << qPrintable(image.name) << "\" of " << qPrintable(image.source)
                                      << " is in no bundle of " << qPrintable(image.bundles.join(u' '));
        if (!found.isEmpty()) {
            EXPECT_TRUE(reads(found)) << qPrintable(found) << " does not read";
        }
    }
}

} // namespace

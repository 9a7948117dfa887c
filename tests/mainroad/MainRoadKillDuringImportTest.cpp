// The second day of the import: fifty pictures handed to the running main
// application by a second start, the main application killed at several
// moments of their import and started again. Each document the library
// lists is whole and there once, every bundle in the library has its row,
// and nothing the stopped import was writing stays in the package.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kPictures = 50;

// Pictures of noise, which take a while to store, named "<prefix>-NN.png".
QStringList writePictures(const QString &folder, const QString &prefix)
{
    QRandomGenerator random(quint32(qHash(prefix)));
    QStringList paths;
    for (int index = 0; index < kPictures; ++index) {
        QImage noise(320, 240, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = random.generate();
        }
        paths.append(QStringLiteral("%1/%2-%3.png").arg(folder, prefix).arg(index, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(noise.save(paths.last(), "PNG"));
    }
    return paths;
}

QStringList hiddenEntries(const QString &folder)
{
    QStringList hidden;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (QFileInfo(path).fileName().startsWith(u'.'))
            hidden.append(path);
    }
    return hidden;
}

// What is wrong with the library: rows without a whole bundle, bundles
// without a row, a document there twice, files and folders of stopped writes.
QStringList libraryFaults(MainRoadSession &session)
{
    QStringList faults;
    const QString images = session.libraryPath() + QStringLiteral("/Images");
    QSet<QString> listed;
    for (const QStringList &row : session.documentRows()) {
        const QString name = row.value(1);
        if (listed.contains(name) || name.endsWith(QStringLiteral(" 2")))
            faults << QStringLiteral("listed twice: ") + name;
        listed.insert(name);
        const QDir bundle(images + u'/' + name + QStringLiteral(".pixmosa"));
        if (!bundle.exists(QStringLiteral("PixmosaDocument.xml")) || !bundle.exists(QStringLiteral("Summary.plist"))
            || QImage(bundle.filePath(QStringLiteral("Original/") + name + QStringLiteral(".png"))).isNull())
            faults << QStringLiteral("listed without its content: ") + name;
    }
    for (const QString &entry : QDir(images).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!listed.contains(QFileInfo(entry).completeBaseName()))
            faults << QStringLiteral("a bundle without its row: ") + entry;
    }
    faults << hiddenEntries(images);
    faults << hiddenEntries(session.libraryPath() + QStringLiteral("/.Importing"));
    return faults;
}

qsizetype bundleCount(MainRoadSession &session)
{
    return QDir(session.libraryPath() + QStringLiteral("/Images")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

struct KillMoment
{
    const char *step;
    // The import is stopped once the library folder holds this many bundles.
    qsizetype bundles;
};

} // namespace

TEST(MainRoadKillDuringImport, AnImportKilledAtAnyMomentLeavesEachListedDocumentWholeOnceAndNoDebris)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("import-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    QTemporaryDir sources;

    // The first bundle being written, a few documents in, most of them in.
    const KillMoment moments[] = { { "import-kill-first", 1 }, { "import-kill-early", 8 }, { "import-kill-late", 30 } };
    qsizetype before = 0;
    for (const KillMoment &moment : moments) {
        session.beginStep(QString::fromLatin1(moment.step));
        const QStringList pictures = writePictures(sources.path(), QString::fromLatin1(moment.step).section(u'-', 2));
        ASSERT_TRUE(session.handOver(pictures));
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return bundleCount(session) >= before + moment.bundles; },
                                                    std::chrono::seconds(30)))
            << qPrintable(session.mainOutput());
        ASSERT_TRUE(session.killMain());

        ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
        // What was written at the moment of the kill is looked at once it has been quiet for a while.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return libraryFaults(session).isEmpty(); },
                                                    std::chrono::seconds(40)))
            << qPrintable(libraryFaults(session).join(u'\n'));
        before = bundleCount(session);
    }
    session.beginStep(QStringLiteral("import-quit"));
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
    EXPECT_EQ(libraryFaults(session), QStringList());
}

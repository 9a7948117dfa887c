// The file name another program proposes for a drop into a folder: a plain,
// free name that never leaves the folder.
#include "platform/ui/DirectSaveDrop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DirectSaveDrop;

// Only the last component of a proposed path counts: ../../outside/Trip.mov gives Trip.mov, and
// sub/dir/ gives dir. Where that component is missing or is a dot name, there is no path at all.
TEST(DirectSaveDrop, AProposedNameBecomesAFreePlainNameInsideTheFolder)
{
    QTemporaryDir home;
    const QDir folder(home.filePath(QStringLiteral("Imports")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    // With Taken.mov and Taken 2.mov both present, the search must go on to Taken 3.mov. README
    // has no extension, so its number goes at the very end.
    for (const QString &taken : { QStringLiteral("Taken.mov"), QStringLiteral("Taken 2.mov"), QStringLiteral("README") }) {
        QFile file(folder.filePath(taken));
        // Opening for writing creates the empty file, which is enough to make the name taken.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct
    {
        QString proposed;
        std::optional<QString> name;
    } cases[] = {
        { QStringLiteral("Trip.mov"), QStringLiteral("Trip.mov") },
        { QStringLiteral("../../outside/Trip.mov"), QStringLiteral("Trip.mov") },
        { QStringLiteral("/etc/Trip.mov"), QStringLiteral("Trip.mov") },
        { QStringLiteral("sub/dir/"), QStringLiteral("dir") },
        { QStringLiteral("Taken.mov"), QStringLiteral("Taken 3.mov") },
        { QStringLiteral("README"), QStringLiteral("README 2") },
        { QStringLiteral(".."), std::nullopt },
        { QStringLiteral("a/.."), std::nullopt },
        { QStringLiteral("."), std::nullopt },
        { QStringLiteral("///"), std::nullopt },
        { QString(), std::nullopt },
    };
    for (const auto &test : cases) {
        const std::optional<QString> path = DirectSaveDrop::freePathInFolder(folder.path(), test.proposed);
        // This must stop the test on a mismatch, because the code below dereferences test.name
        // whenever there is a path.
        ASSERT_EQ(path.has_value(), test.name.has_value()) << test.proposed.toStdString();
        if (path) {
            EXPECT_EQ(*path, folder.filePath(*test.name)) << test.proposed.toStdString();
        }
    }
}

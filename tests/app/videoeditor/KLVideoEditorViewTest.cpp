/*
 * Gives refusalOfFile real paths in a temporary folder, where an empty answer means the file is
 * taken and any other text is the reason for refusing it.
 */
#include "app/videoeditor/KLVideoEditorView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One picture or movie file is taken; anything else is refused with the reason.
TEST(VideoEditorViewDrops, OnlyAnExistingReadablePictureOrMovieIsTaken)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("Picture.png"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(picture));
    const QString movie = dir.filePath(QStringLiteral("Clip.mov"));
    const QString text = dir.filePath(QStringLiteral("Notes.txt"));
    const QString locked = dir.filePath(QStringLiteral("Locked.png"));
    for (const QString &path : { movie, text, locked }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte makes no playable movie, yet Clip.mov is taken, so the answer does not depend
        // on decoding the contents.
        file.write("x");
    }
    // The owner may write but not read, so a file with a good suffix is there and fails on
    // readability alone.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // A folder with a picture's suffix shows that existing under a fitting name is not enough.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Folder.png")));

    const struct
    {
        QString path;
        bool taken;
    } cases[] = {
        { picture, true },
        { movie, true },
        { text, false },
        { dir.filePath(QStringLiteral("Missing.png")), false },
        { dir.filePath(QStringLiteral("Folder.png")), false },
        { locked, QFileInfo(locked).isReadable() }, // root reads every file
    };
    for (const auto &c : cases) {
        const QString reason = KLVideoEditorView::refusalOfFile(c.path);
        EXPECT_EQ(reason.isEmpty(), c.taken) << qPrintable(c.path) << ": " << qPrintable(reason);
        if (!c.taken) {
            EXPECT_TRUE(reason.contains(QFileInfo(c.path).fileName())) << "the reason names the file";
        }
    }
}

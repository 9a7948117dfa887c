/*
 * Records which bundle belongs to which capture identifier in a folder on disk, then looks the
 * paths up and forgets one. New objects on the same folder must see what earlier ones wrote, so
 * the state lives in the folder and not in the object.
 */
#include "shared/records/KLKeptCaptures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KLKeptCaptures, RemembersEachImagesBundleUntilItIsForgotten)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("KeptCaptures"));
    const QString first = KLKeptCaptures::newIdentifier();
    const QString second = KLKeptCaptures::newIdentifier();
    EXPECT_NE(first, second);
    // A null string means success; otherwise record returns a text. Each call uses a fresh object,
    // so the second must add to what the first stored.
    ASSERT_TRUE(KLKeptCaptures(folder).record(first, QStringLiteral("/library/Images/Shot.pixmosa")).isNull());
    ASSERT_TRUE(KLKeptCaptures(folder).record(second, QStringLiteral("/library/Images/Shot2.pixmosa")).isNull());
    // Neither the group nor others may read the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // The other program, or the next run, reads it.
    const KLKeptCaptures kept(folder);
    EXPECT_EQ(kept.bundlePath(first), QStringLiteral("/library/Images/Shot.pixmosa"));
    // An identifier that was never recorded gives an empty path, the same answer as a forgotten
    // one.
    EXPECT_EQ(kept.bundlePath(KLKeptCaptures::newIdentifier()), QString());
    kept.forget({ first });
    EXPECT_EQ(kept.bundlePath(first), QString());
    EXPECT_EQ(kept.bundlePath(second), QStringLiteral("/library/Images/Shot2.pixmosa"));
}

TEST(KLKeptCaptures, NamesNoFileButByAUuid)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("KeptCaptures"));
    const KLKeptCaptures kept(folder);
    // The last name is a real UUID in braces, the form QUuid::toString gives by default; only the
    // bare form counts as an identifier.
    for (const char *name : { "../Escaped", "", "Shot", "{0b6c4c1e-27a1-4c5b-9d8e-3f2a1b0c9d8e}" }) {
        EXPECT_FALSE(KLKeptCaptures::isIdentifier(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(kept.record(QString::fromLatin1(name), QStringLiteral("/library/Images/Shot.pixmosa")).isNull()) << name;
    }
    // A refused name must be turned down before anything is written, even before the folder is
    // created.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(KLKeptCaptures::isIdentifier(KLKeptCaptures::newIdentifier()));
}

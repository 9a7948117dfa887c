// The high-resolution file player interface over a test plug-in installed
// in a plug-ins folder of the test's own: with album art, without, and with
// none installed.
#include "helper/audioengine/SonvexHighResFilePlayerInterface.h"
#include "helper/audioengine/SonvexHighResFilePlayerPlugin.h"
#include "helper/audioengine/SonvexHighResPlayerDuration.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps the "operation" entry of each status callback in order of arrival and ignores the status
// number. A callback without that entry adds an empty string, so it still shows up when the list
// is compared.
class OperationLog : public SonvexPlayerDelegate
{
public:
    void playerStatusDidChange(qint64, const QVariantMap &info) override { operations.append(info.value(QStringLiteral("operation")).toString()); }
    QStringList operations;
};

// A plug-ins folder holding the plug-in built at `library`, under the name the engine loads.
QString pluginsFolderWith(const QTemporaryDir &dir, const QString &library)
{
    // QFile::copy does not overwrite, so each folder can take one library only. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value; after a failed
    // copy the callers stop at their own check of the factory.
    EXPECT_TRUE(QFile::copy(library, dir.filePath(QStringLiteral("SonvexHighResFilePlayer.so"))));
    return dir.path();
}

} // namespace

TEST(SonvexHighResFilePlayerInterface, ForwardsThePlayerOperationsToThePlugInsPlayer)
{
    QTemporaryDir dir;
    // The folder is declared before the plug-in and so destroyed after it, which keeps the library
    // on disk while the plug-in object exists.
    SonvexHighResFilePlayerPlugin plugin(pluginsFolderWith(dir, QStringLiteral(TEST_HIGHRES_WITH_ART)));
    ASSERT_NE(plugin.factory(), nullptr);
    // An empty address gives no player even though the plug-in has loaded.
    EXPECT_EQ(SonvexHighResFilePlayerInterface::withPlayerItemURL({}, plugin), nullptr);
    auto player = SonvexHighResFilePlayerInterface::withPlayerItemURL(QStringLiteral("/music/a.flac"), plugin);
    ASSERT_TRUE(player && player->hasPlayerFromBundle());
    EXPECT_EQ(player->playerStatus(), playerstatus::kCreated);

    OperationLog log;
    player->setDelegate(&log);
    player->play();
    player->seekToTime(2.5);
    player->pause();
    player->stop();
    // Setting the delegate is itself reported, so "delegate" comes before the four calls.
    EXPECT_EQ(log.operations, (QStringList { "delegate", "play", "seek 2.5", "pause", "stop" }));
    EXPECT_EQ(player->duration(), 12.5);
    // The last seek went to 2.5, so an answer that merely remembered the seek would fail here.
    EXPECT_EQ(player->currentTime(), 3.25);
    player->setPreampGainFactor(2.0);
    EXPECT_EQ(player->preampGainFactor(), 2.0);

    QList<qint32> flags;
    player->replacePlayerWithURL(QStringLiteral("/music/b.mp3"), [&](qint32 flag, const QVariant &) { flags.append(flag); });
    EXPECT_EQ(player->playerStatus(), playerstatus::kCreated);
    player->replacePlayerWithURL(QStringLiteral("/music/c.flac"), [&](qint32 flag, const QVariant &object) {
        flags.append(flag);
        EXPECT_EQ(object.toString(), QStringLiteral("/music/c.flac"));
    });
    // The .mp3 is answered with 0 and leaves the status at created; the .flac is answered with 1
    // and prepares the player. No event loop runs in between, so both replies must arrive before
    // their calls return.
    EXPECT_EQ(flags, (QList<qint32> { 0, 1 }));
    EXPECT_EQ(player->playerStatus(), playerstatus::kPrepared);
    EXPECT_EQ(player->playerURL(), QStringLiteral("/music/c.flac"));
    EXPECT_EQ(player->albumArtImage().size(), QSize(4, 4));
}

TEST(SonvexHighResFilePlayerInterface, AnswersNoAlbumArtWhereThePlugInHasNone)
{
    QTemporaryDir dir;
    SonvexHighResFilePlayerPlugin plugin(pluginsFolderWith(dir, QStringLiteral(TEST_HIGHRES_WITHOUT_ART)));
    // The factory must exist here, so that a null image means missing art and not a plug-in that
    // failed to load.
    ASSERT_NE(plugin.factory(), nullptr);
    auto player = SonvexHighResFilePlayerInterface::withPlayerItemURL(QStringLiteral("/music/a.flac"), plugin);
    EXPECT_TRUE(player->albumArtImage().isNull());
    auto reader = SonvexHighResPlayerDuration::withPlayerItemURL(QStringLiteral("/music/a.flac"), plugin);
    EXPECT_EQ(reader->duration(), 12.5);
    EXPECT_TRUE(reader->albumArtImage().isNull());
}

TEST(SonvexHighResFilePlayerInterface, WithoutThePlugInDoesNothingAndAnswersZero)
{
    QTemporaryDir empty;
    QTemporaryDir other;
    // This file has the name the engine looks for but holds plain text, so the second folder tests
    // a failed load and the first a missing file.
    QFile notAPlugin(other.filePath(QStringLiteral("SonvexHighResFilePlayer.so")));
    ASSERT_TRUE(notAPlugin.open(QIODevice::WriteOnly));
    notAPlugin.write("not a library");
    // Closing flushes the text to disk before the plug-in is looked for.
    notAPlugin.close();
    for (const QString &folder : { empty.path(), other.path() }) {
        SonvexHighResFilePlayerPlugin plugin(folder);
        EXPECT_EQ(plugin.factory(), nullptr);
        auto player = SonvexHighResFilePlayerInterface::withPlayerItemURL(QStringLiteral("/music/a.flac"), plugin);
        // Unlike an empty address, a missing plug-in still gives an object, and callers can use it
        // without a null check.
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->hasPlayerFromBundle());
        OperationLog log;
        player->setDelegate(&log);
        player->play();
        int replies = 0;
        player->replacePlayerWithURL(QStringLiteral("/music/b.flac"), [&](qint32, const QVariant &) { ++replies; });
        EXPECT_TRUE(log.operations.isEmpty());
        // The completion is not called at all here, whereas a loaded plug-in answers a file it
        // refuses with 0.
        EXPECT_EQ(replies, 0);
        EXPECT_EQ(player->duration(), 0);
        EXPECT_EQ(player->currentTime(), 0);
        EXPECT_TRUE(player->albumArtImage().isNull());
        EXPECT_EQ(SonvexHighResPlayerDuration::withPlayerItemURL(QStringLiteral("/music/a.flac"), plugin)->duration(), 0);
    }
}

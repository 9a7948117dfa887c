/*
 * Builds movie clips from written recordings and from plain test clips, and checks what a clip
 * takes from its media, announces, maps and hands on to a copy. The recordings are real files with
 * a turned picture and sound, some with a property list beside them that names the sound tracks.
 * Clips are mostly added to a movie's manager before anything else happens, since sound, cuts and
 * transition instructions are looked up there. The notification test works on a clip that stands
 * alone.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/foundation/PropertyList.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using movietest::TestMovie;

namespace {

// A screen recording of 160 × 96 pixels turned a quarter, two seconds, with
// the microphone's and the computer's sound, in a folder of its own.
QString writtenRecording(const QString &folder, int soundTracks = 2)
{
    const QString directory = testsupport::pathInHome(folder);
    EXPECT_TRUE(QDir().mkpath(directory));
    testsupport::MovieClip clip;
    clip.size = { 160, 96 };
    clip.framesPerSecond = 10;
    clip.frameCount = 20;
    clip.rotation = 90;
    // With no sound tracks the audio flag is off, so the file holds just the picture.
    clip.audio = soundTracks > 0;
    clip.audioTrackCount = soundTracks;
    const QString path = directory + QStringLiteral("/Recording.mov");
    const QString error = testsupport::writeMovieClip(path, clip);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    return path;
}

// Puts the property list into the movie's own folder, where the clip looks for it. Each entry maps
// a title to the index of a sound track, counted from 0. It has to be written before the clip
// loads its sound.
void writeMetaData(const QString &moviePath, const QVariantMap &entries)
{
    const QString path = QFileInfo(moviePath).path() + QStringLiteral("/MetaData.plist");
    ASSERT_FALSE(platform::PropertyList::writeFile(path, entries, platform::PropertyList::Format::Xml));
}

// Makes a new clip for each call, so titles loaded earlier are not reused. The clip joins the
// manager before loadAudioTracks(), because the audio clips are then read back through the
// manager's queries.
QStringList titlesOfClipSound(KLMovieTimeManager &manager, const QString &moviePath)
{
    const std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(moviePath, KLAsset::kVideoAsset));
    manager.addTimelineObject(clip);
    clip->loadAudioTracks();
    QStringList titles;
    for (const std::shared_ptr<KLAudioTrack> &audio : manager.queries().audioTracksOfClip(*clip))
        titles.append(audio->trackTitle());
    return titles;
}

} // namespace

TEST(KLMovieClip, ARecordingBecomesAClipWithItsSound)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const QString path = writtenRecording(QStringLiteral("Capture.pixmosa/Original"));
    writeMetaData(path, { { QStringLiteral("Microphone"), qint64(0) }, { QStringLiteral("Computer Audio"), qint64(1) } });

    const auto asset = std::make_shared<KLAsset>(path, KLAsset::kVideoAsset);
    const std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(asset);
    movie->manager().addTimelineObject(clip);
    clip->loadAudioTracks();

    ASSERT_TRUE(clip->videoTrack());
    // The picture's size is the stored one and the turn is kept beside it. The original bounds are
    // not turned either: 160 x 96, not 96 x 160.
    EXPECT_EQ(clip->videoTrack()->naturalSize, QSize(160, 96));
    EXPECT_EQ(clip->videoTrack()->rotation, 90);
    EXPECT_EQ(clip->originalBounds(), QRectF(0, 0, 160, 96));
    // 20 frames at 10 frames per second.
    EXPECT_DOUBLE_EQ(clip->duration(), 2.0);
    clip->setDuration(99);
    EXPECT_DOUBLE_EQ(clip->duration(), 2.0) << "a clip lasts as long as its video track";
    EXPECT_TRUE(clip->visible());
    EXPECT_TRUE(clip->isValid());

    const KLAudioTrackList sound = movie->manager().queries().audioTracksOfClip(*clip);
    // Stops the test when the count is wrong, because the loop and the title checks index the
    // list.
    ASSERT_EQ(sound.size(), 2);
    for (qsizetype index = 0; index < 2; ++index) {
        const KLAudioTrack &audio = *sound.at(index);
        EXPECT_EQ(audio.childIndex(), index);
        EXPECT_EQ(audio.type(), kKLAudioClipObjectType);
        EXPECT_EQ(audio.keyTimelineObjectId(), clip->timelineObjectId());
        EXPECT_EQ(audio.trackIndex(), clip->trackIndex());
        EXPECT_EQ(audio.volume(), 1.0);
        // The sound has a margin, since encoded sound need not end exactly with the last frame.
        EXPECT_NEAR(audio.duration(), 2.0, 0.05);
        EXPECT_EQ(audio.realStartTime(), clip->realStartTime()) << "the sound follows the clip's timing";
    }
    EXPECT_EQ(sound.at(0)->trackTitle(), QStringLiteral("Microphone"));
    EXPECT_EQ(sound.at(1)->trackTitle(), QStringLiteral("Computer Audio"));
}

// A clip whose file is gone has no length and is not valid, but adding it to the manager neither
// fails nor drops it.
TEST(KLMovieClip, AMissingMovieGivesAClipOfNoLength)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip
        = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(testsupport::pathInHome(QStringLiteral("gone.mov")), KLAsset::kVideoAsset));
    EXPECT_EQ(clip->duration(), 0);
    EXPECT_FALSE(clip->isValid());
    movie->manager().addTimelineObject(clip);
    EXPECT_EQ(movie->manager().queries().movieClips(), KLClipList { clip }) << "the project keeps it and says what is missing";
}

// Titles come from "MetaData.plist" where it names a track that exists, else
// by position when there are several tracks, else none.
TEST(KLMovieClip, SoundTracksAreTitledFromTheMetaData)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const QString twoTracks = writtenRecording(QStringLiteral("Two"));
    // The second case swaps the two titles, which shows that the property list goes before the
    // position. The third names track 5 of a file with two, so that entry is ignored and the
    // titles follow the position again.
    const struct
    {
        QVariantMap metaData;
        QStringList titles;
    } cases[] = {
        { {}, { QStringLiteral("Microphone"), QStringLiteral("Computer Audio") } },
        { { { QStringLiteral("Microphone"), qint64(1) }, { QStringLiteral("Computer Audio"), qint64(0) } },
          { QStringLiteral("Computer Audio"), QStringLiteral("Microphone") } },
        { { { QStringLiteral("Microphone"), qint64(5) } }, { QStringLiteral("Microphone"), QStringLiteral("Computer Audio") } },
    };
    for (const auto &sample : cases) {
        // All cases share one recording, so the property list of the case before has to go first.
        // An empty map then tests a folder with no property list at all.
        QFile::remove(QFileInfo(twoTracks).path() + QStringLiteral("/MetaData.plist"));
        if (!sample.metaData.isEmpty())
            writeMetaData(twoTracks, sample.metaData);
        EXPECT_EQ(titlesOfClipSound(movie->manager(), twoTracks), sample.titles);
    }
    // One track and no property list: the list holds one entry with an empty title, so the sound
    // was loaded but not named.
    EXPECT_EQ(titlesOfClipSound(movie->manager(), writtenRecording(QStringLiteral("One"), 1)), QStringList { QString() });
}

TEST(KLMovieClip, MediaTimeOfAPlayedOffsetStaysWithinTheTrim)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(0, 10);
    movie->manager().addTimelineObject(clip);
    // The trim is handed to the clip itself, while the cut is a timeline object of its own that
    // names the clip as its parent.
    clip->setTrim(std::make_shared<KLAddonTimelineObject>(2, 8, kKLTrimObjectType));
    const auto cut = std::make_shared<KLAddonTimelineObject>(3, 4, kKLCutObjectType);
    cut->setParentTimelineObjectId(clip->timelineObjectId());
    movie->manager().addTimelineObject(cut);
    const struct
    {
        double offset;
        double media;
    } cases[] = { { 0, 2 }, { 0.5, 2.5 }, { 1.5, 4.5 }, { 5.9, 8 }, { 50, 8 } };
    for (const auto &sample : cases)
        EXPECT_DOUBLE_EQ(clip->clipTime(sample.offset), sample.media) << sample.offset;
}

TEST(KLMovieClip, ChangesAreAnnouncedByTheClip)
{
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(0, 10);
    movietest::NotificationCounter counter({ kClipVisibleStateChange, kKLMovieClipUpdated, kClipRotationAngleChange,
                                             KLCompositionInstructionDidChangeNotification, kClipBoundsChangeNotification });
    std::vector<QString> order;
    // An empty name takes every notification of this sender, so the order of different ones can be
    // seen. The sender is given as the clip's KLTimelineObject part, whose address may differ from
    // that of the whole object.
    platform::ObserverToken visibility = platform::NotificationCenter::defaultCenter().addObserver(
        QString(), static_cast<const KLTimelineObject *>(clip.get()),
        [&](const platform::Notification &notification) { order.push_back(notification.name); });
    clip->setVisible(false);
    // Checked before any other change, as the observer goes on adding names to the list.
    EXPECT_EQ(order, (std::vector<QString> { kClipVisibleStateChange, kKLMovieClipUpdated }));
    clip->setFinalBounds(QRectF(1, 2, 3, 4));
    clip->setClipRotationAngle(30);
    clip->setJoinMethod(kKLJoinFill);
    // setFinalBounds() does not send this notification, so code that needs to know of such a
    // change cannot wait for it.
    EXPECT_EQ(counter.count(kClipBoundsChangeNotification), 0);
    EXPECT_EQ(counter.count(kClipRotationAngleChange), 1);
    EXPECT_EQ(counter.count(KLCompositionInstructionDidChangeNotification), 1);
    EXPECT_EQ(clip->originalBounds(), QRectF(0, 0, 1920, 1080));

    const auto asset = std::make_shared<KLAsset>(QStringLiteral("/nowhere.mov"), KLAsset::kVideoAsset);
    clip->setAsset(asset);
    // setVisible() has already counted one kKLMovieClipUpdated, so the counter starts again before
    // the asset's notification.
    counter.clear();
    // Sent in the asset's name, not the clip's: the clip listens to the asset it was given last
    // and passes the news on as its own update.
    platform::NotificationCenter::defaultCenter().post(kMovieAssetsPathChanged, asset.get());
    EXPECT_EQ(counter.count(kKLMovieClipUpdated), 1) << "a relinked file";
}

TEST(KLMovieClip, TransitionsListTheBeginningEndsFirst)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(0, 10);
    movie->manager().addTimelineObject(clip);
    // Both ends last 2 seconds and carry the same instruction identifier, which ties them to the
    // instruction registered further down.
    auto endOf = [&](quint64 alignment) {
        auto end = std::make_shared<KLMovieTransitionObject>();
        end->setAlignmentType(alignment);
        end->setDuration(2);
        end->setInstructionID(QStringLiteral("I"));
        return end;
    };
    const auto goingOut = endOf(KLMovieTransitionObject::kEndAlignment);
    const auto comingIn = endOf(KLMovieTransitionObject::kBeginAlignment);
    // The end is added first on purpose: the expected order is then not the order of adding.
    clip->addTransition(goingOut);
    clip->addTransition(comingIn);
    EXPECT_EQ(clip->transitions(), (QList<std::shared_ptr<KLMovieTransitionObject>> { comingIn, goingOut }));

    // The transitions alone do not widen the clip's time. The instruction has to be in the manager
    // before they count.
    EXPECT_FALSE(clip->includesTimeWithTransition(11)) << "no instruction is registered";
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setInstructionID(QStringLiteral("I"));
    instruction->setBeginTransition(comingIn);
    instruction->setEndTransition(goingOut);
    movie->manager().addTimelineObject(instruction);
    // With the instruction the clip of 0 to 10 reaches 2 seconds further on both sides, from -2 to
    // 12. The limit of -2 itself belongs to it, and 12.1 is outside.
    EXPECT_TRUE(clip->includesTimeWithTransition(11.5));
    EXPECT_TRUE(clip->includesTimeWithTransition(-2));
    EXPECT_FALSE(clip->includesTimeWithTransition(12.1));
}

// A clip's copy stands alone: the same media and placement, no identifier,
// no key, no cuts and (for a source with an identifier) no trim.
TEST(KLMovieClip, ACopyStandsAlone)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(3, 10, 1, QRectF(0, 0, 640, 480));
    clip->setAsset(std::make_shared<KLAsset>(QStringLiteral("/somewhere/clip.mov"), KLAsset::kVideoAsset));
    clip->setLayerIndex(1);
    clip->setClipRotationAngle(15);
    clip->setJoinMethod(kKLJoinFit);
    movie->manager().addTimelineObject(clip);
    clip->setTrim(std::make_shared<KLAddonTimelineObject>(1, 5, kKLTrimObjectType));
    const auto cut = std::make_shared<KLAddonTimelineObject>(2, 3, kKLCutObjectType);
    cut->setParentTimelineObjectId(clip->timelineObjectId());
    movie->manager().addTimelineObject(cut);

    const std::shared_ptr<KLMovieClip> copy = clip->copyWithAnnotations();
    // The same asset object, not a second one for the same file.
    EXPECT_EQ(copy->asset(), clip->asset());
    // Without an identifier the copy cannot be taken for its source, and objects that name the
    // source as parent do not belong to the copy.
    EXPECT_TRUE(copy->timelineObjectId().isEmpty());
    EXPECT_TRUE(copy->keyTimelineObjectId().isEmpty());
    EXPECT_TRUE(copy->cuts().isEmpty());
    EXPECT_FALSE(copy->trim());
    EXPECT_EQ(copy->trackIndex(), 1);
    EXPECT_EQ(copy->layerIndex(), 1u);
    EXPECT_EQ(copy->clipRotationAngle(), 15);
    EXPECT_EQ(copy->joinMethod(), kKLJoinFit);
    EXPECT_EQ(copy->finalBounds(), clip->finalBounds());
    EXPECT_EQ(copy->start(), 3);
    // The cut is not lost: cuts() is empty, but the copy carries one cut in timelineObjectCuts().
    // Code that copies clips has to look there for it.
    EXPECT_EQ(copy->timelineObjectCuts().size(), 1);
}

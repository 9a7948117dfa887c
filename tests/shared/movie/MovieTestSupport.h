#pragma once

#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeManagerDelegate.h"

#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class KLAddonTimelineObject;
class KLAudioTrack;
class KLMovieAnnotation;
class KLMovieClip;
class KLPrimaryTimelineObject;
class KLStraightArrow;
class KLUndoManager;
class KLVolumeLevelObject;

namespace movietest {

// A movie as the model sees one: it owns its time manager, assets and undo
// manager and plays like a player whose item is rebuilt at each refresh (its
// length is the model's as of the last refresh).
class TestMovie : public KLMovieInterface, public KLMovieTimeManagerDelegate
{
public:
    // A project of the size, loaded and with its refresh enabled (or still
    // loading).
    static std::shared_ptr<TestMovie> make(const QSizeF &size = { 1920, 1080 }, bool loaded = true);

    std::shared_ptr<KLMovieTimeManager> timeManager() const override { return mManager; }
    KLAssetsManager &assetManager() override { return mAssets; }
    double currentTime() const override { return mCurrentTime; }
    double duration() const override { return mDuration; }
    void setMovieTime(double seconds) override { mCurrentTime = seconds; }
    void gotoBegining() override;
    std::shared_ptr<KLMovieClip> baseClip() const override { return mBaseClip; }
    void loadAudioTrackOldVersionAttributesForMovieClip(const std::shared_ptr<KLMovieClip> &clip) override;
    void timeManagerDidUpdate(KLMovieTimeManager &manager, const KLMovieUpdate &update) override;

    KLMovieTimeManager &manager() const { return *mManager; }
    KLUndoManager &undo() const { return *mUndo; }
    std::shared_ptr<KLUndoManager> undoManager() const { return mUndo; }
    void setBaseClip(const std::shared_ptr<KLMovieClip> &clip) { mBaseClip = clip; }

    QList<KLMovieUpdate> updates;
    int wentToBeginning = 0;
    QList<std::shared_ptr<KLMovieClip>> olderProjectClips;

private:
    TestMovie() = default;

    std::shared_ptr<KLMovieTimeManager> mManager;
    std::shared_ptr<KLUndoManager> mUndo;
    KLAssetsManager mAssets;
    std::shared_ptr<KLMovieClip> mBaseClip;
    double mCurrentTime = 0.0;
    double mDuration = 0.0;
};

// Runs what the current turn of the event loop queued: the refresh, the
// automatic undo group's close. Work that this queues runs at the next call.
void finishTurn();
// Runs turns until nothing is queued any more.
void settle();

// A clip without media on a track, visible, its bounds those given.
std::shared_ptr<KLMovieClip> clipOf(double start, double duration, qint64 track = 0,
                                    const QRectF &bounds = QRectF(0, 0, 1920, 1080));
// A shape annotation (tool "820") over the span.
std::shared_ptr<KLMovieAnnotation> annotationOf(double start, double duration, qint64 track = 0);
// A straight arrow from (x1, y1) to (x2, y2), 4 points wide, turned by the angle in degrees.
std::shared_ptr<KLStraightArrow> arrowOf(const QPointF &from, const QPointF &to, double degrees);
// An audio clip of a clip's sound, keyed to it.
std::shared_ptr<KLAudioTrack> audioOf(const KLMovieClip &clip, qint64 childIndex, double duration);
// A cut of the clip or audio clip over the span, in its own time, keyed to it.
std::shared_ptr<KLAddonTimelineObject> cutOf(const KLPrimaryTimelineObject &parent, double start, double end);
// A volume level of the audio clip, in its own time.
std::shared_ptr<KLVolumeLevelObject> levelFor(const KLAudioTrack &parent, double start, double end, float volume);
// A small movie (32 x 24) of the length written to the path: video at the
// frame rate unless `video` is false, and that many sound tracks. Empty on
// success, else what failed.
QString writeSmallMovie(const QString &path, double seconds, int soundTracks = 0, bool video = true, int framesPerSecond = 10);
// The spans of levels, in order.
QList<QPair<double, double>> levelSpans(const QList<std::shared_ptr<KLVolumeLevelObject>> &levels);

// The whole model as text, one line per object, in the orders that matter
// to it: clips in clip order with their trims, cuts, transitions and
// animations; annotations in drawing order; audio clips under their clip by
// index with their levels; the background music; the transitions; the
// canvas, crop and timeline trim. Times in their shortest exact form.
QString dumpModel(const KLMovieTimeManager &manager);
// The same without what a saved project does not hold: the identifiers of
// the canvas and the clips' bounds, which every load makes anew, and the
// clips' original bounds, which are their movies' sizes again once read.
QString dumpSavedModel(const KLMovieTimeManager &manager);

// Counts the notifications of the names given, by name, from any sender.
class NotificationCounter
{
public:
    explicit NotificationCounter(const QStringList &names);
    int count(const QString &name) const { return mCounts.value(name); }
    QList<platform::Notification> posted(const QString &name) const { return mPosted.value(name); }
    void clear();

private:
    QMap<QString, int> mCounts;
    QMap<QString, QList<platform::Notification>> mPosted;
    std::vector<platform::ObserverToken> mTokens;
};

} // namespace movietest

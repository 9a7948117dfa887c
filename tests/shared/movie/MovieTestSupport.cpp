/*
 * Supplies the movie model tests with a wired-up movie, ready-made timeline objects and a text
 * form of the model to compare. TestMovie::make() joins a time manager, an undo manager and the
 * movie as delegate, then loads a project. The builder functions return loose objects that the
 * caller adds to the manager. Since the model queues work on the event loop, tests run turns
 * before looking at its results. The dump functions read the manager through its queries and put
 * the text together from small formatting helpers.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/graphics/Color.h"

#include "testsupport/MovieClip.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace movietest {

std::shared_ptr<TestMovie> TestMovie::make(const QSizeF &size, bool loaded)
{
    // The constructor is private, so std::make_shared cannot reach it. The shared pointer has to
    // exist before the manager is created, because create() takes it.
    std::shared_ptr<TestMovie> movie(new TestMovie);
    movie->mUndo = std::make_shared<KLUndoManager>();
    movie->mManager = KLMovieTimeManager::create(movie);
    // The delegate is a raw pointer back to the movie, which itself owns the manager.
    movie->mManager->setDelegate(movie.get());
    movie->mManager->setUndoManager(movie->mUndo);
    movie->mManager->loadProjectOfSize(size);
    if (loaded) {
        // Enables the refresh, lets the queued work run and then drops the updates it reported, so
        // a test starts with an empty list and sees only what it causes. With `loaded` false none
        // of this happens and the project is still loading.
        movie->mManager->refresh().finishLoading();
        settle();
        movie->updates.clear();
    }
    return movie;
}

void TestMovie::gotoBegining()
{
    mCurrentTime = 0.0;
    // Counted, since a current time of 0 alone would not tell a call from a movie that was at the
    // beginning already.
    ++wentToBeginning;
}

void TestMovie::loadAudioTrackOldVersionAttributesForMovieClip(const std::shared_ptr<KLMovieClip> &clip)
{
    // Only records the clip, so a test can check which clips were handed over; no audio attributes
    // are loaded.
    olderProjectClips.append(clip);
}

void TestMovie::timeManagerDidUpdate(KLMovieTimeManager &manager, const KLMovieUpdate &update)
{
    updates.append(update);
    // The length is sampled here and nowhere else: after an edit duration() still gives the old
    // value until the next update arrives, and it is 0 before the first.
    mDuration = manager.queries().playerDuration();
}

void finishTurn()
{
    QCoreApplication::processEvents();
}

// Runs a fixed number of turns and does not look at the queue. The chain described below has three
// links, so four turns leave one to spare; a longer chain in the model needs a higher count here.
void settle()
{
    // The longest chain the model queues: a refresh, the duration
    // notification it posts, the undo group's close.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
}

// The second argument is a length, not an end, unlike in cutOf() and levelFor(). The clip belongs
// to no manager until the caller adds it.
std::shared_ptr<KLMovieClip> clipOf(double start, double duration, qint64 track, const QRectF &bounds)
{
    auto clip = std::make_shared<KLMovieClip>();
    clip->setStart(start);
    clip->setDuration(duration);
    clip->setTrackIndex(track);
    clip->setVisible(true);
    clip->setOriginalBounds(bounds);
    return clip;
}

std::shared_ptr<KLMovieAnnotation> annotationOf(double start, double duration, qint64 track)
{
    auto annotation = std::make_shared<KLMovieAnnotation>();
    const std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->moveToLocation(QPointF(200, 150));
    shape->setSize(QSizeF(200, 100));
    shape->setProperties({ { kStrokeKey, 1 },
                           { kStrokeWidthKey, 3 },
                           { kStrokeColorKey, QVariant::fromValue(platform::Color { 1, 0, 0, 1 }) } });
    shape->setToolId(QStringLiteral("820"));
    annotation->setAnnotation(shape);
    annotation->setStart(start);
    annotation->setDuration(duration);
    annotation->setTrackIndex(track);
    return annotation;
}

std::shared_ptr<KLStraightArrow> arrowOf(const QPointF &from, const QPointF &to, double degrees)
{
    auto arrow = std::make_shared<KLStraightArrow>();
    arrow->initStraightArrowWithLayer(nullptr, nullptr);
    arrow->setProperties({ { kArrowKey, KLStraightArrow::kStraightShaft }, { kStrokeWidthKey, 4 } });
    // Goes through the steps of drawing by hand: each creation call works from the location set
    // just before it, so `from` must precede the first and `to` the second. The rotation comes
    // last because it turns the finished line.
    arrow->moveToLocation(from);
    arrow->initialLineCreation();
    arrow->moveToLocation(to);
    arrow->continueLineCreation();
    arrow->rotateByAngle(degrees);
    return arrow;
}

std::shared_ptr<KLAudioTrack> audioOf(const KLMovieClip &clip, qint64 childIndex, double duration)
{
    auto audio = std::make_shared<KLAudioTrack>();
    audio->setDuration(duration);
    audio->setChildIndex(childIndex);
    audio->setTrackIndex(clip.trackIndex());
    // The clip's identifier is read at this moment, so the clip must already have the one it will
    // keep. An audio clip with an empty key would be dumped as free audio, not under its clip.
    audio->setKeyTimelineObjectId(clip.timelineObjectId());
    return audio;
}

// Only names the parent; the parent's own list of cuts is unchanged until the caller adds the cut.
std::shared_ptr<KLAddonTimelineObject> cutOf(const KLPrimaryTimelineObject &parent, double start, double end)
{
    auto cut = std::make_shared<KLAddonTimelineObject>(start, end, kKLCutObjectType);
    cut->setParentTimelineObjectId(parent.timelineObjectId());
    return cut;
}

std::shared_ptr<KLVolumeLevelObject> levelFor(const KLAudioTrack &parent, double start, double end, float volume)
{
    auto level = std::make_shared<KLVolumeLevelObject>();
    level->setParentTimelineObjectId(parent.timelineObjectId());
    // The level takes over the sound index of its audio clip along with the identifier.
    level->setChildIndex(parent.childIndex());
    level->setVolume(volume);
    level->setStart(start);
    // setEnd() works out the duration from the current start, so the start has to be set first: 2
    // and then 4 gives a duration of 2.
    level->setEnd(end);
    return level;
}

QString writeSmallMovie(const QString &path, double seconds, int soundTracks, bool video, int framesPerSecond)
{
    testsupport::MovieClip clip;
    clip.size = { 32, 24 };
    clip.framesPerSecond = framesPerSecond;
    // The length is rounded to whole frames: 1.26 s at 10 frames per second is 12.6, so 13 frames
    // or 1.3 s are written.
    clip.frameCount = int(std::lround(seconds * framesPerSecond));
    clip.video = video;
    clip.audio = soundTracks > 0;
    // Stays at 1 or more even for a silent movie; whether there is sound at all is decided by the
    // audio flag.
    clip.audioTrackCount = std::max(1, soundTracks);
    return testsupport::writeMovieClip(path, clip);
}

// Gives pairs of start and end, whereas span() below prints start and duration.
QList<QPair<double, double>> levelSpans(const QList<std::shared_ptr<KLVolumeLevelObject>> &levels)
{
    QList<QPair<double, double>> spans;
    for (const auto &level : levels)
        spans.append({ level->start(), level->end() });
    return spans;
}

namespace {

QString number(double value)
{
    // The fewest digits that read back as the same double: 0.1 stays 0.1, but 0.1 + 0.2 prints as
    // 0.30000000000000004. Two dumps therefore differ even where a value is off only in its last
    // bit.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString span(const KLTimelineObject &object)
{
    // A cut from 5 to 7 prints as (5,2).
    return QStringLiteral("(%1,%2)").arg(number(object.start()), number(object.duration()));
}

QString rect(const QRectF &value)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(number(value.x()), number(value.y()), number(value.width()), number(value.height()));
}

// Works for any list of pointers to timeline objects. The pointers must not be null; an empty list
// gives [].
template<typename List>
QString spans(const List &objects)
{
    QStringList each;
    for (const auto &object : objects)
        each.append(span(*object));
    return QLatin1Char('[') + each.join(QLatin1Char(' ')) + QLatin1Char(']');
}

QString primaryLine(const KLPrimaryTimelineObject &object)
{
    const std::shared_ptr<KLAddonTimelineObject> trim = object.timelineTrim();
    // Each arg() call fills the lowest numbers still open, so the arguments must follow the order
    // of the placeholders. The first call takes %1 and %2, the track %3 and the last call the
    // other five.
    return QStringLiteral("id=%1 key=%2 track=%3 span=%4 real=(%5,%6) trim=%7 cuts=%8")
        .arg(object.timelineObjectId(), object.keyTimelineObjectId())
        .arg(object.trackIndex())
        .arg(span(object), number(object.realStartTime()), number(object.realDuration()),
             trim ? span(*trim) : QStringLiteral("none"), spans(object.cuts()));
}

QStringList clipLines(const KLMovieTimeManager &manager)
{
    QStringList lines;
    for (const std::shared_ptr<KLMovieClip> &clip : manager.queries().movieClips()) {
        QStringList transitions;
        for (const std::shared_ptr<KLMovieTransitionObject> &end : clip->transitions())
            transitions.append(QStringLiteral("%1/%2/%3/%4").arg(end->instructionID()).arg(end->alignmentType()).arg(number(end->duration()), end->secondaryClipId()));
        QStringList zooms;
        for (const std::shared_ptr<KLMovieAnimation> &animation : clip->timelineAnimationObjects()) {
            // A zoom gets its factor appended, so one from 1 to 3 with value 2 prints as (1,2)x2.
            // Any other animation shows only its span.
            const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animation);
            zooms.append(span(*animation) + (zoom ? QLatin1Char('x') + number(zoom->zoomValue()) : QString()));
        }
        lines.append(QStringLiteral("clip %1 layer=%2 visible=%3 join=%4 bounds=%5 original=%6 angle=%7 transitions=[%8] zooms=[%9]")
                         .arg(primaryLine(*clip))
                         .arg(clip->layerIndex())
                         .arg(clip->visible())
                         .arg(clip->joinMethod())
                         .arg(rect(clip->finalBounds()), rect(clip->originalBounds()), number(clip->clipRotationAngle()),
                              transitions.join(QLatin1Char(' ')), zooms.join(QLatin1Char(' ')))
                     + (clip->linkGroup().isEmpty() ? QString() : QStringLiteral(" link=") + clip->linkGroup()));
        // Sorted in a local copy, which leaves the manager's order alone. The stable sort keeps
        // tracks of equal index in the order of the query, so the text does not vary between runs.
        KLAudioTrackList audio = manager.queries().audioTracksOfClip(*clip);
        std::stable_sort(audio.begin(), audio.end(), [](const auto &first, const auto &second) {
            return first->childIndex() < second->childIndex();
        });
        for (const std::shared_ptr<KLAudioTrack> &track : audio)
            lines.append(QStringLiteral("  audio %1 index=%2 title=%3 volume=%4 fades=(%5,%6) hidden=%7 levels=%8")
                             .arg(primaryLine(*track))
                             .arg(track->childIndex())
                             .arg(track->trackTitle())
                             .arg(number(track->volume()), number(track->fadeInDuration()), number(track->fadeOutDuration()))
                             .arg(track->isHidden())
                             .arg(spans(track->volumeLevels())));
        // A second pass, so the level lines follow after all audio lines of the clip: with two
        // tracks, both tracks come first, then the levels of the first and those of the second.
        for (const std::shared_ptr<KLAudioTrack> &track : audio)
            for (const std::shared_ptr<KLVolumeLevelObject> &level : track->volumeLevels())
                lines.append(QStringLiteral("    level %1 volume=%2").arg(span(*level), number(level->volume())));
    }
    return lines;
}

QString annotationKind(const KLMovieAnnotation &annotation)
{
    // The canvas is tested first, so it is named as such whatever annotation it holds. A bounds
    // object that represents nothing gets an empty name after the dash.
    if (annotation.isProjectCanvas())
        return QStringLiteral("canvas");
    if (const auto bounds = std::dynamic_pointer_cast<KLClipBoundsObject>(annotation.annotation()))
        return QStringLiteral("bounds-of-") + (bounds->representedObject() ? bounds->representedObject()->timelineObjectId() : QString());
    return QStringLiteral("tool-") + annotation.toolId();
}

QStringList annotationLines(const KLMovieTimeManager &manager)
{
    QStringList lines;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : manager.queries().annotations())
        lines.append(QStringLiteral("annotation %1 %2 topmost=%3")
                         .arg(annotationKind(*annotation), primaryLine(*annotation))
                         .arg(annotation->isTopmost()));
    return lines;
}

QStringList soundAndTransitionLines(const KLMovieTimeManager &manager)
{
    QStringList lines;
    // Audio keyed to another object is left out here; clipLines() prints a clip's audio beneath
    // the clip.
    for (const std::shared_ptr<KLAudioTrack> &track : manager.queries().audioTracks())
        if (track->keyTimelineObjectId().isEmpty())
            lines.append(QStringLiteral("free audio %1").arg(primaryLine(*track)));
    for (const std::shared_ptr<KLBackGroundAudioTrack> &music : manager.queries().bgAudioTracks())
        lines.append(QStringLiteral("music path=%1 volume=%2 fades=(%3,%4) loop=%5 duration=%6")
                         .arg(music->assetPath(), number(music->volume()), number(music->fadeInDuration()),
                              number(music->fadeOutDuration()))
                         .arg(music->loop())
                         .arg(number(music->duration())));
    // The two ends are named by the clips they belong to. A missing end leaves the text after
    // begin= or end= empty.
    for (const std::shared_ptr<KLMovieTransitionInstruction> &instruction : manager.queries().transitionInstructions())
        lines.append(QStringLiteral("transition %1 type=%2 duration=%3 begin=%4 end=%5")
                         .arg(instruction->instructionID())
                         .arg(instruction->transitionType())
                         .arg(number(instruction->duration()),
                              instruction->beginTransition() ? instruction->beginTransition()->parentTimelineObjectId() : QString(),
                              instruction->endTransition() ? instruction->endTransition()->parentTimelineObjectId() : QString()));
    return lines;
}

} // namespace

QString dumpModel(const KLMovieTimeManager &manager)
{
    const std::shared_ptr<KLMovieTimelineObject> kept = manager.timelineTrim();
    QStringList lines { QStringLiteral("project original=%1 final=%2 timeline-trim=%3")
                            .arg(rect(manager.originalProjectBounds()), rect(manager.finalProjectBounds()),
                                 kept ? span(*kept) : QStringLiteral("none")) };
    lines += clipLines(manager);
    lines += annotationLines(manager);
    lines += soundAndTransitionLines(manager);
    return lines.join(QLatin1Char('\n'));
}

QString dumpSavedModel(const KLMovieTimeManager &manager)
{
    // The multiline option lets ^ match at each line, not just at the start of the text.
    // "annotation canvas id=X key=" becomes "annotation canvas key=", while shape annotations keep
    // their identifiers. A bounds line loses its own identifier but still names its clip.
    static const QRegularExpression generated(QStringLiteral("^(annotation (canvas|bounds-of-\\S+)) id=\\S+"),
                                              QRegularExpression::MultilineOption);
    // Matches up to the first closing bracket. The first line of the dump has such a field too, so
    // the project's original bounds go along with those of the clips.
    static const QRegularExpression original(QStringLiteral(" original=\\([^)]*\\)"));
    return dumpModel(manager).replace(generated, QStringLiteral("\\1")).remove(original);
}

NotificationCounter::NotificationCounter(const QStringList &names)
{
    for (const QString &name : names) {
        mCounts.insert(name, 0);
        // The callback captures this, so the counter must stay where it was built while it
        // observes. The name is captured by value because it outlives the loop. A name listed
        // twice gets two observers and counts each notification double.
        mTokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [this, name](const platform::Notification &notification) {
                ++mCounts[name];
                mPosted[name].append(notification);
            }));
    }
}

void NotificationCounter::clear()
{
    // The observers stay registered, so counting goes on from zero. Until something new arrives
    // posted() returns an empty list, on which first() must not be called.
    for (auto count = mCounts.begin(); count != mCounts.end(); ++count)
        count.value() = 0;
    mPosted.clear();
}

} // namespace movietest

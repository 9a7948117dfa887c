/*
 * Represents one movie file on the timeline, with its bounds, rotation, join method, visibility
 * and transitions. Length and natural size come from the asset's video track when there is exactly
 * one, otherwise from stored or empty values. Several setters store the value first and then post
 * a notification from the clip, which is how the rest of the model follows it. The clip also
 * watches its asset for a changed path, maps play offsets to media times across trim and cuts, and
 * adds the file's sound tracks to the time manager as objects keyed to itself.
 */
#include "shared/movie/KLMovieClip.h"

#include "MovieLogging.h"
#include "ObjectNotifications.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// The track indexes that "MetaData.plist" beside the movie names, by key.
QVariantMap metaDataBeside(const QString &moviePath)
{
    const QString path = QFileInfo(moviePath).absolutePath() + QLatin1Char('/') + KLMovieClip::kMetaDataFileName;
    if (!QFileInfo::exists(path))
        return {};
    const platform::Result<QVariant> read = platform::PropertyList::readFile(path);
    if (!read) {
        qCWarning(lcMovieModel) << "Cannot read" << path << ":" << read.error().localizedDescription();
        return {};
    }
    return read->toMap();
}

} // namespace

KLMovieClip::KLMovieClip() : mJoinMethod(kKLJoinNone)
{
    setType(kKLClipObjectType);
}

KLMovieClip::~KLMovieClip() = default;

std::shared_ptr<KLMovieClip> KLMovieClip::movieClipWithAsset(const std::shared_ptr<KLAsset> &asset)
{
    auto clip = std::make_shared<KLMovieClip>();
    // The asset goes in first, because videoTrack() below reads the natural size from it.
    clip->setAsset(asset);
    clip->setStart(0.0);
    // A movie that cannot be read (a missing file) gives a clip of no length
    // until it is found again.
    const double length = asset ? asset->duration() : 0.0;
    // This length is a fallback: duration() prefers the video track's own length whenever there is
    // one.
    clip->setDuration(std::isnan(length) ? 0.0 : length);
    clip->setLayerIndex(0);
    clip->setVisible(true);
    const std::optional<platform::MediaTrack> video = clip->videoTrack();
    clip->setOriginalBounds(QRectF(QPointF(0, 0), video ? QSizeF(video->naturalSize) : QSizeF()));
    return clip;
}

void KLMovieClip::setAsset(const std::shared_ptr<KLAsset> &asset)
{
    // The old observation ends before the asset changes. The callback captures this, so the
    // observer is kept as a member and must not outlive the clip. It listens to this asset alone.
    mAssetObserver.reset();
    mAsset = asset;
    if (asset)
        mAssetObserver = platform::NotificationCenter::defaultCenter().addObserver(
            kMovieAssetsPathChanged, asset.get(), [this](const platform::Notification &) { assetWasRelinked(); });
}

void KLMovieClip::assetWasRelinked()
{
    update();
    if (const std::shared_ptr<KLMovieTimeManager> manager = timeManager())
        platform::NotificationCenter::defaultCenter().post(kKLMovieTimeManagerDurationDidUpdateNotification,
                                                           static_cast<const KLMovieTimeManager *>(manager.get()));
}

std::optional<platform::MediaTrack> KLMovieClip::videoTrack() const
{
    const std::shared_ptr<platform::MediaAsset> media = mAsset ? mAsset->avAsset() : nullptr;
    if (!media)
        return std::nullopt;
    const QList<platform::MediaTrack> video = media->tracksWithKind(platform::MediaKind::Video);
    // Exactly one video track is required; with none or several the clip counts as having no
    // picture, so duration() uses the stored value.
    if (video.size() != 1)
        return std::nullopt;
    return video.first();
}

bool KLMovieClip::isValid() const
{
    // An unreadable movie can report NaN, which compares false here and so is not valid.
    return mAsset && mAsset->duration() > 0.0;
}

void KLMovieClip::setVisible(bool visible)
{
    mVisible = visible;
    postFromObject(kClipVisibleStateChange, *this);
    update();
}

void KLMovieClip::setOriginalBounds(const QRectF &bounds)
{
    mOriginalBounds = bounds;
    // Setting the original bounds resets the final ones, so a caller that wants different final
    // bounds must set them afterwards, as copyInto() does.
    mFinalBounds = bounds;
}

void KLMovieClip::setClipRotationAngle(double degrees)
{
    mClipRotationAngle = degrees;
    postFromObject(kClipRotationAngleChange, *this);
}

void KLMovieClip::setJoinMethod(quint64 method)
{
    mJoinMethod = method;
    postFromObject(KLCompositionInstructionDidChangeNotification, *this);
}

void KLMovieClip::update()
{
    postFromObject(kKLMovieClipUpdated, *this);
}

QList<std::shared_ptr<KLMovieAnnotation>> KLMovieClip::annotations() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    return manager ? manager->annotationOrder().annotationsOfClip(*this) : QList<std::shared_ptr<KLMovieAnnotation>>();
}

QList<std::shared_ptr<KLMovieTransitionObject>> KLMovieClip::transitions() const
{
    // Sorts a copy, so mTransitions keeps the order of adding; the stable sort keeps that order
    // among transitions of equal alignment.
    QList<std::shared_ptr<KLMovieTransitionObject>> sorted = mTransitions;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::shared_ptr<KLMovieTransitionObject> &first, const std::shared_ptr<KLMovieTransitionObject> &second) {
                         return first->alignmentType() < second->alignmentType();
                     });
    return sorted;
}

void KLMovieClip::addTransition(const std::shared_ptr<KLMovieTransitionObject> &transition)
{
    if (transition)
        mTransitions.append(transition);
}

void KLMovieClip::removeTransition(const std::shared_ptr<KLMovieTransitionObject> &transition)
{
    mTransitions.removeOne(transition);
}

// Widens the clip's span by its transitions, but only where the transition's instruction also has
// one on the opposite side. A clip from 10 to 15 with a begin transition of 1 second, whose
// instruction has an end transition, covers 9 to 15, both ends included. Without a manager no
// instruction is found and the plain span is used.
bool KLMovieClip::includesTimeWithTransition(double time) const
{
    double from = realStartTime();
    double to = from + realDuration();
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    for (const std::shared_ptr<KLMovieTransitionObject> &end : mTransitions) {
        const std::shared_ptr<KLMovieTransitionInstruction> instruction
            = manager ? manager->queries().timelineInstructionWithInstructionIdentifier(end->instructionID()) : nullptr;
        if (!instruction)
            continue;
        if (end->alignmentType() == KLMovieTransitionObject::kBeginAlignment && instruction->endTransition())
            from -= end->duration();
        else if (end->alignmentType() == KLMovieTransitionObject::kEndAlignment && instruction->beginTransition())
            to += end->duration();
    }
    return from <= time && time <= to;
}

double KLMovieClip::duration() const
{
    if (const std::optional<platform::MediaTrack> video = videoTrack())
        return video->duration.seconds();
    return storedDuration();
}

double KLMovieClip::realStartTime() const
{
    return mIsOldMovieDocument ? start() : KLPrimaryTimelineObject::realStartTime();
}

// Turns an offset within the clip as played into a time within its media. With a trim starting at
// 2 and a cut of 3 seconds at 5, offset 4 becomes 6, passes the cut and gives 9. Each test uses
// the time already shifted by earlier cuts, so the cuts must come in ascending order. The result
// never exceeds the trim's end, or the clip's duration when there is no trim.
double KLMovieClip::clipTime(double offset) const
{
    const std::shared_ptr<KLAddonTimelineObject> ownTrim = trim();
    double time = offset + (ownTrim ? ownTrim->start() : 0.0);
    for (const std::shared_ptr<KLAddonTimelineObject> &cut : effectiveCuts())
        if (time >= cut->start())
            time += cut->duration();
    return std::min(time, ownTrim ? ownTrim->end() : duration());
}

QString KLMovieClip::audioTrackTitle(qint64 index, qint64 count, const QVariantMap &metaData) const
{
    // An index from the metadata counts only if it is a number below the track count. Otherwise,
    // in a file with several tracks, the first is titled as the microphone and the others as
    // computer audio; a lone track stays untitled.
    for (const QString &key : { kMicrophoneTrackKey, kComputerAudioTrackKey }) {
        bool isNumber = false;
        const qint64 named = metaData.value(key).toLongLong(&isNumber);
        if (metaData.contains(key) && isNumber && named < count && named == index)
            return key;
    }
    if (count > 1)
        return index == 0 ? kMicrophoneTrackKey : kComputerAudioTrackKey;
    return {};
}

void KLMovieClip::loadAudioTracks()
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const std::shared_ptr<platform::MediaAsset> media = mAsset ? mAsset->avAsset() : nullptr;
    if (!manager || !media)
        return;
    const QVariantMap metaData = metaDataBeside(mAsset->path());
    const QList<platform::MediaTrack> sound = media->tracksWithKind(platform::MediaKind::Audio);
    for (qsizetype index = 0; index < sound.size(); ++index) {
        auto audio = std::make_shared<KLAudioTrack>(mAsset, sound.at(index));
        audio->setTrackIndex(trackIndex());
        audio->setType(kKLAudioClipObjectType);
        audio->setChildIndex(index);
        // This key links the sound to its clip; KLMovieComposer::usesSoundOf() searches by it, so
        // the clip needs its identifier before this runs.
        audio->setKeyTimelineObjectId(timelineObjectId());
        // Files carry no volume of their own that the media facility reads: the tracks play as recorded.
        audio->setVolume(1.0);
        audio->setTrackTitle(audioTrackTitle(index, sound.size(), metaData));
        manager->addTimelineObject(audio);
    }
}

std::shared_ptr<KLTimelineObject> KLMovieClip::newInstance() const
{
    return std::make_shared<KLMovieClip>();
}

void KLMovieClip::copyInto(KLTimelineObject &copy) const
{
    KLPrimaryTimelineObject::copyInto(copy);
    // The cast holds for an object made by newInstance(), so copy must be a KLMovieClip.
    auto &made = static_cast<KLMovieClip &>(copy);
    // Goes through the setter so that the copy observes the asset itself. The plain member writes
    // that follow avoid the notifications that setters such as setVisible() post.
    made.setAsset(mAsset);
    made.mJoinMethod = mJoinMethod;
    made.mLayerIndex = mLayerIndex;
    made.mVisible = mVisible;
    made.setOriginalBounds(mOriginalBounds);
    // Must come after setOriginalBounds(), which overwrites the final bounds.
    made.mFinalBounds = mFinalBounds;
    made.mClipRotationAngle = mClipRotationAngle;
    made.setTrackIndex(trackIndex());
    made.mFitToCrop = mFitToCrop;
    // The trim is duplicated, not shared, so trimming the copy leaves this clip as it is.
    if (const std::shared_ptr<KLAddonTimelineObject> ownTrim = trim())
        made.setTrim(ownTrim->copyAs<KLAddonTimelineObject>());
    made.setKeyTimelineObjectId({});
}

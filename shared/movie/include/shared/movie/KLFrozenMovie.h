#pragma once

#include "platform/av/MediaAsset.h"
#include "platform/av/MediaTrack.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class KLDrawableObject;
class KLMovieTimeManager;

// An immutable copy of everything a render of the movie reads: the canvas
// and its crop, the clips with their media, times, cuts, bounds,
// transitions and zooms, the annotations with copies of their drawables, the
// audio clips with their sound settings and levels, and the background
// music. The export renders on worker threads while the user may keep
// editing: rendering code reads only such a copy, never the live model.
//
// Made on the main thread (KLMovieTimeManager::frozenCopy()); afterwards it
// shares nothing that the model changes and may be read from any thread.
// The drawables belong to the copy alone (no surfaces, no undo manager);
// draw them from one thread at a time.
class KLFrozenMovie
{
public:
    // Seconds relative to the start of the object it belongs to.
    struct Span
    {
        double start = 0.0;
        double duration = 0.0;
    };
    struct Transition
    {
        QString instructionId;
        quint64 transitionType = 0;
        quint64 alignment = 0;
        double duration = 0.0;
        QString secondaryClipId;
    };
    struct Zoom
    {
        Span span;
        double zoomValue = 0.0;
        quint64 zoomType = 0;
        QRectF zoomCanvasRect;
    };
    struct Clip
    {
        QString identifier;
        QString assetPath;
        std::shared_ptr<const platform::MediaAsset> media;
        qint64 trackIndex = 0;
        quint64 layerIndex = 0;
        bool visible = false;
        quint64 joinMethod = 0;
        bool fitToCrop = false;
        double start = 0.0;
        double duration = 0.0;
        double realStart = 0.0;
        double realDuration = 0.0;
        std::optional<Span> trim;
        // What composition takes out of the clip's media.
        QList<Span> effectiveCuts;
        QRectF originalBounds;
        QRectF finalBounds;
        double rotation = 0.0;
        QList<Transition> transitions;
        QList<Zoom> zooms;
    };
    struct Annotation
    {
        QString identifier;
        qint64 trackIndex = 0;
        double realStart = 0.0;
        double realEnd = 0.0;
        bool topmost = false;
        QRectF bounds;
        std::shared_ptr<KLDrawableObject> drawable;
    };
    struct VolumeLevel
    {
        Span span;
        float volume = 0.0f;
        qint64 childIndex = 0;
    };
    struct AudioClip
    {
        QString identifier;
        QString keyClipId;
        std::shared_ptr<const platform::MediaAsset> media;
        std::optional<platform::MediaTrack> track;
        qint64 childIndex = 0;
        double realStart = 0.0;
        double realDuration = 0.0;
        double volume = 1.0;
        double fadeInDuration = 0.0;
        double fadeOutDuration = 0.0;
        bool hidden = false;
        QList<VolumeLevel> levels;
    };
    struct BackgroundMusic
    {
        QString path;
        std::shared_ptr<const platform::MediaAsset> media;
        std::optional<platform::MediaTrack> track;
        double volume = 1.0;
        double fadeInDuration = 0.0;
        double fadeOutDuration = 0.0;
        bool loop = false;
    };

    static std::shared_ptr<const KLFrozenMovie> of(const KLMovieTimeManager &manager);

    QRectF projectBounds() const { return mProjectBounds; }
    QRectF cropRect() const { return mCropRect; }
    // The span of the movie kept, in timeline time.
    std::optional<Span> timelineTrim() const { return mTimelineTrim; }
    double playDuration() const { return mPlayDuration; }
    // The clips in clip order, the annotations in drawing order.
    const QList<Clip> &clips() const { return mClips; }
    const QList<Annotation> &annotations() const { return mAnnotations; }
    const QList<AudioClip> &audioClips() const { return mAudioClips; }
    const std::optional<BackgroundMusic> &backgroundMusic() const { return mBackgroundMusic; }
    // The annotations shown at the play time (both ends to the millisecond),
    // in drawing order.
    QList<const Annotation *> annotationsAtTime(double time) const;

private:
    KLFrozenMovie() = default;
    void freezeClips(const KLMovieTimeManager &manager);
    void freezeAnnotations(const KLMovieTimeManager &manager);
    void freezeSound(const KLMovieTimeManager &manager);

    QRectF mProjectBounds;
    QRectF mCropRect;
    std::optional<Span> mTimelineTrim;
    double mPlayDuration = 0.0;
    QList<Clip> mClips;
    QList<Annotation> mAnnotations;
    QList<AudioClip> mAudioClips;
    std::optional<BackgroundMusic> mBackgroundMusic;
};

#pragma once

#include "shared/movie/KLPrimaryTimelineObject.h"
#include "shared/movie/KLTrackInfo.h"

#include "platform/av/MediaTrack.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QRectF>
#include <QVariantMap>

#include <memory>
#include <optional>

class KLAsset;
class KLMovieAnnotation;
class KLMovieTransitionObject;

// One video on the timeline (type 1): a recording or an imported movie at a
// start time, trimmed and cut, drawn at a rectangle of the project canvas
// (finalBounds, in the canvas units of the project's original rectangle) with
// a rotation, filling the canvas or standing as a picture in picture over
// another clip (layerIndex 1, as the camera of a screen recording).
//
// Its duration is its video's: the time range of the movie's one video
// track, whatever is stored. Its sound becomes audio clips keyed to it
// (loadAudioTracks), which follow its timing.
//
// Announcements (sender: the clip): "ClipRotationAngleChange",
// "ClipVisibleStateChange" then "KLMovieClipUpdated" for a change of
// visibility, "KLCompositionInstructionDidChangeNotification" for a change of
// join method, and "KLMovieClipUpdated" then the time manager's duration
// notification when its asset's file was relinked ("KLAssetPathChanged").
class KLMovieClip : public KLPrimaryTimelineObject
{
public:
    static inline const QString kMovieClipVersion = QStringLiteral("2.0");
    // The property list beside a recording and its keys, each the index of
    // an audio track.
    static inline const QString kMetaDataFileName = QStringLiteral("MetaData.plist");
    static inline const QString kMicrophoneTrackKey = QStringLiteral("Microphone");
    static inline const QString kComputerAudioTrackKey = QStringLiteral("Computer Audio");

    // Type 1, no transitions, join method 3, following the crop, not yet visible.
    KLMovieClip();
    ~KLMovieClip() override;

    // A clip of the whole movie at 0, visible, its bounds its video's natural size.
    static std::shared_ptr<KLMovieClip> movieClipWithAsset(const std::shared_ptr<KLAsset> &asset);

    std::shared_ptr<KLAsset> asset() const { return mAsset; }
    void setAsset(const std::shared_ptr<KLAsset> &asset);
    // The movie's one video track; nothing without media or with several.
    std::optional<platform::MediaTrack> videoTrack() const;
    bool isValid() const;

    quint64 layerIndex() const { return mLayerIndex; }
    void setLayerIndex(quint64 index) { mLayerIndex = index; }
    bool visible() const { return mVisible; }
    void setVisible(bool visible);
    QRectF originalBounds() const { return mOriginalBounds; }
    // Sets the final bounds too.
    void setOriginalBounds(const QRectF &bounds);
    QRectF finalBounds() const { return mFinalBounds; }
    void setFinalBounds(const QRectF &bounds) { mFinalBounds = bounds; }
    double clipRotationAngle() const { return mClipRotationAngle; }
    void setClipRotationAngle(double degrees);
    quint64 joinMethod() const { return mJoinMethod; }
    void setJoinMethod(quint64 method);
    bool fitToCrop() const { return mFitToCrop; }
    void setFitToCrop(bool fit) { mFitToCrop = fit; }
    // A clip of a project of the oldest format, whose start is not mapped
    // through trims.
    bool isOldMovieDocument() const { return mIsOldMovieDocument; }
    void setIsOldMovieDocument(bool old) { mIsOldMovieDocument = old; }
    // The attributes of a clip read from an older project, for its audio settings.
    QVariantMap oldFormatAttributes() const { return mOldFormatAttributes; }
    void setOldFormatAttributes(const QVariantMap &attributes) { mOldFormatAttributes = attributes; }
    std::shared_ptr<KLTrackInfo> trackInfo() const { return mTrackInfo; }
    void setTrackInfo(const std::shared_ptr<KLTrackInfo> &info) { mTrackInfo = info; }
    QString version() const { return kMovieClipVersion; }
    // The clips of one recording (its screen's and its camera's) share a
    // link group, so that edits of its screen clips are made to its camera
    // clip too; empty for a clip of its own. A copy is not linked.
    QString linkGroup() const { return mLinkGroup; }
    void setLinkGroup(const QString &group) { mLinkGroup = group; }

    // The annotations of the clip: those of its time manager that start
    // while it plays. Asked afresh each time, so never out of date.
    QList<std::shared_ptr<KLMovieAnnotation>> annotations() const;
    // The transition ends at the clip's edges, the beginning ones first.
    QList<std::shared_ptr<KLMovieTransitionObject>> transitions() const;
    void addTransition(const std::shared_ptr<KLMovieTransitionObject> &transition);
    void removeTransition(const std::shared_ptr<KLMovieTransitionObject> &transition);
    // Whether the play time lies in the clip's played span widened by the
    // transitions that overlap a neighbour.
    bool includesTimeWithTransition(double time) const;

    double duration() const override;
    double realStartTime() const override;
    // The time in the media of an offset into the clip's played part: the
    // trim's start and the cuts before it added, and no later than the trim's
    // end (the media's end without a trim).
    double clipTime(double offset) const;
    // Makes the clip's audio clips, keyed to it and titled from
    // "MetaData.plist" beside the movie, and adds them to the time manager.
    void loadAudioTracks();
    // Posts "KLMovieClipUpdated".
    void update();
    std::shared_ptr<KLMovieClip> copyWithAnnotations() const { return copyAs<KLMovieClip>(); }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    // The asset, placement and trim (for a source without identifier); the
    // copy is keyed to nothing.
    void copyInto(KLTimelineObject &copy) const override;

private:
    void assetWasRelinked();
    QString audioTrackTitle(qint64 index, qint64 count, const QVariantMap &metaData) const;

    std::shared_ptr<KLAsset> mAsset;
    platform::ObserverToken mAssetObserver;
    quint64 mLayerIndex = 0;
    bool mVisible = false;
    QRectF mOriginalBounds;
    QRectF mFinalBounds;
    double mClipRotationAngle = 0.0;
    bool mIsOldMovieDocument = false;
    QVariantMap mOldFormatAttributes;
    quint64 mJoinMethod;
    bool mFitToCrop = true;
    QList<std::shared_ptr<KLMovieTransitionObject>> mTransitions;
    std::shared_ptr<KLTrackInfo> mTrackInfo;
    QString mLinkGroup;
};

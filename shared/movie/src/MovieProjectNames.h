/*
 * Holds the strings by which the project XML's elements and attributes are found and written, so
 * that reading and writing share one spelling. XML names are case-sensitive, so changing a single
 * letter stops the name from matching stored files. Containers come first, then elements, then
 * attributes; the lists at the end are built from these constants and tell known names from
 * unknown ones. They copy the strings during static initialisation, so they have to stay below
 * them.
 */
#pragma once

#include <QString>
#include <QStringList>

// The element and attribute names of the project XML ("MovieElements"), as
// stored files spell them.
namespace projectxml {

inline const QString kProject = QStringLiteral("MovieElements");
inline const QString kAssetsContainer = QStringLiteral("MovieAssetsContainer");
inline const QString kClipContainer = QStringLiteral("MovieClipContainer");
inline const QString kAnnotationContainer = QStringLiteral("MovieAnnotationContainer");
inline const QString kCutContainer = QStringLiteral("MovieCutContainer");
// Stands among the containers, but is spelled without their suffix and is not part of
// kKnownContainers.
inline const QString kTimelineTrim = QStringLiteral("TimelineTrim");
inline const QString kCropContainer = QStringLiteral("MovieCropContainer");
// This name and its element kAudioClip lack the "Movie" prefix that kClipContainer and kClip have.
inline const QString kAudioClipContainer = QStringLiteral("AudioClipContainer");
inline const QString kMusicContainer = QStringLiteral("MovieBgMusicContainer");
inline const QString kVolumeLevelContainer = QStringLiteral("MovieVolumeLevelContainer");
inline const QString kTransitionContainer = QStringLiteral("MovieTransitionContainer");
inline const QString kAnimationContainer = QStringLiteral("MovieAnimationContainer");
inline const QString kJoinContainer = QStringLiteral("MovieJoinContainer");
inline const QString kTrimContainer = QStringLiteral("MovieTrimContainer");

inline const QString kAsset = QStringLiteral("Asset");
inline const QString kClip = QStringLiteral("MovieClip");
inline const QString kAnimation = QStringLiteral("Animation");
inline const QString kAnnotation = QStringLiteral("Annotation");
inline const QString kCut = QStringLiteral("Cut");
inline const QString kCrop = QStringLiteral("Crop");
inline const QString kAudioClip = QStringLiteral("AudioClip");
// This value and that of kInstruction end in "Element", unlike the others of this group, so a
// value cannot be inferred from its constant's name.
inline const QString kMusic = QStringLiteral("BgMusicElement");
inline const QString kVolumeLevel = QStringLiteral("VolumeLevel");
inline const QString kInstruction = QStringLiteral("TransitionInstructionElement");
inline const QString kTransition = QStringLiteral("Transition");

// Start and duration are shared names: the known keys of clips, volume levels and transitions all
// contain both, so a new spelling here would reach all three.
inline const QString kStartTime = QStringLiteral("StartTime");
inline const QString kDuration = QStringLiteral("Duration");
// Lower case, while the two names above are capitalised; the mixture is part of the format.
inline const QString kType = QStringLiteral("type");
inline const QString kPath = QStringLiteral("path");
inline const QString kClipVersion = QStringLiteral("ClipVersion");
inline const QString kIdentifier = QStringLiteral("Identifier");
inline const QString kJoin = QStringLiteral("join");
inline const QString kTrimStart = QStringLiteral("trimStart");
inline const QString kTrimDuration = QStringLiteral("trimDuration");
// A separate pair from kTrimStart and kTrimDuration: this one is spelled as a start and an end,
// the other as a start and a duration.
inline const QString kTimelineTrimStart = QStringLiteral("timelineTrimStart");
inline const QString kTimelineTrimEnd = QStringLiteral("timelineTrimEnd");
inline const QString kFitToCrop = QStringLiteral("fitToCrop");
inline const QString kLinkGroup = QStringLiteral("linkGroup");
inline const QString kLayerIndex = QStringLiteral("layerIndex");
inline const QString kVisible = QStringLiteral("visible");
inline const QString kClipBound = QStringLiteral("clipBound");
// Listed beside kClipBound in the clip's known keys, so either spelling counts as known and is not
// kept as an unknown attribute.
inline const QString kOlderBounds = QStringLiteral("bounds");
inline const QString kClipAngle = QStringLiteral("clipAngle");
inline const QString kOldMovieDocument = QStringLiteral("oldMovieDocument");
inline const QString kTrackIndex = QStringLiteral("trackIndex");
inline const QString kFadeIn = QStringLiteral("fadeIn");
inline const QString kFadeOut = QStringLiteral("fadeOut");
inline const QString kVolume = QStringLiteral("volume");

// The letters "Aniamtion" in this and the three names below belong to the stored format; the usual
// spelling would no longer match existing projects.
inline const QString kAnimationType = QStringLiteral("AniamtionType");
inline const QString kZoomValue = QStringLiteral("ZoomAniamtionValue");
inline const QString kZoomType = QStringLiteral("ZoomAniamtionType");
inline const QString kZoomRect = QStringLiteral("ZoomAniamtionRect");

inline const QString kClassName = QStringLiteral("ClassName");
inline const QString kToolId = QStringLiteral("ToolId");
inline const QString kTimelineObjectId = QStringLiteral("TimelineObjectId");
inline const QString kKeyTimelineObjectId = QStringLiteral("KeyTimelineObjectId");
inline const QString kAnnotationTrackIndex = QStringLiteral("AnnotationTrackIndex");
inline const QString kTopmost = QStringLiteral("TopmostAnnotation");
inline const QString kImageFileName = QStringLiteral("ImageFileName");

inline const QString kParentId = QStringLiteral("ParentTimelineObjectId");
inline const QString kCropValue = QStringLiteral("value");

inline const QString kAssetTrackIndex = QStringLiteral("assetTrackIndex");
inline const QString kTrackTitle = QStringLiteral("trackTitle");
inline const QString kHidden = QStringLiteral("AudioTrackHiddenState");

// Spelled "BG" here but "Bg" in the loop attribute below; the two must not be made alike.
inline const QString kMusicPath = QStringLiteral("BGMusicPath");
inline const QString kMusicLoop = QStringLiteral("BgMusicLoop");

// Known for volume levels, where it is an attribute of its own next to kTrackIndex.
inline const QString kChildIndex = QStringLiteral("childTrackIdIndex");

inline const QString kTransitionType = QStringLiteral("TransitionType");
inline const QString kInstructionId = QStringLiteral("TransitionInstructionId");
inline const QString kDestinationId = QStringLiteral("DestinationTrackId");
inline const QString kAlignment = QStringLiteral("TransitionAlignmentType");

inline const QString kAssetPath = QStringLiteral("AssetPath");
inline const QString kRelative = QStringLiteral("ShouldSetRelativePath");
inline const QString kRelativePath = QStringLiteral("RelativePath");
inline const QString kRealDuration = QStringLiteral("AssetRealDuration");
inline const QString kBookmark = QStringLiteral("AssetBookmark");

// The attributes of the elements whose unknown attributes are kept: those
// the reader interprets and those the writer writes itself.
inline const QStringList kClipKnownKeys { kPath, kStartTime, kDuration, kType, kLayerIndex, kVisible, kJoin, kTrimStart,
                                          kTrimDuration, kFadeIn, kFadeOut, kVolume, kFitToCrop, kTimelineTrimStart,
                                          kTimelineTrimEnd, kClipVersion, kIdentifier, kClipBound, kOlderBounds,
                                          kClipAngle, kOldMovieDocument, kTrackIndex, kLinkGroup };
// A name missing here counts as unknown, so an attribute newly read or written for volume levels
// has to be added as well, or it would also be kept as an unknown one.
inline const QStringList kVolumeLevelKnownKeys { kStartTime, kDuration, kVolume, kTrackIndex, kChildIndex, kParentId };
// Start, duration and parent are shared with the volume level list, but each list holds for its
// own element: kVolume is known there and not here.
inline const QStringList kTransitionKnownKeys { kStartTime, kDuration, kType, kDestinationId, kAlignment, kInstructionId, kParentId };

// Containers the reader knows and passes over (the last two of older projects).
inline const QStringList kKnownContainers { kCutContainer, kAnnotationContainer, kClipContainer, kAudioClipContainer,
                                            kCropContainer, kVolumeLevelContainer, kMusicContainer, kTransitionContainer,
                                            kAnimationContainer, kJoinContainer, kTrimContainer };

} // namespace projectxml

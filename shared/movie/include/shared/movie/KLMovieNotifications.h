#pragma once

#include <QString>

// The notifications of the movie model, posted on the default notification
// centre on the main thread. A timeline object is the sender as a
// `const KLTimelineObject *`, the time manager as a `const
// KLMovieTimeManager *`, the active document as the documents name it
// (KLMovieDocuments::activeDocument()). Lists of objects in the user
// information are KLTimelineObjectList values.

// A timeline object's start or duration changed (sender: the object).
inline const QString kKLMovieTimeInfoUpdatedNotification = QStringLiteral("KLMovieTimeInfoUpdatedNotification");

// The timeline's selection changed (the editor as sender): "SelectActionType"
// 0 with the objects now selected under "kSelectedObjs" (a
// KLTimelineObjectList), 1 with those that left when none is selected.
inline const QString kKLMovieTimeManagerDidUpdatSelectionNotification = QStringLiteral("KLMovieTimeManagerDidUpdatSelectionNotification");

// Objects were added, removed or replaced (sender: the time manager).
inline const QString kKLMovieTimeManagerDidUpdateAddNotification
    = QStringLiteral("KLMovieTimeManagerDidUpdateAddNotification");
inline const QString kKLMovieTimeManagerDidUpdateRemoveNotification
    = QStringLiteral("KLMovieTimeManagerDidUpdateRemoveNotification");
inline const QString kKLMovieTimeManagerDidUpdateReplaceNotification
    = QStringLiteral("KLMovieTimeManagerDidUpdateReplaceNotification");
inline const QString kKLMovieTimeManagerDidUpdateObjectsKey = QStringLiteral("KLMovieTimeManagerDidUpdateObjectsKey");
inline const QString kKLMovieTimeManagerDidUpdateReplaceRemovedObjectsKey
    = QStringLiteral("KLMovieTimeManagerDidUpdateReplaceRemovedObjectsKey");
inline const QString kKLMovieTimeManagerDidUpdateReplaceAddedObjectsKey
    = QStringLiteral("KLMovieTimeManagerDidUpdateReplaceAddedObjectsKey");

// The media of primary objects changed (sender: the time manager, or the
// clip a transition was attached to or detached from). "ChangeCompositionObjects"
// lists the objects; a volume change adds "updateComposition" and
// "updateVideo", both false.
inline const QString kChangeCompositionNotification = QStringLiteral("ChangeCompositionNotification");
inline const QString kChangeCompositionObjects = QStringLiteral("ChangeCompositionObjects");
// The user information of kChangeCompositionNotification and kKLMovieClipUpdated:
// booleans, a missing one counting as true.
inline const QString kUpdateComposionParamName = QStringLiteral("updateComposition");
inline const QString kUpdateAudioParamName = QStringLiteral("updateAudio");
inline const QString kUpdateVideoParamName = QStringLiteral("updateVideo");

// A zoom animation came or went, or the crop changed the zoom canvas
// (sender: the first clip); a clip's join method changed (sender: the clip).
inline const QString KLCompositionInstructionDidChangeNotification
    = QStringLiteral("KLCompositionInstructionDidChangeNotification");

// Sender: the time manager.
inline const QString kKLMovieTimeManagerDimensionDidUpdateNotification
    = QStringLiteral("KLMovieTimeManagerDimensionDidUpdateNotification");
inline const QString kKLMovieTimeManagerDurationDidUpdateNotification
    = QStringLiteral("KLMovieTimeManagerDurationDidUpdateNotification");
// The text begins with a lower-case k.
inline const QString kKLMovieTimeManagerTimelineUpdateNotification
    = QStringLiteral("kKLMovieTimeManagerTimelineUpdateNotification");

// Sender: the active document.
inline const QString kKLDocumentUpdateContentLayerNotification
    = QStringLiteral("KLDocumentUpdateContentLayerNotification");
// No sender.
inline const QString kReloadTimelineNotification = QStringLiteral("ReloadTimelineNotification");

// Sender: the clip.
inline const QString kClipBoundsChangeNotification = QStringLiteral("ClipBoundsChange");
inline const QString kClipBoundsChangeEndNotification = QStringLiteral("ClipBoundsChangeEnd");
inline const QString kClipRotationAngleChange = QStringLiteral("ClipRotationAngleChange");
inline const QString kClipVisibleStateChange = QStringLiteral("ClipVisibleStateChange");
// Sender: the clip or audio clip; an audio clip's carries the three update
// flags (only "updateAudio" true).
inline const QString kKLMovieClipUpdated = QStringLiteral("KLMovieClipUpdated");
// Sender: the audio clip.
inline const QString kAudioHiddenStateChangeNotification = QStringLiteral("AudioHiddenStateChangeNotification");
// Sender: the KLAsset whose file was relinked.
inline const QString kMovieAssetsPathChanged = QStringLiteral("KLAssetPathChanged");
// Any sender: a zoom animation changed.
inline const QString kKLMovieAnimationUpdated = QStringLiteral("KLMovieAnimationUpdated");

// No sender: the clips under the play position changed; the play position
// changed ("CurrentTime", seconds).
inline const QString kCurrentClipChangedNotification = QStringLiteral("CurrentClipChangedNotification");
inline const QString kCurrentClipTimeNotification = QStringLiteral("CurrentClipTimeNotification");
inline const QString kCurrentTimeKey = QStringLiteral("CurrentTime");

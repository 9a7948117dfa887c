#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <QString>
#include <QStringList>

#include <memory>

class KLAddonTimelineObject;
class KLAudioTrack;
class KLMovieClip;
class KLMovieTimeManager;
class KLMovieTransitionInstruction;
class KLMovieTransitionObject;
class KLPrimaryTimelineObject;
class KLTimelineObjectActionDatasource;
class KLUndoManager;

// Posted (sender the action) when a paste registered media files the movie
// did not know; the user info holds the new assets' paths under the key.
inline const QString kKLMovieAssetsManagerDidUpdatNotification = QStringLiteral("KLMovieAssetsManagerDidUpdatNotification");
inline const QString kKLUpdatedAssetsKey = QStringLiteral("KLUpdatedAssetsKey");

// The editing commands on the timeline's selection: copy, cut, paste,
// duplicate, delete and split at the play head, each one step of undo, and
// whether each is available now.
//
// Copies go to the in-process pasteboard under
// "KelvanoCopiedMovieAnnotationDrawObjectType" as a list of timeline objects
// held in memory. A copy stores copies; a cut stores the objects it removes
// (undo puts those very objects back), and a paste adds copies of what is
// stored, so the same content pastes again and again. Pasted annotations
// start at the player's time, moved 10 points right and down for each paste
// since the last copy (a cut's first paste lands where the annotation was),
// and scaled when the canvas's zoom changed since; pasted clips start at the
// player's time with their trim and cuts. Each pasted object opens a track of
// its own above the others.
//
// Splitting divides every selected clip under the play head in two: the
// first piece ends at the play head, the second (a copy with the same cuts,
// sound and settings) starts just after it, and a transition the play head
// lies in is divided between them. A clip within 0.1 s of either edge is not
// split, and an alert says why.
//
// Main thread only; the alerts are modal.
class KLTimelineObjectAction
{
public:
    enum CopyMode : quint64 { kCopy = 0,
                              kDuplicate = 3 };
    // A split keeps this far from a clip's edges.
    static constexpr double kSplitEdgeDistance = 0.1;
    // The second piece starts this much after the play head.
    static constexpr double kSplitOffset = 0.0001;

    KLTimelineObjectAction(KLTimelineObjectActionDatasource *datasource, std::weak_ptr<KLUndoManager> undoManager);

    KLTimelineObjectActionDatasource *datasource() const { return mDatasource; }
    qint64 pasteOffsetCounter() const { return mPasteOffsetCounter; }

    bool shouldEnableCopy() const;
    bool shouldEnableDuplicate() const { return shouldEnableCopy(); }
    bool shouldEnableCut() const;
    bool shouldEnableDelete() const;
    bool shouldEnablePaste() const;
    bool shouldEnableSplit() const;

    void copyItems() { handleCopy(kCopy); }
    void duplicateItems();
    void handleCopy(CopyMode mode);
    void cutItems();
    void pasteItems();
    void deleteItems();
    void splitItems();

    // Removes the clip's cuts that end before the trim starts.
    static void validateCutItemsForClip(KLPrimaryTimelineObject &clip, const KLAddonTimelineObject &trim);
    // A stand-alone copy of the clip with its own identifier, its trim and
    // its cuts; for the time manager given.
    static std::shared_ptr<KLMovieClip> copyOfClip(const KLMovieClip &clip, const std::shared_ptr<KLMovieTimeManager> &manager);

private:
    // Counts of the kinds in the selection that the availability rules look at.
    struct SelectionKinds;
    SelectionKinds selectionKinds(bool askCut) const;
    bool cutOrDeleteAllowed(bool askCut) const;
    KLTimelineObjectList selectedObjects() const;
    KLTimelineObjectList copiesOfSelection(int &invalidClips) const;
    void storeOnPasteboard(const KLTimelineObjectList &objects) const;
    KLTimelineObjectList storedObjects() const;
    std::shared_ptr<KLTimelineObject> pastedCopy(const KLTimelineObject &stored, QStringList &assetPaths) const;
    void placePastedAnnotation(KLTimelineObject &copy) const;
    void addAssets(const QStringList &paths) const;
    void removeObjects(const KLTimelineObjectList &objects) const;
    std::shared_ptr<KLMovieTimeManager> timeManager() const;

    bool splitClip(const std::shared_ptr<KLMovieClip> &clip, double time);
    void splitTransitions(const KLMovieClip &clip, const KLMovieClip &copy, double time);
    void divideTransition(const KLMovieTransitionObject &transition, double start, const KLMovieClip &clip,
                          const KLMovieClip &copy, double time);
    std::shared_ptr<KLMovieTransitionInstruction> instructionOf(const KLMovieTransitionObject &transition) const;
    void moveTransition(const KLMovieTransitionObject &transition, const KLMovieClip &clip, const KLMovieClip &copy);

    KLTimelineObjectActionDatasource *mDatasource;
    std::weak_ptr<KLUndoManager> mUndoManager;
    qint64 mPasteOffsetCounter = 0;
};

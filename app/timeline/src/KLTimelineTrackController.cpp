/*
 * Creates and places the cells that sit on top of clips, annotations and sounds: cuts, zoom
 * animations, volume levels and transitions. loadCells() derives them from the primary cells and
 * the movie's queries. layout() takes its vertical positions from the parents' cells, so the list
 * it gets must hold those cells too, with their frames already set.
 */
#include "app/timeline/KLTimelineTrackController.h"

#include "app/timeline/KLAudioTrackCell.h"
#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineAddonCells.h"
#include "app/timeline/KLVolumeEditCell.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTimelineTrackLayout.h"

namespace {

using Cells = std::vector<std::unique_ptr<KLMovieTimelineCell>>;

// Matches by object identity, not by value.
const KLMovieTimelineCell *cellOf(const Cells &cells, const KLTimelineObject *object)
{
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : cells)
        if (cell->representedObject().get() == object)
            return cell.get();
    return nullptr;
}

bool isParentCell(const KLMovieTimelineCell &cell)
{
    return dynamic_cast<const KLMovieClipCell *>(&cell) || dynamic_cast<const KLMovieAnnotationCell *>(&cell);
}

// Where a transition plays: from the outgoing clip's end less its length
// to the incoming clip's start and its length, over the video strip.
QRectF transitionFrame(const KLTimeline &timeline, const KLMovieTimeManager &manager, const KLMovieTransitionInstruction &transition,
                       const Cells &cells)
{
    const KLMovieTimeQueries &queries = manager.queries();
    // A transition may lack one side, at the start or end of a run of clips, so either parent can
    // come back null.
    const auto parentOf = [&](const std::shared_ptr<KLMovieTransitionObject> &side) {
        return side ? queries.timelineObjectWithIdentifier(side->parentTimelineObjectId()) : nullptr;
    };
    const std::shared_ptr<KLPrimaryTimelineObject> outgoing = parentOf(transition.endTransition());
    const std::shared_ptr<KLPrimaryTimelineObject> incoming = parentOf(transition.beginTransition());
    // The outgoing clip lends its vertical position and height where there is one, otherwise the
    // incoming clip does.
    const KLMovieTimelineCell *reference = cellOf(cells, outgoing ? outgoing.get() : incoming.get());
    if (!reference)
        return {};
    const double length = transition.duration();
    // With a length of 1, an outgoing end at 10 and an incoming start at 9, the frame runs from 9
    // to 10. With one side missing, the other supplies both edges: an incoming start at 9 alone
    // also gives 9 to 10.
    const double x0 = timeline.convertTime(outgoing ? outgoing->realEndTime() - length : incoming->realStartTime());
    const double x1 = timeline.convertTime(incoming ? incoming->realStartTime() + length : outgoing->realEndTime());
    return QRectF(x0, reference->frame().y(), x1 - x0, reference->frame().height());
}

} // namespace

// Centres the marker on the cut and lets its head stand kHeadOffset above the parent. With no
// sounds it ends at the parent's bottom edge; each sound adds one audio row and 2 more units, so
// the marker runs down across the rows below.
QRectF KLTimelineTrackController::cutMarkerFrame(double x, const QRectF &parentCell, int audioClips)
{
    const double sound = audioClips * (KLTimelineTrackLayout::kAudioRowHeight + 2);
    return QRectF(x - KLMovieCutCell::kMinWidth / 2, parentCell.top() - KLMovieCutCell::kHeadOffset, KLMovieCutCell::kMinWidth,
                  KLMovieCutCell::kHeadOffset + parentCell.height() + sound);
}

Cells KLTimelineTrackController::loadCells(const KLMovieTimeManager &manager, const Cells &primaries)
{
    Cells cells;
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : primaries) {
        // Sounds contribute their volume levels and nothing else.
        if (const auto *audio = dynamic_cast<const KLAudioTrackCell *>(cell.get())) {
            for (const std::shared_ptr<KLVolumeLevelObject> &level : audio->audioTrack()->volumeLevels())
                cells.push_back(std::make_unique<KLVolumeEditCell>(level));
            continue;
        }
        const auto parent = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(cell->representedObject());
        // Keyed objects get neither cut nor zoom cells, and cells that are not clips or
        // annotations are passed over.
        if (!parent || !isParentCell(*cell) || parent->isKeyed())
            continue;
        for (const std::shared_ptr<KLAddonTimelineObject> &cut : parent->effectiveCuts())
            cells.push_back(std::make_unique<KLMovieCutCell>(cut));
        // Annotations stop at their cuts; zoom animations are looked up for clips.
        if (const auto clip = std::dynamic_pointer_cast<KLMovieClip>(parent)) {
            for (const std::shared_ptr<KLMovieAnimation> &animation : manager.queries().sortedAnimationObjectsForClip(*clip))
                cells.push_back(std::make_unique<KLMovieZoomAnimationCell>(animation));
        }
    }
    // Transitions can join two clips, so they are read once from the movie rather than from each
    // parent, which would add them twice.
    for (const std::shared_ptr<KLMovieTransitionInstruction> &transition : manager.queries().transitionInstructions())
        cells.push_back(std::make_unique<KLMovieTransitionCell>(transition));
    return cells;
}

void KLTimelineTrackController::layout(const KLTimeline &timeline, const KLMovieTimeManager &manager, const Cells &cells)
{
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : cells) {
        // Cells of primary objects are in the list as references for the lookups below and keep
        // their frames.
        const auto *addon = dynamic_cast<const KLAddonTimelineObject *>(cell->representedObject().get());
        if (!addon)
            continue;
        // Transitions are taken out before the parent lookup because their frame depends on up to
        // two clips.
        if (const auto *transition = dynamic_cast<const KLMovieTransitionInstruction *>(addon)) {
            cell->setFrame(transitionFrame(timeline, manager, *transition, cells));
            continue;
        }
        const std::shared_ptr<KLPrimaryTimelineObject> parent = addon->parentTimelineObject();
        const KLMovieTimelineCell *parentCell = cellOf(cells, parent.get());
        // Without a cell for the parent there is nothing to align with, and the frame stays as it
        // was.
        if (!parentCell)
            continue;
        const double x0 = timeline.convertTime(addon->realStartTime());
        if (dynamic_cast<const KLMovieCutCell *>(cell.get())) {
            const auto clip = std::dynamic_pointer_cast<KLMovieClip>(parent);
            // An annotation has no sounds of its own here, so its marker covers the parent's
            // height alone.
            const int sound = clip ? int(manager.queries().audioTracksOfClip(*clip).size()) : 0;
            cell->setFrame(cutMarkerFrame(x0, parentCell->frame(), sound));
        } else {
            // Other add-ons cover the parent's full height between their own start and end times.
            cell->setFrame(QRectF(x0, parentCell->frame().y(), timeline.convertTime(addon->realEndTime()) - x0, parentCell->frame().height()));
        }
    }
}

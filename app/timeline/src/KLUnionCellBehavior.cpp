/*
 * Groups timeline cells whose frames overlap into unions and keeps the groups current as cells
 * come, go, move and get selected. update() rebuilds everything from mCells: constructUnion()
 * makes rough groups, reconstructUnion() merges them until none overlap, then the unions are
 * constructed and the selection is replayed. Single changes work on the existing groups instead,
 * splitting one with reconstructParent() where needed and merging again. mUnions owns the unions
 * while the merge steps pass raw pointers, which must not outlive it.
 */
#include "app/timeline/KLUnionCellBehavior.h"

#include "app/timeline/KLTimelineUnionCell.h"

#include "shared/values/KLValue.h"

#include <algorithm>

namespace {

bool contains(const std::vector<KLTimelineUnionCell *> &list, const KLTimelineUnionCell *cell)
{
    return std::find(list.begin(), list.end(), cell) != list.end();
}

bool overlaps(const QRectF &a, const QRectF &b)
{
    // An empty rectangle overlaps nothing, and frames that merely touch do not count: x 0 to 10
    // and x 10 to 20 stay apart.
    return !a.isEmpty() && !b.isEmpty() && a.intersects(b);
}

// One merge pass: each union takes in the members of every later union it
// overlaps; a union that took in none is dropped when it overlaps one kept
// already. Returns whether anything was merged.
bool mergePass(const std::vector<KLTimelineUnionCell *> &list, std::vector<KLTimelineUnionCell *> &result,
               const std::function<quint64(const KLMovieTimelineCell *)> &orderOf)
{
    // Take {A, C}, {B, C} and {C}, all overlapping. The first takes in B, the second absorbs {C}
    // and is kept too, and {C} is dropped; the next pass folds the second into the first, and a
    // third finds nothing to merge.
    bool merged = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        KLTimelineUnionCell *s = list[i];
        bool absorbed = false;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            KLTimelineUnionCell *t = list[j];
            if (!overlaps(s->boundsWithoutSelection(), t->boundsWithoutSelection()))
                continue;
            merged = absorbed = true;
            if (!contains(result, s))
                result.push_back(s);
            // t keeps its members, so a cell can sit in two unions until a later pass drops one of
            // them.
            for (KLMovieTimelineCell *member : t->allCells())
                if (!s->containsCell(member))
                    s->addCell(member, orderOf(member));
        }
        if (absorbed)
            continue;
        const bool overlapsKept = std::any_of(result.begin(), result.end(), [s](const KLTimelineUnionCell *kept) {
            return overlaps(kept->boundsWithoutSelection(), s->boundsWithoutSelection());
        });
        if (!overlapsKept)
            result.push_back(s);
    }
    return merged;
}

} // namespace

KLUnionCellBehavior::KLUnionCellBehavior() : mCellHeight(KLValue::annotationTrackHeight() * 0.5) {}

KLUnionCellBehavior::~KLUnionCellBehavior() = default;

void KLUnionCellBehavior::stopSession()
{
    mUnions.clear();
}

std::unique_ptr<KLTimelineUnionCell> KLUnionCellBehavior::newUnion() const
{
    auto cell = std::make_unique<KLTimelineUnionCell>();
    cell->setActualCellHeight(mCellHeight);
    cell->setSelectionHandler(mSelectionHandler);
    cell->setGlobalMapper(mGlobalMapper);
    return cell;
}

quint64 KLUnionCellBehavior::orderOf(const KLMovieTimelineCell *cell) const
{
    // A cell that is not in mCells gets mCells.size(), one past the last index: 3 when there are
    // three cells.
    return quint64(std::find(mCells.begin(), mCells.end(), cell) - mCells.begin());
}

void KLUnionCellBehavior::update()
{
    for (KLMovieTimelineCell *cell : mCells) {
        cell->setIsHidden(false);
        cell->setAlpha(cell->defaultAlphaValue());
    }
    constructUnion();
    reconstructUnion();
    for (const std::unique_ptr<KLTimelineUnionCell> &cell : mUnions)
        cell->construct();
    // The rebuilt unions know nothing of the selection, so it is handed to them again, after
    // construct().
    for (KLMovieTimelineCell *cell : mCells)
        if (cell->isSelected())
            didAddCellToSelection(cell);
}

KLTimelineUnionCell *KLUnionCellBehavior::unionOf(const KLMovieTimelineCell *cell) const
{
    for (const std::unique_ptr<KLTimelineUnionCell> &candidate : mUnions)
        if (candidate->containsCell(cell))
            return candidate.get();
    return nullptr;
}

// One union per cell, taking in every later cell that meets the growing rectangle.
void KLUnionCellBehavior::constructUnion()
{
    std::vector<std::unique_ptr<KLTimelineUnionCell>> unions;
    for (std::size_t q = 0; q < mCells.size(); ++q) {
        std::unique_ptr<KLTimelineUnionCell> cell = newUnion();
        cell->addCell(mCells[q], q);
        QRectF area = mCells[q]->frame();
        // d runs forward once, so a cell passed over is not retried after area has grown. With A
        // at 0 to 10, B at 20 to 30 and C at 8 to 22, the first union gets A and C but not B;
        // reconstructUnion() brings B in through the shared C.
        for (std::size_t d = q + 1; d < mCells.size(); ++d) {
            if (!overlaps(mCells[d]->frame(), area))
                continue;
            area = area.united(mCells[d]->frame());
            cell->addCell(mCells[d], d);
        }
        unions.push_back(std::move(cell));
    }
    mUnions = std::move(unions);
}

void KLUnionCellBehavior::reconstructUnion()
{
    if (mUnions.size() < 2)
        return;
    std::vector<KLTimelineUnionCell *> list;
    for (const std::unique_ptr<KLTimelineUnionCell> &cell : mUnions)
        list.push_back(cell.get());
    const auto order = [this](const KLMovieTimelineCell *cell) { return orderOf(cell); };
    for (;;) {
        std::vector<KLTimelineUnionCell *> result;
        const bool merged = mergePass(list, result, order);
        // Without a merge, list is already the final set. A merging pass drops at least the
        // partner of the last absorbing union, so the loop ends as long as adding cells does not
        // shrink a union's bounds.
        if (!merged || result.empty())
            break;
        list = std::move(result);
    }
    keepOnly(list);
}

void KLUnionCellBehavior::keepOnly(const std::vector<KLTimelineUnionCell *> &kept)
{
    std::vector<std::unique_ptr<KLTimelineUnionCell>> unions;
    // Ownership moves in the order of kept. A moved-from entry is null and matches no kept
    // pointer; the unions left behind are destroyed when mUnions is replaced.
    for (KLTimelineUnionCell *cell : kept)
        for (std::unique_ptr<KLTimelineUnionCell> &owned : mUnions)
            if (owned.get() == cell)
                unions.push_back(std::move(owned));
    mUnions = std::move(unions);
}

// The members that meet the lowest-numbered member's growing rectangle stay;
// the others move to a new union, an active one staying active there.
void KLUnionCellBehavior::reconstructParent(KLTimelineUnionCell &parent)
{
    const QList<KLMovieTimelineCell *> members = parent.allCells();
    if (members.size() < 2)
        return;
    // With members at 0 to 10, 8 to 18 and 30 to 40, the first two stay and the third is split
    // off.
    QRectF area = members.first()->frame();
    QList<KLMovieTimelineCell *> remainder;
    for (KLMovieTimelineCell *member : members.mid(1)) {
        if (overlaps(member->frame(), area))
            area = area.united(member->frame());
        else
            remainder.append(member);
    }
    if (remainder.isEmpty())
        return;
    std::unique_ptr<KLTimelineUnionCell> split = newUnion();
    for (KLMovieTimelineCell *member : remainder) {
        // Has to be asked before removeCell() takes the member out of parent.
        const bool wasActive = parent.selectedCell() == member;
        split->addCell(member, parent.orderOf(member));
        parent.removeCell(member);
        if (wasActive)
            split->activateAnnotationCell(member, true);
    }
    mUnions.push_back(std::move(split));
}

void KLUnionCellBehavior::didAddTimelineCell(KLMovieTimelineCell *cell)
{
    std::unique_ptr<KLTimelineUnionCell> added = newUnion();
    added->addCell(cell, orderOf(cell));
    mUnions.push_back(std::move(added));
    reconstructUnion();
}

void KLUnionCellBehavior::didRemoveTimelineCell(KLMovieTimelineCell *cell)
{
    KLTimelineUnionCell *first = nullptr;
    // Going backwards leaves first at the frontmost union that held the cell. Losing the cell can
    // open a gap between the others, so that union is split before the merge.
    for (auto candidate = mUnions.rbegin(); candidate != mUnions.rend(); ++candidate)
        if ((*candidate)->containsCell(cell)) {
            (*candidate)->removeCell(cell);
            first = candidate->get();
        }
    if (!first)
        return;
    reconstructParent(*first);
    reconstructUnion();
}

void KLUnionCellBehavior::cellFrameDidUpdate(const KLMovieTimelineObject *object)
{
    for (const std::unique_ptr<KLTimelineUnionCell> &candidate : mUnions)
        if (candidate->containsCellRepresentingObject(object)) {
            reconstructParent(*candidate);
            // reconstructParent() may append to mUnions, which invalidates this loop's iterators,
            // so the loop has to end here.
            break;
        }
    reconstructUnion();
    mUnions.erase(std::remove_if(mUnions.begin(), mUnions.end(),
                                 [](const std::unique_ptr<KLTimelineUnionCell> &cell) { return cell->isEmpty(); }),
                  mUnions.end());
}

void KLUnionCellBehavior::didAddCellToSelection(KLMovieTimelineCell *cell)
{
    for (const std::unique_ptr<KLTimelineUnionCell> &candidate : mUnions)
        if (candidate->containsCell(cell))
            candidate->activateAnnotationCell(cell, true);
}

void KLUnionCellBehavior::didRemoveCellSelection(KLMovieTimelineCell *cell)
{
    for (const std::unique_ptr<KLTimelineUnionCell> &candidate : mUnions)
        if (candidate->containsCell(cell))
            candidate->activateAnnotationCell(cell, false);
}

void KLUnionCellBehavior::willStartAnnotationDrag()
{
    for (const std::unique_ptr<KLTimelineUnionCell> &cell : mUnions)
        cell->beginEditing();
}

void KLUnionCellBehavior::didEndAnnotationDrag()
{
    for (const std::unique_ptr<KLTimelineUnionCell> &cell : mUnions)
        cell->endEditing();
}

void KLUnionCellBehavior::closePendingUI()
{
    for (const std::unique_ptr<KLTimelineUnionCell> &cell : mUnions)
        cell->closeMoreOptions();
}

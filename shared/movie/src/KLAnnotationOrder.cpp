/*
 * Changes the stacking order of the movie's annotations, counts them by kind and spreads them over
 * rows in which no two overlap. Stacking is the order of the registry's annotation list: the
 * methods that change it work on a copy and store that back whole. The rows are worked out at the
 * first request and kept in mAnnotationsDict, where a removal is then applied in place.
 */
#include "shared/movie/KLAnnotationOrder.h"

#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "TimelineLists.h"

#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLShapeObject.h"

#include <algorithm>

namespace {

// The position in the list is the kind. Kinds 5 and 6 share an identifier, so
// movieAnnotationsOfType gives the same drawables for both.
const QStringList kToolIdentifiersOfKinds = { QStringLiteral("820"), QStringLiteral("824"), QStringLiteral("822"),
                                              QStringLiteral("825"), QStringLiteral("1234"), QStringLiteral("826"),
                                              QStringLiteral("826"), QStringLiteral("827") };

// How many of the drawables of one kind answer each of the values.
template<typename Drawable, typename Value>
QMap<int, int> countsOf(const QList<std::shared_ptr<KLDrawableObject>> &drawables, std::initializer_list<int> values, Value value)
{
    // Every asked value gets an entry, so a reader finds 0 rather than a missing key. Drawables of
    // another class or with another value are not counted.
    QMap<int, int> counts;
    for (const int each : values)
        counts.insert(each, 0);
    for (const std::shared_ptr<KLDrawableObject> &drawable : drawables)
        if (const auto typed = std::dynamic_pointer_cast<Drawable>(drawable))
            if (const int answered = int(value(*typed)); counts.contains(answered))
                ++counts[answered];
    return counts;
}

} // namespace

// Only the annotations visible at the current time change places, and they share out the slots
// they already held, so hidden ones keep theirs. With A B C D stored and A, C, D visible, the
// slots are 0, 2 and 3; bringing A up gives C B D A.
void KLAnnotationOrder::bringAnnotationTopmost(const KLDrawableObject *drawable)
{
    const std::shared_ptr<KLMovieAnnotation> moved = mManager.queries().movieAnnotationForAnnotation(drawable);
    KLTimelineObjectList order = mManager.timelineObjects().list(kKLAnnotationObjectType);
    KLMovieAnnotationList visible = mManager.queries().annotationsAtTime(mManager.refresh().movieCurrentTime());
    QList<qsizetype> slots;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : visible)
        slots.append(order.indexOf(annotation));
    if (moved) {
        moved->setIsTopmost(true);
        if (visible.removeOne(moved))
            visible.append(moved);
    }
    for (qsizetype index = 0; index < visible.size(); ++index)
        order[slots.at(index)] = visible.at(index);
    mManager.registry().setList(kKLAnnotationObjectType, order);
    mManager.postContentLayerUpdate();
}

QString KLAnnotationOrder::toolIdentifierOfKind(int kind)
{
    return kind >= 0 && kind < kToolIdentifiersOfKinds.size() ? kToolIdentifiersOfKinds.at(kind) : QString();
}

QList<std::shared_ptr<KLDrawableObject>> KLAnnotationOrder::movieAnnotationsOfType(int kind) const
{
    const QString tool = toolIdentifierOfKind(kind);
    QList<std::shared_ptr<KLDrawableObject>> found;
    if (tool.isEmpty())
        return found;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : mManager.queries().annotations())
        if (annotation->annotation() && annotation->annotation()->toolId() == tool)
            found.append(annotation->annotation());
    return found;
}

QMap<int, int> KLAnnotationOrder::processAnnotationsOfTypeShape() const
{
    return countsOf<KLShapeObject>(movieAnnotationsOfType(0), { 1, 2 },
                                   [](const KLShapeObject &shape) { return shape.shapeType(); });
}

QMap<int, int> KLAnnotationOrder::processAnnotationsOfTypeCallout() const
{
    return countsOf<KLCallout>(movieAnnotationsOfType(1), { 0, 1, 2 },
                               [](const KLCallout &callout) { return callout.calloutType(); });
}

// The slot is the position after the move, because the annotation is taken out first: A of A B C
// put at slot 2 gives B C A. A slot past the end means last. The -1 that slotOfAnnotation returns
// for an unlisted annotation changes nothing.
void KLAnnotationOrder::placeAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation, qsizetype slot)
{
    KLTimelineObjectList order = mManager.timelineObjects().list(kKLAnnotationObjectType);
    if (slot < 0 || !order.removeOne(annotation))
        return;
    order.insert(std::min(slot, order.size()), annotation);
    mManager.registry().setList(kKLAnnotationObjectType, order);
}

qsizetype KLAnnotationOrder::slotOfAnnotation(const std::shared_ptr<KLTimelineObject> &annotation) const
{
    return mManager.timelineObjects().list(kKLAnnotationObjectType).indexOf(annotation);
}

QMap<int, KLMovieAnnotationList> KLAnnotationOrder::getAnnotationsDict()
{
    if (!mAnnotationsDict)
        mAnnotationsDict = createAnnotationTrackDictionary();
    return *mAnnotationsDict;
}

// Going from the latest start to the earliest, an annotation first tries the row numbered by how
// many of those still to come overlap it. With A 0–10, B 5–15 and C 12–20, C overlaps B and gets
// row 1; B overlaps A, finds C in row 1 and moves to row 2; A gets row 0.
QMap<int, KLMovieAnnotationList> KLAnnotationOrder::createAnnotationTrackDictionary() const
{
    KLMovieAnnotationList sorted = mManager.queries().timeEditableAnnotations();
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::shared_ptr<KLMovieAnnotation> &first, const std::shared_ptr<KLMovieAnnotation> &second) {
        if (first->realStartTime() != second->realStartTime())
            return first->realStartTime() > second->realStartTime();
        return first->realEndTime() > second->realEndTime();
    });
    QMap<int, KLMovieAnnotationList> rows;
    // A single annotation gets no row at all: the result is empty below two.
    if (sorted.size() < 2)
        return rows;
    const auto overlapping = [](const KLMovieAnnotationList &among, const KLMovieAnnotation &annotation) {
        return int(std::count_if(among.cbegin(), among.cend(), [&](const std::shared_ptr<KLMovieAnnotation> &other) {
            return doesOverlap(annotation, *other);
        }));
    };
    for (qsizetype index = 0; index < sorted.size(); ++index) {
        const KLMovieAnnotation &annotation = *sorted.at(index);
        int row = overlapping(sorted.mid(index + 1), annotation);
        // A row that does not exist yet is free. Each clash moves the row up by at least one, so
        // the search ends after the highest used row at the latest.
        while (rows.contains(row)) {
            const int clashes = overlapping(rows.value(row), annotation);
            if (clashes == 0)
                break;
            row += clashes;
        }
        rows[row].append(sorted.at(index));
    }
    return rows;
}

// Touching ends count as an overlap, so 0–5 and 5–8 cannot share a row. An object never overlaps
// itself.
bool KLAnnotationOrder::doesOverlap(const KLTimelineObject &first, const KLTimelineObject &second)
{
    return &first != &second && first.start() <= second.end() && second.start() <= first.end();
}

void KLAnnotationOrder::didRemoveAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation)
{
    // Fills mAnnotationsDict if it is still empty; the loop below dereferences it.
    getAnnotationsDict();
    QList<int> emptied;
    for (auto row = mAnnotationsDict->begin(); row != mAnnotationsDict->end(); ++row) {
        row->removeOne(annotation);
        if (row->isEmpty())
            emptied.append(row.key());
    }
    // Emptied rows go after the loop, since removing them inside it would invalidate the iterator.
    // The other rows keep their numbers, so gaps can appear.
    for (const int row : emptied)
        mAnnotationsDict->remove(row);
}

// The start alone decides: an annotation that begins in an earlier clip and runs on into this one
// is not included.
KLMovieAnnotationList KLAnnotationOrder::annotationsOfClip(const KLMovieClip &clip) const
{
    KLMovieAnnotationList found;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : mManager.queries().annotations())
        if (clip.containsTimeInRealTimeline(annotation->start()))
            found.append(annotation);
    return found;
}

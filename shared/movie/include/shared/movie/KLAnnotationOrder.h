#pragma once

#include "shared/movie/KLMovieTimeQueries.h"

#include <QMap>
#include <QString>

#include <optional>

// The annotations as the video shows and counts them: their drawing order
// (the type-2 list: a later one is drawn above an earlier one), the
// annotations of one tool kind and the usage counts built on them, the rows
// in which they do not overlap, and the annotations of a clip.
class KLAnnotationOrder
{
public:
    explicit KLAnnotationOrder(KLMovieTimeManager &manager) : mManager(manager) {}

    // Marks the drawable's annotation topmost and gives it the highest of the
    // slots the annotations visible now hold, the others keeping their order.
    void bringAnnotationTopmost(const KLDrawableObject *drawable);
    // Tool kinds 0 to 7: "820" (shapes), "824" (callouts), "822", "825",
    // "1234", "826", "826", "827"; empty text for any other kind.
    static QString toolIdentifierOfKind(int kind);
    QList<std::shared_ptr<KLDrawableObject>> movieAnnotationsOfType(int kind) const;
    // The shapes of shape kinds 1 and 2; the callouts of kinds 0, 1 and 2.
    QMap<int, int> processAnnotationsOfTypeShape() const;
    QMap<int, int> processAnnotationsOfTypeCallout() const;
    // Puts an annotation of the project back at a slot of the drawing order
    // (the last slot at most), as it was before a removal.
    void placeAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation, qsizetype slot);
    // The annotation's slot in the drawing order; −1 when it has none.
    qsizetype slotOfAnnotation(const std::shared_ptr<KLTimelineObject> &annotation) const;

    // Rows of time-editable annotations that do not overlap: built at the
    // first use, then only annotations removed.
    QMap<int, KLMovieAnnotationList> getAnnotationsDict();
    QMap<int, KLMovieAnnotationList> createAnnotationTrackDictionary() const;
    // Two objects overlap when their closed spans share a point.
    static bool doesOverlap(const KLTimelineObject &first, const KLTimelineObject &second);
    void didRemoveAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation);

    // The annotations whose start lies in the clip's played span.
    KLMovieAnnotationList annotationsOfClip(const KLMovieClip &clip) const;

private:
    KLMovieTimeManager &mManager;
    std::optional<QMap<int, KLMovieAnnotationList>> mAnnotationsDict;
};

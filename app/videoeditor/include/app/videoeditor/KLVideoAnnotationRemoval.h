#pragma once

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class KLMovieAnnotation;
class KLVideoEditActionsManager;

// Removing timeline annotations with undo, and putting them back. A
// removal, one or a batch, registers the re-insertion of the same timeline
// annotations, which keep their times, track and identifier; putting back
// registers the removal again. A batch records every annotation by itself,
// in its order among those shown at the removal, those not shown after them
// in the batch's order, so that undo brings back every one of them.
class KLVideoAnnotationRemoval
{
public:
    // A removed timeline annotation and its place among those shown at the
    // removal (none when it was not shown).
    struct OrderRecord
    {
        std::shared_ptr<KLMovieAnnotation> annotation;
        std::optional<qsizetype> order;
    };

    explicit KLVideoAnnotationRemoval(KLVideoEditActionsManager &session) : mSession(session) {}

    void removeMovieAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation);
    void removeMovieAnnotations(const QList<std::shared_ptr<KLMovieAnnotation>> &annotations);
    void insertWithOrderRecord(const OrderRecord &record);
    void insertWithOrderRecords(const QList<OrderRecord> &records);
    // On the session's undo manager, run while the session lives.
    void registerUndo(std::function<void(KLVideoAnnotationRemoval &)> action);

private:
    OrderRecord recordFor(const std::shared_ptr<KLMovieAnnotation> &annotation) const;
    void deselect(const std::shared_ptr<KLMovieAnnotation> &annotation);

    KLVideoEditActionsManager &mSession;
};

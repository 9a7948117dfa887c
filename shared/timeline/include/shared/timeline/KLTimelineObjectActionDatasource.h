#pragma once

#include "shared/movie/KLTimelineObject.h"

#include <memory>
#include <optional>

class KLMovieInterface;
class KLTimelineObjectContainer;

// What the timeline's editing commands ask of the editor whose selection they
// act on: the timeline itself, or the mark mode while it is on. Selections are
// the timeline objects the selected cells show, in the order they were
// selected. The questions a data source cannot answer keep their defaults:
// without a clip count, cut, delete and split are unavailable.
class KLTimelineObjectActionDatasource
{
public:
    virtual ~KLTimelineObjectActionDatasource() = default;

    virtual KLTimelineObjectList selectedTimelineObjects() const = 0;
    // The movie's clips, when the data source knows them.
    virtual std::optional<qsizetype> clipCellCount() const { return std::nullopt; }
    // Whether the track that shows the object lets it be deleted.
    virtual bool isTimelineObjectDeletable(const KLTimelineObject &) const { return true; }
    // Removes every selected object, as one step of undo.
    virtual void deleteSelectedTimelineObjects() {}
    virtual KLTimelineObjectContainer *timelineObjectContainer() const = 0;
    virtual std::shared_ptr<KLMovieInterface> movie() const = 0;
    // The zoom of the document's canvas.
    virtual double documentZoomFactor() const { return 1.0; }
    virtual void deselectAllAnnotations() {}
    // Adds the cells of the objects to the selection.
    virtual void selectAnnotations(const KLTimelineObjectList &) {}
};

#pragma once

#include <memory>

class KLAnnotationAddAction;

// A drag datasource that can take the copies of an Option-drag.
class KLAnnotationOptionDragCreateDatasource
{
public:
    virtual ~KLAnnotationOptionDragCreateDatasource() = default;

    // Adds the copies with undo; the editing session answers itself.
    virtual std::shared_ptr<KLAnnotationAddAction> annotationCreateActionHandler() const = 0;
};

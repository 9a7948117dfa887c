#pragma once

#include "shared/interaction/KLAnnotationSelectModeDatasource.h"

// The datasource of a dragger.
class KLAnnotationDragActionDatasource : public virtual KLAnnotationSelectModeDatasource
{
public:
    // Whether an Option-drag moves copies.
    virtual bool supportsOptionDrag() const = 0;
};

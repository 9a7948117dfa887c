#pragma once

#include "shared/interaction/KLAnnotationObject.h"

// What the marquee's session asks of its tool: to add a lifted area to the
// document once it has been dropped.
class KLMarqueeEventActionToolManagerDatasource
{
public:
    virtual ~KLMarqueeEventActionToolManagerDatasource() = default;
    virtual void didCreateImageObject(const KLAnnotationObject &image) = 0;
};

#pragma once

#include "shared/svg/CSVGElement.h"

#include <QColor>

// "stop": one colour of a gradient.
class CSVGStopElement : public CSVGElement
{
public:
    // "stop-color" with "stop-opacity" as its alpha (1 when not given),
    // from the "style" attribute when there is one and else from the
    // attributes of those names. A stop without a readable colour is black.
    QColor color() const;
    // The leading number of "offset" ("50%" reads 50).
    double offset() const;
};

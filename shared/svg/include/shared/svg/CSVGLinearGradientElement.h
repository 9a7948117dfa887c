#pragma once

#include "shared/svg/CSVGGradientElement.h"

#include <QPointF>

// "linearGradient": colours along the line from ("x1", "y1") to ("x2",
// "y2"); a missing coordinate reads 0, also when a referenced gradient has
// one.
class CSVGLinearGradientElement : public CSVGGradientElement
{
public:
    void buildGradient() override;
    void collectProperties() override;
    void copyPropertiesOf(const CSVGGradientElement &other) override;

private:
    QPointF mStart;
    QPointF mEnd;
};

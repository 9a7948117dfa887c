#pragma once

#include "shared/svg/CSVGGradientElement.h"

#include <QPointF>

// "radialGradient": colours from the focal point ("fx", "fy", which default
// to the centre) out to the circle of radius "r" about ("cx", "cy").
class CSVGRadialGradientElement : public CSVGGradientElement
{
public:
    void buildGradient() override;
    void collectProperties() override;
    void copyPropertiesOf(const CSVGGradientElement &other) override;

private:
    QPointF mCenter;
    QPointF mFocus;
    double mRadius = 0.0;
};

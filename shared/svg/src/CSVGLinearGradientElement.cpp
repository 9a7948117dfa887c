/*
 * Adds a start and an end point to what the gradient base class collects, and hands them to the
 * paint server.
 */
#include "shared/svg/CSVGLinearGradientElement.h"

#include "shared/svg/CSVGPaintServerGradient.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGLinearGradientElement, "linearGradient");

void CSVGLinearGradientElement::buildGradient()
{
    // Collects the properties, so it must run before mStart and mEnd are read.
    CSVGGradientElement::buildGradient();
    paintServer()->setStartPoint(mStart);
    paintServer()->setEndPoint(mEnd);
}

void CSVGLinearGradientElement::collectProperties()
{
    CSVGGradientElement::collectProperties();
    mStart = QPointF(numberAttribute(QStringLiteral("x1")), numberAttribute(QStringLiteral("y1")));
    mEnd = QPointF(numberAttribute(QStringLiteral("x2")), numberAttribute(QStringLiteral("y2")));
}

void CSVGLinearGradientElement::copyPropertiesOf(const CSVGGradientElement &other)
{
    CSVGGradientElement::copyPropertiesOf(other);
    // A radial gradient has no such points; from it come just the units, spread, transform and
    // stops.
    if (const auto *linear = dynamic_cast<const CSVGLinearGradientElement *>(&other)) {
        mStart = linear->mStart;
        mEnd = linear->mEnd;
    }
}

/*
 * Adds a centre, a focus and a radius to what the gradient base class collects, and hands them to
 * the paint server.
 */
#include "shared/svg/CSVGRadialGradientElement.h"

#include "shared/svg/CSVGPaintServerGradient.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(CSVGElement, CSVGRadialGradientElement, "radialGradient");

void CSVGRadialGradientElement::buildGradient()
{
    // Collects the properties first; the three values below are read only after that.
    CSVGGradientElement::buildGradient();
    paintServer()->setCenter(mCenter);
    paintServer()->setFocalPoint(mFocus);
    paintServer()->setRadius(mRadius);
}

void CSVGRadialGradientElement::collectProperties()
{
    CSVGGradientElement::collectProperties();
    mCenter = QPointF(numberAttribute(QStringLiteral("cx")), numberAttribute(QStringLiteral("cy")));
    // Each focus coordinate falls back on the centre's by itself, so mCenter must be set before:
    // cx 50, cy 50 and fx 30 without fy give the focus (30, 50).
    const auto focusCoordinate = [this](const QString &name, double fallback) {
        return attributeForName(name) ? numberAttribute(name) : fallback;
    };
    mFocus = QPointF(focusCoordinate(QStringLiteral("fx"), mCenter.x()),
                     focusCoordinate(QStringLiteral("fy"), mCenter.y()));
    mRadius = numberAttribute(QStringLiteral("r"));
}

void CSVGRadialGradientElement::copyPropertiesOf(const CSVGGradientElement &other)
{
    CSVGGradientElement::copyPropertiesOf(other);
    // A linear gradient has no centre, focus or radius to copy.
    if (const auto *radial = dynamic_cast<const CSVGRadialGradientElement *>(&other)) {
        mCenter = radial->mCenter;
        mFocus = radial->mFocus;
        mRadius = radial->mRadius;
    }
}

#pragma once

#include "shared/svg/CSVGElement.h"
#include "shared/svg/CSVGGradientStop.h"

#include "platform/graphics/AffineTransform.h"

#include <memory>
#include <vector>

class CSVGPaintServerGradient;

// The common part of "linearGradient" and "radialGradient": stops, the
// gradient transform and the paint server that fills shapes with it. A
// gradient draws nothing itself; fills refer to it as url(#id).
//
// Gradient coordinates are always those of the shape being filled
// ("gradientUnits" is not read: the units are always 1) and percentages are
// read as plain numbers; the spread method is recorded but every gradient
// pads.
class CSVGGradientElement : public CSVGElement
{
public:
    CSVGGradientElement();
    ~CSVGGradientElement() override;

    const std::vector<CSVGGradientStop> &stops() const { return mStops; }
    void setStops(const std::vector<CSVGGradientStop> &stops) { mStops = stops; }
    int units() const { return mUnits; }
    void setUnits(int units) { mUnits = units; }
    // 0 none given, 1 "pad", 2 "repeat", 3 "reflect".
    int spreadMethod() const { return mSpreadMethod; }
    void setSpreadMethod(int method) { mSpreadMethod = method; }
    const platform::AffineTransform &transform() const { return mTransform; }
    void setTransform(const platform::AffineTransform &transform) { mTransform = transform; }

    // A stop for each child of exactly the class CSVGStopElement, in order.
    std::vector<CSVGGradientStop> buildStops() const;
    // collectProperties(), then hands the properties to the paint server.
    virtual void buildGradient();
    // The element's server, made at the first call.
    std::shared_ptr<CSVGPaintServerGradient> paintServer();

    // Takes over what an "xlink:href" reference to another gradient gives
    // (its stops), then reads this element's own "gradientTransform",
    // "spreadMethod" and stops, which replace what the reference gave (the
    // stops only when there are some). A reference back to a gradient whose
    // properties are being collected is ignored, so reference cycles end;
    // so is the reference that would make a chain of more than
    // XMLDocument::kMaximumDepth of them.
    virtual void collectProperties();
    // Has other collect its properties and copies them.
    void inheritFrom(CSVGGradientElement &other);
    // Units, spread method, transform and stops; subclasses add their
    // geometry when other is of their own class.
    virtual void copyPropertiesOf(const CSVGGradientElement &other);

private:
    // The gradient "xlink:href" names in the document, if any.
    CSVGGradientElement *referencedGradient() const;
    // Has this gradient inherit, through the chain its references make.
    void inheritAlongReferences();

    platform::AffineTransform mTransform;
    std::vector<CSVGGradientStop> mStops;
    int mUnits = 0;
    int mSpreadMethod = 0;
    std::shared_ptr<CSVGPaintServerGradient> mPaintServer;
};

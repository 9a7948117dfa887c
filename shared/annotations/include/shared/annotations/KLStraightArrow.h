#pragma once

#include "shared/annotations/KLLineBodyArrow.h"

// The arrow with a straight, round-cornered or sharp-cornered shaft, a head
// at its end and, when double ended, one at its start, in a solid, dashed or
// dotted stroke. The shaft is its body: a straight line (arrow type 0) or a
// cornered line (1 round corners, 2 sharp corners), which it passes its
// geometry, knobs and drawing on to.
class KLStraightArrow : public KLLineBodyArrow
{
public:
    enum ArrowType : qint32 { kStraightShaft = 0,
                              kRoundCorneredShaft = 1,
                              kSharpCorneredShaft = 2 };

    QString className() const override;
    // The arrow without a body; setProperties() gives it one.
    void initStraightArrowWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                    std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    bool supportsOrthoginalResize() const override { return true; }
    // The open hand on the arrow away from its knobs or vertices, else the
    // body's cursor for the knob or vertex under the point.
    QCursor cursorAtPoint(const QPointF &point) const override;

    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;
    // Files of the first version kept the dash in "kArrowKey" and the shaft
    // in "kArrowStyleKey"; the arrow type and stroke style such a file means.
    static std::pair<qint32, qint64> typeAndStyleOfFirstVersion(qint64 arrowKey, qint64 arrowStyleKey,
                                                                qint64 strokeStyleKey);

protected:
    // Types 0 to 2 ask for their shaft. A new shaft of another kind takes
    // over the arrow's place, path ends, shadow, zoom, lock and selection;
    // another type keeps the shaft (and gives an arrow without one a
    // straight shaft).
    void updateBodyForType(qint32 arrowType) override;

private:
    static std::shared_ptr<KLLineObject> makeShaft(qint32 arrowType, std::shared_ptr<KLDrawingViewLayer> layer,
                                                   std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    static void takeOver(const KLLineObject &from, KLLineObject &to);
};

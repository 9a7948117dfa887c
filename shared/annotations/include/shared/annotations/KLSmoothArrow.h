#pragma once

#include "shared/annotations/KLLineBodyArrow.h"
#include "shared/annotations/KLSmoothLine.h"

// The curved arrow: a smooth curve through knots, with a head at its end and,
// when double ended, one at its start. Its body is a smooth line, which
// holds the knots and does the geometry; the arrow writes its element around
// the body's knots, which alone place it.
//
// Arrow types: 11, made by a drag (the body's line type 0), and 12, made by
// clicks (line type 2).
class KLSmoothArrow : public KLLineBodyArrow
{
public:
    enum ArrowType : qint32 { kDraggedArrow = 11,
                              kClickedArrow = 12 };

    QString className() const override;
    KLSmoothLine *smoothBody() const { return static_cast<KLSmoothLine *>(arrowBody()); }
    bool supportsRotation() const override { return false; }

    // --- Knots, passed on to the body ----------------------------------------------------------
    std::shared_ptr<KLKnotPoint> addKnotPoint(const QPointF &point);
    std::shared_ptr<KLKnotPoint> knotPointAtPoint(const QPointF &point) const;
    void beginMove();
    void endMove();
    void moveKnotPoint(const std::shared_ptr<KLKnotPoint> &knot, const QPointF &point);
    QCursor cursorAtPoint(const QPointF &point) const override;

    // The dimension, shadow and arrow entries, then the body's knots.
    void fillBasicProperties(QVariantMap &properties) const override;

    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;
    void setAttributes(const platform::XmlAttributes &attributes) override;
    // Files of the first version kept the dash in "kArrowKey" and the way
    // the curve was made in "kArrowStyleKey"; the arrow type and stroke style
    // such a file means.
    static std::pair<qint32, qint64> typeAndStyleOfFirstVersion(qint64 arrowKey, qint64 arrowStyleKey,
                                                                qint64 strokeStyleKey);

protected:
    // The arrow keeps the body it has, and its knots: types 11 and 12 only
    // set its line type. An arrow without a body gets a new one.
    void updateBodyForType(qint32 arrowType) override;
    void addBodyProperties(const QVariantMap &properties) override;
};

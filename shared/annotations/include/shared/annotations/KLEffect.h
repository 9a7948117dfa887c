#pragma once

#include "shared/documents/KLXmlWriter.h"

#include "platform/foundation/XmlParser.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QVariantMap>

// An effect of a document, applied in order to the flattened picture (a
// skew, for instance). Documents read "Effect" elements into objects of
// this contract and keep them in their effects container.
class KLEffect
{
public:
    virtual ~KLEffect() = default;

    virtual void initWithInfo(const QVariantMap &info) = 0;
    virtual QImage imageWithEffectOnInput(const QImage &input) = 0;
    virtual qint64 hitTest(const QPointF &point) const = 0;
    virtual QString toolId() const = 0;
    virtual void setToolId(const QString &toolId) = 0;
    virtual void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const = 0;
    virtual void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent) = 0;
    virtual QString className() const = 0;
};

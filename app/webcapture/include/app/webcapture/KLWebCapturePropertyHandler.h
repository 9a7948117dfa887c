#pragma once

#include "shared/interaction/KLPropertiesHandler.h"

// The properties of the web capture's one tool (area or element): the style
// its creators give their shapes — no stroke but an outline, the inside
// cleared of the dimming, page coordinates (y downwards, "IsFlipped") — the
// shape type (0, a rectangle) and the tool's identifier. It has no panel.
class KLWebCapturePropertyHandler : public KLPropertiesHandler
{
public:
    inline static const QString kIsFlippedKey = QStringLiteral("IsFlipped");
    inline static const QString kToolActionIdKey = QStringLiteral("kToolActionId");

    KLWebCapturePropertyHandler();

    QVariantMap propertiesDict() const override { return mShapePropertiesDict; }
    void setActionId(const QString &identifier) override;
    void setShapeType(qint64 shapeType) override;
    qint32 shapeType() const { return mShapeType; }

private:
    void setDefaultShapeProperty();

    QVariantMap mShapePropertiesDict;
    qint32 mShapeType = 0;
};

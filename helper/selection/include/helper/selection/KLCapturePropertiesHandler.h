#pragma once

#include "shared/interaction/KLPropertiesHandler.h"

// The properties of every capture selection tool (area, window, screen): the
// style the creators give their shapes — a 2-point grey stroke, an inside
// cleared of the dimming ("kFillStyleKey" 2 with "kFillComposite") — the
// shape type of the area tool and the tool's identifier ("kToolActionId").
// It has no panel: setting properties, saving and updating do nothing.
class KLCapturePropertiesHandler : public KLPropertiesHandler
{
public:
    KLCapturePropertiesHandler();

    QVariantMap propertiesDict() const override { return mProperties; }
    qint64 shapeType() const { return mShapeType; }
    void setShapeType(qint64 shapeType) override;
    void setActionId(const QString &identifier) override;

private:
    void setDefaultShapeProperty();

    QVariantMap mProperties;
    qint64 mShapeType = 1;
};

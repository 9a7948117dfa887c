/*
 * Holds the property map that gives a web selection shape its look, filled with defaults on
 * construction and then adjusted by the setters.
 */
#include "app/webcapture/KLWebCapturePropertyHandler.h"

#include "shared/annotations/KLAnnotationKeys.h"

#include "platform/graphics/Color.h"

namespace {

QVariant colour(const QColor &colour)
{
    // The colour is stored by value in the variant, not as the pointer fromQColor() returns.
    return QVariant::fromValue(*platform::Color::fromQColor(colour));
}

} // namespace

KLWebCapturePropertyHandler::KLWebCapturePropertyHandler()
{
    setDefaultShapeProperty();
}

void KLWebCapturePropertyHandler::setDefaultShapeProperty()
{
    // Replaces the whole map, so an action id set earlier is lost and has to be set again. The
    // shape type survives because it is read from mShapeType.
    mShapePropertiesDict = {
        { kShapeTypeKey, qint64(mShapeType) },
        { kStrokeKey, qint64(0) },
        { kStrokeColorKey, colour(Qt::white) },
        { kStyleKey, qint64(1) },
        { kFillStyleKey, qint64(2) },
        { kSolidColorKey, colour(Qt::transparent) },
        { kStrokeWidthKey, 1.0f },
        { QStringLiteral("kOpacityKey"), 0.0f },
        { QStringLiteral("kShapeStrokePatternKey"), QVariantList { 6.0f, 6.0f } },
        { kFillComposite, true },
        { QStringLiteral("kKnobStrokeColorKey"), colour(QColor::fromRgbF(0.51, 0.51, 0.51, 1.0)) },
        { QStringLiteral("kKnobFillColorKey"), colour(QColor::fromRgbF(0.38, 0.38, 0.38, 1.0)) },
        { kIsFlippedKey, true },
    };
}

void KLWebCapturePropertyHandler::setActionId(const QString &identifier)
{
    mShapePropertiesDict.insert(kToolActionIdKey, identifier);
    mShapePropertiesDict.insert(kToolIdKey, identifier);
}

void KLWebCapturePropertyHandler::setShapeType(qint64 shapeType)
{
    // Kept in the member as well as in the map, so that a later reset to defaults restores it.
    mShapeType = qint32(shapeType);
    mShapePropertiesDict.insert(kShapeTypeKey, shapeType);
}

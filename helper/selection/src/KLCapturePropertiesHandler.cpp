/*
 * Holds the property map that a capture selection's shapes start from. The constructor fills it
 * with fixed defaults, and the two setters then overwrite single entries in place. The shape type
 * is also kept outside the map, so it outlives a return to the defaults.
 */
#include "helper/selection/KLCapturePropertiesHandler.h"

#include "shared/annotations/KLAnnotationKeys.h"

#include "platform/graphics/Color.h"

namespace {

const QString kToolActionKey = QStringLiteral("kToolActionId");
const QString kOpacityKey = QStringLiteral("kOpacityKey");
const QString kKnobStrokeColorKey = QStringLiteral("kKnobStrokeColorKey");
const QString kKnobFillColorKey = QStringLiteral("kKnobFillColorKey");

QVariant grey(qreal white)
{
    // fromQColor is dereferenced, so the variant carries a platform::Color and must be read back
    // as that type.
    return QVariant::fromValue(*platform::Color::fromQColor(QColor::fromRgbF(white, white, white, 1.0)));
}

} // namespace

KLCapturePropertiesHandler::KLCapturePropertiesHandler()
{
    setDefaultShapeProperty();
}

void KLCapturePropertiesHandler::setDefaultShapeProperty()
{
    // The assignment replaces the whole map, so ids put in by setActionId are gone after another
    // call.
    mProperties = {
        { kShapeTypeKey, mShapeType },
        { kStrokeKey, 1 },
        { kStrokeColorKey, grey(180.0 / 255.0) },
        { kStyleKey, 1 },
        { kFillStyleKey, 2 },
        { kSolidColorKey, QVariant::fromValue(*platform::Color::fromQColor(Qt::transparent)) },
        { kStrokeWidthKey, 2.0f },
        { kOpacityKey, 0.0f },
        { kFillComposite, true },
        { kKnobStrokeColorKey, grey(0.51) },
        { kKnobFillColorKey, grey(0.38) },
    };
}

void KLCapturePropertiesHandler::setShapeType(qint64 shapeType)
{
    mShapeType = shapeType;
    mProperties.insert(kShapeTypeKey, shapeType);
}

void KLCapturePropertiesHandler::setActionId(const QString &identifier)
{
    mProperties.insert(kToolActionKey, identifier);
    mProperties.insert(kToolIdKey, identifier);
}

/*
 * Gives access to optional properties of a drawable object by testing its runtime type. Readers
 * return null or an empty optional if the object does not carry the property, and setters return
 * false, so callers can run them over a mixed selection without checking types first.
 */
#include "app/inspectors/KLCommonPropertyCarriers.h"

#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLLineBodyArrow.h"
#include "shared/annotations/KLNumberObject.h"
#include "shared/annotations/KLStyledArrow.h"

namespace KLCommonPropertyCarriers {

// The pointer refers into the object itself: the caller does not own it and must not keep it
// beyond the object's life.
const KLCommonStyles *commonStyles(const KLDrawableObject &object)
{
    return dynamic_cast<const KLCommonStyles *>(&object);
}

KLCommonStyles *commonStyles(KLDrawableObject &object)
{
    return dynamic_cast<KLCommonStyles *>(&object);
}

// Empty means the object is no such arrow, which is different from false, an arrow with one head.
std::optional<bool> doubleEnded(const KLDrawableObject &object)
{
    if (const auto *arrow = dynamic_cast<const KLLineBodyArrow *>(&object))
        return arrow->doubleEndArrowCheck();
    if (const auto *arrow = dynamic_cast<const KLStyledArrow *>(&object))
        return arrow->doubleEndArrowCheck();
    return std::nullopt;
}

// True means the object carries the property, even if the value was already the same.
bool setDoubleEnded(KLDrawableObject &object, bool doubleEnded)
{
    if (auto *arrow = dynamic_cast<KLLineBodyArrow *>(&object)) {
        arrow->setDoubleEndArrowCheck(doubleEnded);
        return true;
    }
    if (auto *arrow = dynamic_cast<KLStyledArrow *>(&object)) {
        arrow->setDoubleEndArrowCheck(doubleEnded);
        return true;
    }
    return false;
}

std::optional<qint64> blurType(const KLDrawableObject &object)
{
    const auto *blur = dynamic_cast<const KLBlur *>(&object);
    return blur ? std::optional<qint64>(blur->blurType()) : std::nullopt;
}

// The type is narrowed to 32 bits on its way to the object, so it must fit that range.
bool setBlurType(KLDrawableObject &object, qint64 type)
{
    auto *blur = dynamic_cast<KLBlur *>(&object);
    if (blur)
        blur->setBlurType(qint32(type));
    return blur;
}

bool setBlurIntensity(KLDrawableObject &object, double intensity)
{
    auto *blur = dynamic_cast<KLBlur *>(&object);
    if (blur)
        blur->setBlurIntensity(intensity);
    return blur;
}

bool setNumberingStyle(KLDrawableObject &object, qint64 style)
{
    auto *badge = dynamic_cast<KLNumberObject *>(&object);
    if (badge)
        badge->setNumberingStyle(qint32(style));
    return badge;
}

// An empty colour is passed on to the badge as it is, and still counts as handled.
bool setBadgeFillColor(KLDrawableObject &object, const std::optional<platform::Color> &color)
{
    auto *badge = dynamic_cast<KLNumberObject *>(&object);
    if (badge)
        badge->setFillColor(color);
    return badge;
}

} // namespace KLCommonPropertyCarriers

#pragma once

#include "platform/graphics/Color.h"

#include <optional>

class KLCommonStyles;
class KLDrawableObject;

// Which annotations carry the properties of the common panel, by their
// classes: the styled annotations (stroke, fill, shadow), the arrows with
// two heads, the blurs and the numbered badges. Each reader answers nothing
// and each writer false for an object without the property.
namespace KLCommonPropertyCarriers {
const KLCommonStyles *commonStyles(const KLDrawableObject &object);
KLCommonStyles *commonStyles(KLDrawableObject &object);

std::optional<bool> doubleEnded(const KLDrawableObject &object);
bool setDoubleEnded(KLDrawableObject &object, bool doubleEnded);

std::optional<qint64> blurType(const KLDrawableObject &object);
bool setBlurType(KLDrawableObject &object, qint64 type);
bool setBlurIntensity(KLDrawableObject &object, double intensity);

bool setNumberingStyle(KLDrawableObject &object, qint64 style);
// The fill of a numbered badge (other objects keep theirs).
bool setBadgeFillColor(KLDrawableObject &object, const std::optional<platform::Color> &color);
} // namespace KLCommonPropertyCarriers

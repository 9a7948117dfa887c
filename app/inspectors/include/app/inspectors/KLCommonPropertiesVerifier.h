#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <optional>

// The section bits of the common panel, as the annotations' objectStyleTags
// carry them.
namespace KLCommonSection {
inline constexpr qint64 kFillStyle = 0x1;
inline constexpr qint64 kStrokeWidth = 0x8;
inline constexpr qint64 kStrokeStyle = 0x10;
inline constexpr qint64 kDoubleEnded = 0x20;
inline constexpr qint64 kShadow = 0x40;
inline constexpr qint64 kText = 0x80;
inline constexpr qint64 kTextRadius = 0x200;
inline constexpr qint64 kBlur = 0x400;
inline constexpr qint64 kImageOpacity = 0x4000;
} // namespace KLCommonSection

// What the common panel shows for a multiple selection: for each property,
// the one value all objects that carry it share, or nothing for the mixed
// state. An object carries a property when it has it (its class answers the
// getter) and its style tags hold the property's bit; values are compared by
// their whole parts (2.3 and 2.9 are the same width). A property no object
// carries is mixed.
struct KLCommonPropertyValues
{
    std::optional<qint64> fillStyle;
    std::optional<qint64> strokeStyle;
    std::optional<qint64> strokeWidth;
    std::optional<qint64> textYRadius;
    std::optional<qint64> textXRadius;
    std::optional<qint64> blurType;
    std::optional<bool> doubleEnded;
    std::optional<bool> shadowCheck;
    // The lowest width the slider offers: 0 when every object with a stroke
    // width is a shape or a callout, 1 otherwise; nothing for no objects.
    std::optional<int> minimumStrokeWidth;
};

class KLCommonPropertiesVerifier
{
public:
    KLCommonPropertiesVerifier() = delete;

    static KLCommonPropertyValues commonValues(const KLAnnotationObjects &objects);
    // Whether all values have the same whole part; fewer than two always do.
    static bool isAllPropValueSame(const QList<double> &values);
};

/*
 * Works out which property values a set of annotations has in common, for display in one set of
 * controls. commonValues() pairs each property with a style bit and a getter, and
 * commonWholeValue() gathers the numbers from the objects that have both. A result is set only if
 * at least one object supplied a value and all supplied values agree in their whole part. Flags
 * take the same path as 0 and 1, while the minimum stroke width follows from the kinds of objects
 * instead.
 */
#include "app/inspectors/KLCommonPropertiesVerifier.h"

#include "app/inspectors/KLCommonPropertyCarriers.h"

#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLShapeObject.h"

#include <cmath>
#include <functional>

namespace {

using Getter = std::function<std::optional<double>(const KLDrawableObject &)>;

// Null objects, objects without the bit and objects whose getter returns nothing are skipped; they
// do not count as a disagreement. Widths 2.0 and 2.7 give 2, while 2.9 and 3.0 give no value.
std::optional<qint64> commonWholeValue(const KLAnnotationObjects &objects, qint64 bit, const Getter &getter)
{
    QList<double> values;
    for (const KLAnnotationObject &object : objects) {
        if (!object || !(object->objectStyleTags() & bit))
            continue;
        if (const std::optional<double> value = getter(*object))
            values.append(*value);
    }
    // The empty check is needed on its own, because isAllPropValueSame() is true for an empty list
    // and first() requires an element.
    if (values.isEmpty() || !KLCommonPropertiesVerifier::isAllPropValueSame(values))
        return std::nullopt;
    return qint64(std::trunc(values.first()));
}

std::optional<bool> commonFlag(const KLAnnotationObjects &objects, qint64 bit, const Getter &getter)
{
    const std::optional<qint64> value = commonWholeValue(objects, bit, getter);
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

// No objects give no minimum. Otherwise 0 is allowed only if at least one object has a stroke
// width and all that have one are shapes or callouts; a shape with a line of another kind gives 1,
// and so does a selection without stroke widths.
std::optional<int> minimumStrokeWidth(const KLAnnotationObjects &objects)
{
    if (objects.isEmpty())
        return std::nullopt;
    bool any = false;
    for (const KLAnnotationObject &object : objects) {
        if (!object || !(object->objectStyleTags() & KLCommonSection::kStrokeWidth))
            continue;
        if (!dynamic_cast<const KLShapeObject *>(object.get()) && !dynamic_cast<const KLCallout *>(object.get()))
            return 1;
        any = true;
    }
    return any ? 0 : 1;
}

// Keeps an empty value empty, so that an object lacking the property is skipped rather than
// counted as 0.
template<typename Value>
std::optional<double> asNumber(const std::optional<Value> &value)
{
    return value ? std::optional<double>(double(*value)) : std::nullopt;
}

} // namespace

// Comparing neighbours is enough, since equal whole parts carry along the list. Lists of none or
// one are the same by definition.
bool KLCommonPropertiesVerifier::isAllPropValueSame(const QList<double> &values)
{
    for (qsizetype index = 1; index < values.size(); ++index) {
        if (std::trunc(values[index - 1]) != std::trunc(values[index]))
            return false;
    }
    return true;
}

KLCommonPropertyValues KLCommonPropertiesVerifier::commonValues(const KLAnnotationObjects &objects)
{
    using namespace KLCommonPropertyCarriers;
    // Turns a plain reader of KLCommonStyles into a getter that returns nothing for objects
    // without those styles. What the reader returns must convert to double.
    const auto styled = [](auto read) {
        return [read](const KLDrawableObject &object) -> std::optional<double> {
            const KLCommonStyles *styles = commonStyles(object);
            return styles ? std::optional<double>(double(read(*styles))) : std::nullopt;
        };
    };
    KLCommonPropertyValues common;
    common.fillStyle = commonWholeValue(objects, KLCommonSection::kFillStyle,
                                        styled([](const KLCommonStyles &styles) { return styles.fillStyle(); }));
    common.strokeStyle = commonWholeValue(objects, KLCommonSection::kStrokeStyle,
                                          styled([](const KLCommonStyles &styles) { return styles.strokeStyle(); }));
    common.strokeWidth = commonWholeValue(objects, KLCommonSection::kStrokeWidth,
                                          styled([](const KLCommonStyles &styles) { return styles.strokeWidth(); }));
    // The two radii share a bit but are compared separately, so one can be common while the other
    // is mixed.
    common.textYRadius = commonWholeValue(objects, KLCommonSection::kTextRadius,
                                          [](const KLDrawableObject &object) { return std::optional<double>(object.textYRadius()); });
    common.textXRadius = commonWholeValue(objects, KLCommonSection::kTextRadius,
                                          [](const KLDrawableObject &object) { return std::optional<double>(object.textXRadius()); });
    common.blurType = commonWholeValue(objects, KLCommonSection::kBlur,
                                       [](const KLDrawableObject &object) { return asNumber(blurType(object)); });
    common.doubleEnded = commonFlag(objects, KLCommonSection::kDoubleEnded,
                                    [](const KLDrawableObject &object) { return asNumber(doubleEnded(object)); });
    common.shadowCheck = commonFlag(objects, KLCommonSection::kShadow,
                                    styled([](const KLCommonStyles &styles) { return styles.shadowCheck(); }));
    common.minimumStrokeWidth = minimumStrokeWidth(objects);
    return common;
}

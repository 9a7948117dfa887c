#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include "platform/graphics/Color.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class KLAnnotationSelectionContainerInterface;

// Applies a change of the common panel to every selected annotation that
// takes it: in selection order, reading the selection again after each
// object, skipping locked objects and objects without the property. Each
// object's setter records its own undo step. The shadow changes also go
// into the panel's shadow dictionary, once an object took them.
class KLCommonPropertiesDispatcher
{
public:
    // A change for one object: true when the object took it.
    using Change = std::function<bool(KLDrawableObject &)>;

    explicit KLCommonPropertiesDispatcher(std::weak_ptr<KLAnnotationSelectionContainerInterface> selection);

    void setSelectionSource(std::weak_ptr<KLAnnotationSelectionContainerInterface> selection)
    {
        mSelection = std::move(selection);
    }
    // The one path of every change; true when at least one object took it.
    bool updateProperty(const Change &change) const;

    // The stroke colour with its alpha times each object's stroke opacity.
    void changeStrokeColor(const platform::Color &color) const;
    void changeStrokeWidth(qint64 width) const;
    void changeStrokeStyle(qint64 style) const;
    // For the objects that take the style: the style and their fill on
    // (off for 4). Linear gradients (1) only where supported.
    void changeFillStyle(qint64 style) const;
    // The fill colours, under the same rule for the selected fill style.
    void changeSolidFillColor(const platform::Color &color, qint64 selectedFillStyle) const;
    void changeFirstFillColor(const platform::Color &color, qint64 selectedFillStyle) const;
    void changeSecondFillColor(const platform::Color &color, qint64 selectedFillStyle) const;
    void changeColorMixtureRatio(double ratio, qint64 selectedFillStyle) const;
    void toggleArrowDoubleEnd(bool doubleEnded) const;
    void changeBlurType(qint64 type) const;
    void changeBlurIntensity(double intensity) const;
    // The opacity (0 to 1) of the pictures among the selection.
    void changeImageOpacity(double opacity) const;
    void changeNumberingStyle(qint64 style) const;
    // The fill of the numbered badges of the selection.
    void changeFillColor(const platform::Color &color) const;

    // The shadow, also recorded in the dictionary.
    void setShadowState(bool on, QVariantMap &shadow) const;
    void setShadowColor(const platform::Color &color, QVariantMap &shadow) const;
    void setShadowOpacity(double opacity, QVariantMap &shadow) const;
    void setShadowBlur(double blur, QVariantMap &shadow) const;
    void setShadowHorizontalOffset(double offset, QVariantMap &shadow) const;
    void setShadowVericalOffset(double offset, QVariantMap &shadow) const;
    // Black, offsets (2, −2), opacity 0.6, blur 3, on: the dictionary and
    // every object.
    void setShadowProperties(QVariantMap &shadow) const;

private:
    std::weak_ptr<KLAnnotationSelectionContainerInterface> mSelection;
};

/*
 * Applies one property change to the selected annotations. Each public method wraps its value in a
 * Change, a callback that edits one object and reports whether the object took it, and
 * updateProperty runs it over the selection. The styled and filled helpers build such callbacks
 * for objects with common styles, filled adding a test of the fill styles they support. The single
 * shadow setters also copy the value into the caller's map, but only if some object accepted it.
 */
#include "app/inspectors/KLCommonPropertiesDispatcher.h"

#include "app/inspectors/KLCommonPropertiesVerifier.h"
#include "app/inspectors/KLCommonPropertyCarriers.h"
#include "app/inspectors/KLInspectorKeys.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCommonStyles.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

namespace {

// The same number as the "Linear Gradient" entry of the callout panel's fill menu.
constexpr qint64 kLinearGradient = 1;
constexpr qint64 kNoFill = 4;

// A change for the styled annotations.
KLCommonPropertiesDispatcher::Change styled(std::function<void(KLCommonStyles &)> change)
{
    return [change = std::move(change)](KLDrawableObject &object) {
        // An object without common styles gives null; it is left alone and counts as not having
        // taken the change.
        KLCommonStyles *styles = KLCommonPropertyCarriers::commonStyles(object);
        if (styles)
            change(*styles);
        return styles != nullptr;
    };
}

// A fill change for the objects that take the fill style shown.
KLCommonPropertiesDispatcher::Change filled(qint64 fillStyle, std::function<void(KLCommonStyles &)> change)
{
    return [fillStyle, change = std::move(change)](KLDrawableObject &object) {
        KLCommonStyles *styles = KLCommonPropertyCarriers::commonStyles(object);
        // With style 1 an object lacking linear support is passed over, while style 2 still
        // reaches it. An object that does not support all fill styles is passed over for either.
        if (!styles || !styles->supportsAllFillStyles()
            || (fillStyle == kLinearGradient && !styles->supportsLinearStyle()))
            return false;
        change(*styles);
        return true;
    };
}

} // namespace

// The selection is held weakly, so this object does not keep it alive; once it is gone,
// updateProperty does nothing and returns false.
KLCommonPropertiesDispatcher::KLCommonPropertiesDispatcher(std::weak_ptr<KLAnnotationSelectionContainerInterface> selection)
    : mSelection(std::move(selection))
{
}

bool KLCommonPropertiesDispatcher::updateProperty(const Change &change) const
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> selection = mSelection.lock();
    if (!selection)
        return false;
    bool taken = false;
    // The size and the entry are read afresh on each turn, so a change that alters the selection
    // leaves no stale iterator or index past the end.
    for (qsizetype index = 0; index < selection->selectedAnnotations().size(); ++index) {
        const KLAnnotationObject object = selection->selectedAnnotations().at(index);
        // Empty entries and locked objects are skipped and do not count. The loop goes on after
        // the first success, since the result only says whether at least one object took the
        // change.
        if (object && !object->isLocked() && change(*object))
            taken = true;
    }
    return taken;
}

void KLCommonPropertiesDispatcher::changeStrokeColor(const platform::Color &color) const
{
    updateProperty(styled([color](KLCommonStyles &styles) {
        platform::Color own = color;
        // The picked alpha is scaled by each object's own stroke opacity: alpha 0.8 on an object
        // with opacity 0.5 gives 0.4, so one pick can end in different alphas.
        own.alpha = color.alpha * styles.strokeOpacity();
        styles.setStrokeColor(own);
    }));
}

void KLCommonPropertiesDispatcher::changeStrokeWidth(qint64 width) const
{
    updateProperty(styled([width](KLCommonStyles &styles) { styles.setStrokeWidth(qreal(width)); }));
}

void KLCommonPropertiesDispatcher::changeStrokeStyle(qint64 style) const
{
    updateProperty(styled([style](KLCommonStyles &styles) { styles.setStrokeStyle(style); }));
}

void KLCommonPropertiesDispatcher::changeFillStyle(qint64 style) const
{
    // The style is set on all accepting objects first, then the on/off value in a second pass with
    // the same filter: kNoFill (4) gives 0, styles 0 to 3 give 1.
    updateProperty(filled(style, [style](KLCommonStyles &styles) { styles.setFillStyle(style); }));
    updateProperty(filled(style, [style](KLCommonStyles &styles) { styles.setStyle(style == kNoFill ? 0 : 1); }));
}

void KLCommonPropertiesDispatcher::changeSolidFillColor(const platform::Color &color, qint64 selectedFillStyle) const
{
    // The fill style shown in the panel, not the object's own, decides which objects receive the
    // colour.
    updateProperty(filled(selectedFillStyle, [color](KLCommonStyles &styles) { styles.setFillColor(color); }));
}

void KLCommonPropertiesDispatcher::changeFirstFillColor(const platform::Color &color, qint64 selectedFillStyle) const
{
    updateProperty(filled(selectedFillStyle, [color](KLCommonStyles &styles) { styles.setStartColor(color); }));
}

void KLCommonPropertiesDispatcher::changeSecondFillColor(const platform::Color &color, qint64 selectedFillStyle) const
{
    updateProperty(filled(selectedFillStyle, [color](KLCommonStyles &styles) { styles.setEndColor(color); }));
}

void KLCommonPropertiesDispatcher::changeColorMixtureRatio(double ratio, qint64 selectedFillStyle) const
{
    // Built on styled, so supportsAllFillStyles is not asked; objects without linear support are
    // left out only while the linear gradient is shown.
    updateProperty(styled([ratio, selectedFillStyle](KLCommonStyles &styles) {
        if (selectedFillStyle != kLinearGradient || styles.supportsLinearStyle())
            styles.setColorStopValue(ratio);
    }));
}

void KLCommonPropertiesDispatcher::toggleArrowDoubleEnd(bool doubleEnded) const
{
    updateProperty([doubleEnded](KLDrawableObject &object) {
        // The carrier's return value is the answer updateProperty needs, so objects that are no
        // carriers of this property count as not taken. The blur, numbering and badge changes work
        // the same way.
        return KLCommonPropertyCarriers::setDoubleEnded(object, doubleEnded);
    });
}

void KLCommonPropertiesDispatcher::changeBlurType(qint64 type) const
{
    updateProperty([type](KLDrawableObject &object) {
        return KLCommonPropertyCarriers::setBlurType(object, type);
    });
}

void KLCommonPropertiesDispatcher::changeBlurIntensity(double intensity) const
{
    updateProperty([intensity](KLDrawableObject &object) {
        return KLCommonPropertyCarriers::setBlurIntensity(object, intensity);
    });
}

void KLCommonPropertiesDispatcher::changeImageOpacity(double opacity) const
{
    updateProperty([opacity](KLDrawableObject &object) {
        KLCommonStyles *styles = KLCommonPropertyCarriers::commonStyles(object);
        // Having common styles is not enough: the object's style tags must include the image
        // opacity bit as well.
        if (!styles || !(object.objectStyleTags() & KLCommonSection::kImageOpacity))
            return false;
        styles->setImageOpacity(opacity);
        return true;
    });
}

void KLCommonPropertiesDispatcher::changeNumberingStyle(qint64 style) const
{
    updateProperty([style](KLDrawableObject &object) {
        return KLCommonPropertyCarriers::setNumberingStyle(object, style);
    });
}

void KLCommonPropertiesDispatcher::changeFillColor(const platform::Color &color) const
{
    updateProperty([color](KLDrawableObject &object) {
        return KLCommonPropertyCarriers::setBadgeFillColor(object, color);
    });
}

void KLCommonPropertiesDispatcher::setShadowState(bool on, QVariantMap &shadow) const
{
    // If the selection is empty, locked or without styles, the map keeps its old value, so it does
    // not show a state that no object has.
    if (updateProperty(styled([on](KLCommonStyles &styles) { styles.setShadowCheck(on); })))
        shadow.insert(kCommonShadowCheck, on);
}

void KLCommonPropertiesDispatcher::setShadowColor(const platform::Color &color, QVariantMap &shadow) const
{
    if (updateProperty(styled([color](KLCommonStyles &styles) { styles.setShadowColor(color); })))
        shadow.insert(kShadowColorKey, QVariant::fromValue(color));
}

void KLCommonPropertiesDispatcher::setShadowOpacity(double opacity, QVariantMap &shadow) const
{
    // Objects receive the double, the map a float, so a value read back from the map can differ
    // slightly: 0.6 comes back as about 0.60000002.
    if (updateProperty(styled([opacity](KLCommonStyles &styles) { styles.setShadowOpacity(opacity); })))
        shadow.insert(kShadowOpacityKey, float(opacity));
}

void KLCommonPropertiesDispatcher::setShadowBlur(double blur, QVariantMap &shadow) const
{
    if (updateProperty(styled([blur](KLCommonStyles &styles) { styles.setShadowBlurRadius(blur); })))
        shadow.insert(kShadowBlurkey, float(blur));
}

void KLCommonPropertiesDispatcher::setShadowHorizontalOffset(double offset, QVariantMap &shadow) const
{
    if (updateProperty(styled([offset](KLCommonStyles &styles) { styles.setHorizontalOffset(offset); })))
        shadow.insert(kShadowHorizontalOffsetKey, float(offset));
}

void KLCommonPropertiesDispatcher::setShadowVericalOffset(double offset, QVariantMap &shadow) const
{
    if (updateProperty(styled([offset](KLCommonStyles &styles) { styles.setVerticalOffset(offset); })))
        shadow.insert(kShadowVerticalOffsetKey, float(offset));
}

// Resets the shadow to its defaults. Unlike the single setters, it fills the map whether or not an
// object takes the change, so the defaults are there for an empty selection too.
void KLCommonPropertiesDispatcher::setShadowProperties(QVariantMap &shadow) const
{
    const platform::Color black { 0, 0, 0, 1 };
    shadow.insert(kShadowColorKey, QVariant::fromValue(black));
    shadow.insert(kShadowHorizontalOffsetKey, 2.0f);
    shadow.insert(kShadowVerticalOffsetKey, -2.0f);
    shadow.insert(kShadowOpacityKey, 0.6f);
    shadow.insert(kShadowBlurkey, 3.0f);
    shadow.insert(kCommonShadowCheck, true);
    // Repeats the values put in the map above; a default changed in one place has to be changed in
    // the other, or the map and the objects will disagree.
    updateProperty(styled([black](KLCommonStyles &styles) {
        styles.setShadowColor(black);
        styles.setHorizontalOffset(2.0);
        styles.setVerticalOffset(-2.0);
        styles.setShadowOpacity(0.6);
        styles.setShadowBlurRadius(3.0);
        styles.setShadowCheck(true);
    }));
}

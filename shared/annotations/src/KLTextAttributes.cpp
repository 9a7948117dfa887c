/*
 * Keeps the style of a text annotation and tells a delegate, an undo manager and bound controls
 * when it changes. The style can be loaded from a flat dictionary, from XML attributes or from the
 * first character of a rich text, and each of these paths ends by filling unset colours and shadow
 * values from the shared defaults. XML without a version carries only part of the style, so
 * loadAttributesFromString() has to supply the rest. Shadow values live in a bindable dictionary
 * of their own that reports its changes through this object.
 */
#include "shared/annotations/KLTextAttributes.h"

#include "shared/annotations/KLPropertiesManager.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/StringValues.h"
#include "platform/graphics/FontNames.h"
#include "platform/graphics/FontTraits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Used for text that has characters but no paragraph style at its start; an empty text gets 0
// instead.
constexpr qint64 kNaturalAlignment = 4;

// The keys copied between the shadow dictionary and the flat dictionaries. Another key in the
// shadow dictionary does not reach properties(), and a shadow key added later has to be listed
// here.
const QStringList &shadowKeys()
{
    static const QStringList keys { kTextShadowColorKey, kTextShadowHorizontalOffsetKey, kTextShadowOpacityKey,
                                    kTextShadowVerticalOffsetKey, kTextShadowBlurkey };
    return keys;
}

std::optional<platform::Color> colourOfText(const std::optional<QString> &text)
{
    // No text gives no colour, so an absent attribute ends up as an unset colour that the defaults
    // can fill.
    return text ? ColorStringConvertor::colorWithString(*text) : std::nullopt;
}

std::optional<platform::Color> colourOf(const std::optional<QColor> &colour)
{
    return colour ? platform::Color::fromQColor(*colour) : std::nullopt;
}

qint64 alignmentValue(platform::TextAlignment alignment)
{
    return qint64(alignment);
}

// Sizes are stored as single-precision numbers: one beyond their range is
// the largest of them, and what is no number none.
qreal storableFontSize(qreal size)
{
    // The test for NaN is needed because clamp compares, and each comparison with NaN is false,
    // which would let it through. A size of 1e40 becomes about 3.4e38; converting it to float
    // without the limit would be undefined.
    const qreal largest = std::numeric_limits<float>::max();
    return std::isnan(size) ? 0.0 : std::clamp(size, -largest, largest);
}

} // namespace

KLTextAttributes::KLTextAttributes(KLTextAttributesDelegate *delegate)
    : mDelegate(delegate)
{
}

// The undo actions hold a plain pointer to this object, so they have to be taken out of each
// manager that received one. Managers that no longer exist fail to lock and are skipped.
KLTextAttributes::~KLTextAttributes()
{
    for (const std::weak_ptr<KLUndoManager> &manager : mUndoManagers) {
        if (const std::shared_ptr<KLUndoManager> undoManager = manager.lock())
            undoManager->removeAllActionsWithTarget(this);
    }
}

std::shared_ptr<KLUndoManager> KLTextAttributes::getUndoManager() const
{
    // Asked for anew each time, since the delegate may name another manager later. Without a
    // delegate there is none, and changes are then made without undo.
    return mDelegate ? mDelegate->getActiveUndoManager() : nullptr;
}

void KLTextAttributes::willChange(const QString &key)
{
    if (mDelegate)
        mDelegate->propertyWillChangeForKey(key);
}

void KLTextAttributes::didChange(const QString &key)
{
    if (mDelegate)
        mDelegate->propertyDidChangeForKey(key);
}

// Registers the action with the active manager and remembers that manager for the destructor.
void KLTextAttributes::registerUndo(std::function<void()> action)
{
    const std::shared_ptr<KLUndoManager> undoManager = getUndoManager();
    if (!undoManager)
        return;
    // Each manager is listed once. An expired entry locks to null and so cannot match the live
    // manager.
    const bool known = std::any_of(mUndoManagers.begin(), mUndoManagers.end(),
                                   [&](const std::weak_ptr<KLUndoManager> &m) { return m.lock() == undoManager; });
    // Only a weak reference is kept, so this list does not keep a manager alive.
    if (!known)
        mUndoManagers.push_back(undoManager);
    undoManager->registerUndo(this, std::move(action));
}

// --- Reporting setters -------------------------------------------------------------------

void KLTextAttributes::setTextType(qint64 type)
{
    // The order used by the setters that announce a change beforehand: the delegate is told while
    // the old value is still in place, the undo step captures that value, and the second report
    // follows the assignment. This setter does not compare, so setting the same value again also
    // reports and adds an undo step.
    willChange(kTextDisplayTypeKey);
    const qint64 old = mTextType;
    registerUndo([this, old] { setTextType(old); });
    mTextType = type;
    didChange(kTextDisplayTypeKey);
    didChangeValueForKey(QStringLiteral("textType"));
}

void KLTextAttributes::setTextXRadius(qreal radius)
{
    willChange(kFontXRadiusKey);
    const qreal old = mTextXRadius;
    registerUndo([this, old] { setTextXRadius(old); });
    mTextXRadius = radius;
    didChange(kFontXRadiusKey);
    didChangeValueForKey(QStringLiteral("textXRadius"));
}

void KLTextAttributes::setTextYRadius(qreal radius)
{
    willChange(kFontYRadiusKey);
    const qreal old = mTextYRadius;
    registerUndo([this, old] { setTextYRadius(old); });
    mTextYRadius = radius;
    didChange(kFontYRadiusKey);
    didChangeValueForKey(QStringLiteral("textYRadius"));
}

void KLTextAttributes::setFontName(const QString &name)
{
    // An unchanged name ends here, without a report or an undo step.
    if (name == mFontName)
        return;
    willChange(kFontNameKey);
    const QString old = mFontName;
    registerUndo([this, old] { setFontName(old); });
    mFontName = name;
    didChange(kFontNameKey);
    didChangeValueForKey(QStringLiteral("fontName"));
}

void KLTextAttributes::setFontSize(qreal size)
{
    // A NaN is not equal even to itself, so it would pass this test each time; loadAttributes()
    // turns it into 0 beforehand.
    if (size == mFontSize)
        return;
    willChange(kFontSizeKey);
    const qreal old = mFontSize;
    registerUndo([this, old] { setFontSize(old); });
    mFontSize = size;
    didChange(kFontSizeKey);
    didChangeValueForKey(QStringLiteral("fontSize"));
}

void KLTextAttributes::setFontWeight(quint64 traits)
{
    willChange(kFontWeight);
    const quint64 old = mFontTrait;
    registerUndo([this, old] { setFontWeight(old); });
    mFontTrait = traits;
    didChange(kFontWeight);
    didChangeValueForKey(QStringLiteral("fontWeight"));
}

void KLTextAttributes::setAlignment(qint64 alignment)
{
    willChange(kFontAlignmentKey);
    const qint64 old = mTextAlignment;
    registerUndo([this, old] { setAlignment(old); });
    mTextAlignment = alignment;
    didChange(kFontAlignmentKey);
    didChangeValueForKey(QStringLiteral("alignment"));
}

void KLTextAttributes::setTextStyle(qint64 style)
{
    // An unchanged style adds no undo step. For style and text colour the delegate is told only
    // after the change.
    if (style == mTextStyle)
        return;
    const qint64 old = mTextStyle;
    registerUndo([this, old] { setTextStyle(old); });
    mTextStyle = style;
    didChange(kTextStyleKey);
    didChangeValueForKey(QStringLiteral("textStyle"));
}

void KLTextAttributes::setTextColor(const std::optional<platform::Color> &colour)
{
    // Two unset colours compare equal, so clearing a colour that is already unset does nothing.
    if (colour == mTextColor)
        return;
    const std::optional<platform::Color> old = mTextColor;
    registerUndo([this, old] { setTextColor(old); });
    mTextColor = colour;
    didChange(kTextColorKey);
    didChangeValueForKey(QStringLiteral("textColor"));
}

void KLTextAttributes::setShadowProperty(const QString &key, const QVariant &value)
{
    mShadowProperties.setValueForKey(key, value);
}

void KLTextAttributes::ShadowDictionary::setValueForKey(const QString &key, const QVariant &value)
{
    // Stores first and reports second, so whoever reacts to the report reads the new value. Writes
    // made by this object's loading methods come through here too, so they reach the delegate in
    // the same way.
    KLBindableDictionary::setValueForKey(key, value);
    mRecord.didChange(key);
}

std::optional<QFont> KLTextAttributes::textFont() const
{
    // Without a name there is no font, whatever the size is.
    if (mFontName.isEmpty())
        return std::nullopt;
    return platform::fontWithName(mFontName, mFontSize);
}

// --- The flat dictionary -------------------------------------------------------------------

QVariantMap KLTextAttributes::properties() const
{
    // Unset colours and an empty font name are left out rather than stored as empty values, so
    // that setProperties() can tell that they are missing and use its fallbacks.
    QVariantMap properties;
    properties.insert(kTextDisplayTypeKey, mTextType);
    properties.insert(kFontXRadiusKey, float(mTextXRadius));
    properties.insert(kFontYRadiusKey, float(mTextYRadius));
    properties.insert(kFontAlignmentKey, mTextAlignment);
    properties.insert(kTextStyleKey, mTextStyle);
    properties.insert(kFontWeight, qint32(mFontTrait));
    // The size loses its fraction here: 12.7 goes out as 12. The XML form keeps it.
    properties.insert(kFontSizeKey, qint32(std::trunc(mFontSize)));
    if (mTextColor)
        properties.insert(kTextColorKey, QVariant::fromValue(*mTextColor));
    if (!mFontName.isEmpty())
        properties.insert(kFontNameKey, mFontName);
    if (mStrokeColor)
        properties.insert(kTextStrokeColorKey, QVariant::fromValue(*mStrokeColor));
    if (mStrikeColor)
        properties.insert(kTextStrikeColorKey, QVariant::fromValue(*mStrikeColor));
    if (mUnderLineColor)
        properties.insert(kTextUnderLineColorKey, QVariant::fromValue(*mUnderLineColor));
    const QVariantMap shadow = mShadowProperties.dictionary();
    for (const QString &key : shadowKeys()) {
        if (shadow.contains(key))
            properties.insert(key, shadow.value(key));
    }
    return properties;
}

void KLTextAttributes::setProperties(const QVariantMap &properties)
{
    using namespace KLPropertyValues;
    // The setters are used, so a load reports its changes and can be undone value by value.
    setTextType(integerNumber(properties.value(kTextDisplayTypeKey)));
    setTextXRadius(floatNumber(properties.value(kFontXRadiusKey)));
    setTextYRadius(floatNumber(properties.value(kFontYRadiusKey)));
    setFontName(properties.value(kFontNameKey).toString());
    setFontSize(qreal(integerNumber(properties.value(kFontSizeKey))));
    setTextColor(colour(properties.value(kTextColorKey)));
    // The alignment the panel chose is kept; a dictionary without one centres.
    setAlignment(properties.contains(kFontAlignmentKey) ? integerNumber(properties.value(kFontAlignmentKey))
                                                        : qint64(platform::TextAlignment::Center));
    setTextStyle(integerNumber(properties.value(kTextStyleKey)));
    setFontWeight(quint64(integerNumber(properties.value(kFontWeight))));
    setStrikeColor(colour(properties.value(kTextStrikeColorKey)));
    setStrokeColor(colour(properties.value(kTextStrokeColorKey)));
    setUnderLineColor(colour(properties.value(kTextUnderLineColorKey)));
    // A shadow key the dictionary lacks leaves the present value in place.
    for (const QString &key : shadowKeys()) {
        if (properties.contains(key))
            mShadowProperties.setValueForKey(key, properties.value(key));
    }
    // Decoration lines the dictionary gives no colour take the text's.
    if (!mUnderLineColor)
        setUnderLineColor(mTextColor);
    // This needs the text colour set above. With red text and no line colours, underline and
    // strike-through become red; the stroke colour has no such fallback and comes from the shared
    // defaults.
    if (!mStrikeColor)
        setStrikeColor(mTextColor);
    // Last, so that the defaults fill only what neither the dictionary nor the text colour has
    // supplied.
    settDefaultsValuesifNil();
}

void KLTextAttributes::resetProperties()
{
    // Applied like any other dictionary, so each setter that registers undo records its own step.
    setProperties(KLPropertiesManager::sharedPropertiesForKeyPath(kDefaultTextProperties));
}

void KLTextAttributes::settDefaultsValuesifNil()
{
    const QVariantMap defaults = KLPropertiesManager::sharedPropertiesForKeyPath(kDefaultTextProperties);
    // The three colours are assigned directly, without a report or an undo step of this method's
    // own.
    if (!mStrokeColor)
        mStrokeColor = KLPropertyValues::colour(defaults.value(kTextStrokeColorKey));
    if (!mStrikeColor)
        mStrikeColor = KLPropertyValues::colour(defaults.value(kTextStrikeColorKey));
    if (!mUnderLineColor)
        mUnderLineColor = KLPropertyValues::colour(defaults.value(kTextUnderLineColorKey));
    // The shadow colour decides for the whole shadow. Without one, each shadow key found in the
    // defaults is written over the present value: a blur of 3 without a colour is replaced by the
    // default blur.
    if (!mShadowProperties.dictionary().contains(kTextShadowColorKey)) {
        for (const QString &key : shadowKeys()) {
            if (defaults.contains(key))
                mShadowProperties.setValueForKey(key, defaults.value(key));
        }
    }
}

// --- XML ------------------------------------------------------------------------------------

void KLTextAttributes::loadAttributes(const platform::XmlAttributes &attributes)
{
    // If both colour attributes are present, the first decides. If neither is, the present colour
    // stays.
    if (attributes.contains(kText_Color))
        setTextColor(colourOfText(attributes.value(kText_Color)));
    else if (attributes.contains(kTextColorKey))
        setTextColor(colourOfText(attributes.value(kTextColorKey)));
    // Colour, display type and radii are read with or without a version. An element without one
    // stops after them, and the caller then has to pass the rich text to
    // loadAttributesFromString().
    mTextAttributesVersion = KLPropertyValues::text(attributes, kTextVersionKey);
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    setTextType(platform::integerValue(text(kTextDisplayTypeKey)));
    setTextXRadius(platform::doubleValue(text(kFontXRadiusKey)));
    setTextYRadius(platform::doubleValue(text(kFontYRadiusKey)));
    // An older document's style is read from its rich text.
    if (mTextAttributesVersion.isEmpty())
        return;

    // Assigned even when the attribute is missing, which clears an earlier colour, so the defaults
    // at the end can fill it. The text colour is not used as a fallback on this path.
    mStrikeColor = colourOfText(attributes.value(kTextStrikeColorKey));
    mStrokeColor = colourOfText(attributes.value(kTextStrokeColorKey));
    mUnderLineColor = colourOfText(attributes.value(kTextUnderLineColorKey));
    // The colour is handled apart from the loop below because its text has to be converted; the
    // numbers are stored as text and converted when they are written out.
    if (attributes.contains(kTextShadowColorKey))
        mShadowProperties.setValueForKey(
            kTextShadowColorKey, KLPropertyValues::colourVariant(colourOfText(attributes.value(kTextShadowColorKey))));
    for (const QString &key : { kTextShadowOpacityKey, kTextShadowVerticalOffsetKey, kTextShadowHorizontalOffsetKey,
                                kTextShadowBlurkey }) {
        if (attributes.contains(key))
            mShadowProperties.setValueForKey(key, text(key));
    }
    // The stored alignment is kept; an element without one centres.
    setAlignment(attributes.contains(kFontAlignmentKey) ? platform::integerValue(text(kFontAlignmentKey)) : qint64(platform::TextAlignment::Center));
    setTextStyle(platform::integerValue(text(kTextStyleKey)));
    setFontWeight(quint64(platform::integerValue(text(kFontWeight))));
    // An element without a font name or size leaves the present one in place.
    if (attributes.contains(kFontNameKey))
        setFontName(text(kFontNameKey));
    if (attributes.contains(kFontSizeKey))
        setFontSize(storableFontSize(platform::doubleValue(text(kFontSizeKey))));
    settDefaultsValuesifNil();
}

void KLTextAttributes::loadAttributesFromString(const platform::AttributedString &text)
{
    // The first character stands for the whole text; differences further on are not looked at.
    const platform::TextAttributes first = text.attributesAt(0);
    if (first.font) {
        setFontName(platform::postScriptName(*first.font));
        setFontSize(first.font->pointSizeF());
        setFontWeight(platform::fontTraitMask(*first.font));
    } else {
        // No font at the start of the text clears name, size and traits, so textFont() then gives
        // none.
        setFontName(QString());
        setFontSize(0.0);
        setFontWeight(0);
    }
    if (first.paragraphStyle)
        setAlignment(alignmentValue(first.paragraphStyle->alignment));
    else
        setAlignment(text.isEmpty() ? 0 : kNaturalAlignment);

    // The decorations found are collected here and set as one style at the end. A decoration that
    // is absent adds no bit and leaves its colour as it was.
    qint64 bits = 0;
    if (first.underlineStyle.value_or(0) != 0) {
        mUnderLineColor = colourOf(first.underlineColor);
        bits |= kUnderlineBit;
    }
    if (first.strikethroughStyle.value_or(0) != 0) {
        mStrikeColor = colourOf(first.strikethroughColor);
        bits |= kStrikeThroughBit;
    }
    // The cast drops the fraction, so a stroke width of 0.5 counts as none, while -3 counts as a
    // stroke.
    if (qint64(first.strokeWidth.value_or(0.0)) != 0) {
        mStrokeColor = colourOf(first.strokeColor);
        bits += 4;
    }
    if (first.shadow) {
        mShadowProperties.setValueForKey(kTextShadowColorKey,
                                         KLPropertyValues::colourVariant(colourOf(first.shadow->color)));
        mShadowProperties.setValueForKey(kTextShadowBlurkey, float(first.shadow->blurRadius));
        mShadowProperties.setValueForKey(kTextShadowHorizontalOffsetKey, float(first.shadow->offset.width()));
        mShadowProperties.setValueForKey(kTextShadowVerticalOffsetKey, float(first.shadow->offset.height()));
        // The opacity is the alpha of the shadow colour, stored as a value of its own next to the
        // colour.
        mShadowProperties.setValueForKey(kTextShadowOpacityKey, float(first.shadow->color.alphaF()));
    }
    // A line colour the text does not give takes the text colour, here for the stroke as well.
    // This method does not read the text colour itself, so it has to be loaded before the call.
    if (!mStrokeColor)
        mStrokeColor = mTextColor;
    if (!mStrikeColor)
        mStrikeColor = mTextColor;
    if (!mUnderLineColor)
        mUnderLineColor = mTextColor;
    // Set after the colours, so that a delegate told of the new style already finds them in place.
    setTextStyle(bits);
    settDefaultsValuesifNil();
}

void KLTextAttributes::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    // Empty values write no attribute. This matters on loading, where loadAttributes() tests
    // whether shadow, font name and size are present at all.
    const auto set = [&](const QString &name, const QString &value) {
        if (!value.isEmpty())
            writer.setStringAttribute(name, value, element);
    };
    const QVariantMap shadow = mShadowProperties.dictionary();
    const auto shadowNumber = [&](const QString &key) {
        // Written with six decimals, so 0.5 becomes 0.500000; a key without a value gives an empty
        // text and therefore no attribute.
        return shadow.contains(key) ? QString::asprintf("%f", KLPropertyValues::number(shadow.value(key))) : QString();
    };
    set(kTextStrokeColorKey, KLPropertyValues::colourText(mStrokeColor));
    set(kTextStrikeColorKey, KLPropertyValues::colourText(mStrikeColor));
    set(kTextUnderLineColorKey, KLPropertyValues::colourText(mUnderLineColor));
    set(kTextShadowColorKey, KLPropertyValues::colourText(KLPropertyValues::colour(shadow.value(kTextShadowColorKey))));
    set(kTextShadowBlurkey, shadowNumber(kTextShadowBlurkey));
    set(kTextShadowHorizontalOffsetKey, shadowNumber(kTextShadowHorizontalOffsetKey));
    set(kTextShadowVerticalOffsetKey, shadowNumber(kTextShadowVerticalOffsetKey));
    set(kTextShadowOpacityKey, shadowNumber(kTextShadowOpacityKey));
    set(kText_Color, KLPropertyValues::colourText(mTextColor));
    set(kTextDisplayTypeKey, QString::number(mTextType));
    set(kFontXRadiusKey, platform::stringFromFloat(float(mTextXRadius)));
    set(kFontYRadiusKey, platform::stringFromFloat(float(mTextYRadius)));
    set(kTextStyleKey, QString::number(mTextStyle));
    set(kFontWeight, QString::number(mFontTrait));
    set(kFontAlignmentKey, QString::number(mTextAlignment));
    set(kFontSizeKey, platform::stringFromFloat(float(storableFontSize(mFontSize))));
    set(kFontNameKey, mFontName);
    // The version tells loadAttributes() that the element holds the full style, so it reads on
    // past the colour, type and radii. The member is updated even though the method is const: once
    // written, the object carries the current version.
    mTextAttributesVersion = kTextVersionValue;
    set(kTextVersionKey, mTextAttributesVersion);
}

platform::AttributedString KLTextAttributes::attributedStringForText(const QString &text) const
{
    // Only font and text colour go into the string. Alignment, decorations and shadow are not
    // included, and an unset font or colour stays unset.
    platform::TextAttributes attributes;
    attributes.font = textFont();
    if (mTextColor)
        attributes.foregroundColor = mTextColor->toQColor();
    return platform::AttributedString(text, attributes);
}

// --- Binding --------------------------------------------------------------------------------

QStringList KLTextAttributes::bindableKeyPathsOfOwner()
{
    // Paths as seen from the object that owns these attributes. The part after the first dot has
    // to match a name in propertyForKey() or, for the shadow, the one bindableObjectForKey()
    // knows. Display type and radii can be bound by name but are not listed here.
    return { QStringLiteral("mTextAttributes.fontName"), QStringLiteral("mTextAttributes.textStyle"),
             QStringLiteral("mTextAttributes.textColor"), QStringLiteral("mTextAttributes.fontSize"),
             QStringLiteral("mTextAttributes.fontWeight"), QStringLiteral("mTextAttributes.alignment"),
             QStringLiteral("mTextAttributes.mShadowProperties.kTextShadowColorKey"),
             QStringLiteral("mTextAttributes.mShadowProperties.kTextShadowHorizontalOffsetKey"),
             QStringLiteral("mTextAttributes.mShadowProperties.kTextShadowVerticalOffsetKey"),
             QStringLiteral("mTextAttributes.mShadowProperties.kTextShadowOpacityKey"),
             QStringLiteral("mTextAttributes.mShadowProperties.kTextShadowBlurkey"),
             QStringLiteral("mTextAttributes.mStrikeColor"), QStringLiteral("mTextAttributes.mStrokeColor"),
             QStringLiteral("mTextAttributes.mUnderLineColor") };
}

QStringList KLTextAttributes::bindableKeyPaths() const
{
    return bindableKeyPathsOfOwner();
}

const KLBindable::Property *KLTextAttributes::propertyForKey(const QString &key) const
{
    // Built once and shared by all instances, so it holds member functions rather than values.
    // Bound changes go through these setters.
    static const PropertyTable table {
        { QStringLiteral("textType"), property(&KLTextAttributes::textType, &KLTextAttributes::setTextType) },
        { QStringLiteral("textXRadius"), property(&KLTextAttributes::textXRadius, &KLTextAttributes::setTextXRadius) },
        { QStringLiteral("textYRadius"), property(&KLTextAttributes::textYRadius, &KLTextAttributes::setTextYRadius) },
        { QStringLiteral("fontName"), property(&KLTextAttributes::fontName, &KLTextAttributes::setFontName) },
        { QStringLiteral("textStyle"), property(&KLTextAttributes::textStyle, &KLTextAttributes::setTextStyle) },
        { QStringLiteral("textColor"), property(&KLTextAttributes::textColor, &KLTextAttributes::setTextColor) },
        { QStringLiteral("fontSize"), property(&KLTextAttributes::fontSize, &KLTextAttributes::setFontSize) },
        { QStringLiteral("fontWeight"), property(&KLTextAttributes::fontWeight, &KLTextAttributes::setFontWeight) },
        { QStringLiteral("alignment"), property(&KLTextAttributes::alignment, &KLTextAttributes::setAlignment) },
        { QStringLiteral("mStrikeColor"), property(&KLTextAttributes::strikeColor, &KLTextAttributes::setStrikeColor) },
        { QStringLiteral("mStrokeColor"), property(&KLTextAttributes::strokeColor, &KLTextAttributes::setStrokeColor) },
        { QStringLiteral("mUnderLineColor"),
          property(&KLTextAttributes::underLineColor, &KLTextAttributes::setUnderLineColor) },
    };
    // The returned pointer refers to the static table and stays valid; an unknown key is left to
    // the base class.
    const auto found = table.constFind(key);
    return found != table.cend() ? &*found : KLBindable::propertyForKey(key);
}

KLBindable *KLTextAttributes::bindableObjectForKey(const QString &key)
{
    // Leads a path through the shadow dictionary to the dictionary itself, so a bound control
    // changes the shadow there. The pointer is to a member and is valid only as long as this
    // object.
    return key == u"mShadowProperties" ? &mShadowProperties : KLBindable::bindableObjectForKey(key);
}

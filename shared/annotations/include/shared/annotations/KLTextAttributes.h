#pragma once

#include "shared/annotations/KLBindable.h"
#include "shared/annotations/KLBindableDictionary.h"
#include "shared/annotations/KLTextAttributesDelegate.h"
#include "shared/documents/KLXmlWriter.h"

#include "platform/foundation/XmlElement.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"

#include <QFont>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

class KLUndoManager;

// The style record of the text inside a text-bearing annotation (text box,
// callout, number badge, shape text): font name, size and traits, colours,
// alignment, decorations, the text shape (straight lines, or text type 2:
// along an arc, with two arc parameters) and the text shadow.
//
// Its owner is its delegate and keeps it as "mTextAttributes", so panels bind
// to its values through the owner ("mTextAttributes.fontName", the list of
// bindableKeyPaths()). The reporting setters tell the owner before and after
// a change and register the old value with the owner's undo manager; the
// plain ones (decoration colours, version) do neither.
//
// Forms: a flat dictionary (properties(), setProperties(); the panels, the
// per-tool defaults and copies), attributes of the owner's XML element
// (serializeWithObject(), loadAttributes(); version "2.0"), and the style of
// older documents read from the first character of their stored rich text
// (loadAttributesFromString()).
//
// Decoration bits (textStyle()): 1 underline, 2 strike-through, 4 and 8 the
// glyph outline, 16 the text shadow.
class KLTextAttributes : public KLBindable
{
public:
    static constexpr qint64 kCurvedText = 2;
    static constexpr qint64 kUnderlineBit = 1;
    static constexpr qint64 kStrikeThroughBit = 2;
    static constexpr qint64 kOutlineBits = 4 | 8;
    static constexpr qint64 kShadowBit = 16;

    // The delegate is the owner, which outlives the record.
    explicit KLTextAttributes(KLTextAttributesDelegate *delegate);
    // Forgets the undo actions that target the record.
    ~KLTextAttributes() override;

    KLTextAttributesDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLTextAttributesDelegate *delegate) { mDelegate = delegate; }
    std::shared_ptr<KLUndoManager> getUndoManager() const;

    // --- Values -------------------------------------------------------------------------
    qint64 textType() const { return mTextType; }
    void setTextType(qint64 type);
    qreal textXRadius() const { return mTextXRadius; }
    void setTextXRadius(qreal radius);
    qreal textYRadius() const { return mTextYRadius; }
    void setTextYRadius(qreal radius);
    QString fontName() const { return mFontName; }
    void setFontName(const QString &name);
    qreal fontSize() const { return mFontSize; }
    void setFontSize(qreal size);
    // The font trait mask (platform::FontTrait).
    quint64 fontWeight() const { return mFontTrait; }
    void setFontWeight(quint64 traits);
    // 0 left, 1 right, 2 centre, 3 justified, 4 natural.
    qint64 alignment() const { return mTextAlignment; }
    void setAlignment(qint64 alignment);
    qint64 textStyle() const { return mTextStyle; }
    void setTextStyle(qint64 style);
    std::optional<platform::Color> textColor() const { return mTextColor; }
    void setTextColor(const std::optional<platform::Color> &colour);

    std::optional<platform::Color> underLineColor() const { return mUnderLineColor; }
    void setUnderLineColor(const std::optional<platform::Color> &colour) { mUnderLineColor = colour; }
    std::optional<platform::Color> strikeColor() const { return mStrikeColor; }
    void setStrikeColor(const std::optional<platform::Color> &colour) { mStrikeColor = colour; }
    std::optional<platform::Color> strokeColor() const { return mStrokeColor; }
    void setStrokeColor(const std::optional<platform::Color> &colour) { mStrokeColor = colour; }
    // Empty for a record read from a document older than "2.0"; "2.0" once
    // written.
    QString textAttributesVersion() const { return mTextAttributesVersion; }
    void setTextAttributesVersion(const QString &version) { mTextAttributesVersion = version; }
    // The owner fits its text by changing the font size, and keeps it on
    // one line (number badges).
    bool shouldChangeFont() const { return mShouldChangeFont; }
    void setShouldChangeFont(bool change) { mShouldChangeFont = change; }

    // The five text-shadow entries, numbers or decimal texts.
    QVariantMap shadowProperties() const { return mShadowProperties.dictionary(); }
    void setShadowProperty(const QString &key, const QVariant &value);

    // The font of the name at the size (for a face that is not installed,
    // the fallback that keeps the name); nothing without a name.
    std::optional<QFont> textFont() const;
    // Whether a font name is set.
    bool containsProperty() const { return !mFontName.isEmpty(); }

    // --- Forms ----------------------------------------------------------------------------
    QVariantMap properties() const;
    // Applies a flat dictionary through the reporting setters, then fills
    // what is missing from the defaults.
    void setProperties(const QVariantMap &properties);
    // Applies the text tool's defaults.
    void resetProperties();
    // Fills unset decoration colours, and a shadow without a colour, from
    // the text tool's defaults.
    void settDefaultsValuesifNil();

    void loadAttributes(const platform::XmlAttributes &attributes);
    void loadAttributesFromString(const platform::AttributedString &text);
    // Writes the attributes onto the element and marks the record "2.0".
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const;
    // The text with the record's font and colour, as it is stored.
    platform::AttributedString attributedStringForText(const QString &text) const;

    // The owner's key paths into the record, in the order panels list theirs.
    static QStringList bindableKeyPathsOfOwner();
    QStringList bindableKeyPaths() const override;

protected:
    const Property *propertyForKey(const QString &key) const override;
    KLBindable *bindableObjectForKey(const QString &key) override;

private:
    // The shadow dictionary tells the owner of changes made through it.
    class ShadowDictionary : public KLBindableDictionary
    {
    public:
        explicit ShadowDictionary(KLTextAttributes &record) : mRecord(record) {}
        void setValueForKey(const QString &key, const QVariant &value) override;

    private:
        KLTextAttributes &mRecord;
    };

    void willChange(const QString &key);
    void didChange(const QString &key);
    void registerUndo(std::function<void()> action);

    qint64 mTextType = 0;
    qreal mTextXRadius = 0.0;
    qreal mTextYRadius = 0.0;
    QString mFontName;
    qint64 mTextStyle = 0;
    std::optional<platform::Color> mTextColor;
    qreal mFontSize = 0.0;
    qint64 mTextAlignment = 0;
    quint64 mFontTrait = 0;
    KLTextAttributesDelegate *mDelegate = nullptr;
    // Writing marks the record with the version it wrote.
    mutable QString mTextAttributesVersion;
    ShadowDictionary mShadowProperties { *this };
    std::optional<platform::Color> mUnderLineColor;
    std::optional<platform::Color> mStrikeColor;
    std::optional<platform::Color> mStrokeColor;
    bool mShouldChangeFont = false;
    // The managers undo actions were registered with, to forget them.
    std::vector<std::weak_ptr<KLUndoManager>> mUndoManagers;
};

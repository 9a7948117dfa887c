#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

// What the generator needs of the active document: the numbering counters it
// keeps and saves with itself.
class KLNumberingDocument
{
public:
    virtual ~KLNumberingDocument() = default;
    virtual QVariantMap numberingStyleProperties() const = 0;
    virtual void setNumberingStyleProperties(const QVariantMap &properties) = 0;
};

// The rules of the badges' numbering styles and the counters of the active
// document: each new badge shows the next number (1 to 999999, then 1
// again) or the next run of equal letters (a to z, aa to zz, … up to six,
// then a again) of its style, counted separately per badge shape. It also
// remembers the size for the next badge of each kind.
//
// Counters are the document's dictionary of one entry per shape
// ("SquareType", "CircularType", "PointerType"), each a dictionary of texts:
// "Numeric", "SmallLetter", "CapitalLetter" (the last values used) and
// "SmallLetterIndex", "CapitalLetterIndex" (their places in the letter
// sequence). Values read from documents that lie outside the sequences
// restart them.
//
// The callers set the shape type and the style before each request. Main
// thread only.
class KLNumberStyleGenerator
{
public:
    static constexpr qint32 kSquareType = 0;
    static constexpr qint32 kCircularType = 1;
    static constexpr qint32 kPointerType = 2;
    static constexpr qint32 kNumericStyle = 0;
    static constexpr qint32 kSmallLetterStyle = 1;
    static constexpr qint32 kCapitalLetterStyle = 2;
    // getNumberingStyleForText() of a text that starts no badge.
    static constexpr qint32 kNoStyle = 3;
    // The last place of the letter sequence (zzzzzz) and the largest number.
    static constexpr int kLastLetterIndex = 155;
    static constexpr qint64 kLargestNumber = 999999;
    static constexpr int kLongestText = 6;

    KLNumberStyleGenerator();
    static KLNumberStyleGenerator &sharedInstance();

    // The document whose counters are read and written; none keeps none.
    void setActiveDocument(std::weak_ptr<KLNumberingDocument> document) { mDocument = std::move(document); }

    qint32 numberingType() const { return mNumberingType; }
    void setNumberingType(qint32 type) { mNumberingType = type; }
    qint32 numberingStyle() const { return mNumberingStyle; }
    void setNumberingStyle(qint32 style) { mNumberingStyle = style; }
    QStringList smallLetterContainer() const { return mSmallLetterContainer; }
    QStringList capitalLetterContainer() const { return mCapitalLetterContainer; }
    QStringList numericContainer() const { return mNumericContainer; }

    // The document's counters, made with their first values when it has
    // none yet; nothing when no document keeps counters.
    std::optional<QVariantMap> getNumberStyleProperties();
    void saveStyleProperties(const QVariantMap &properties);

    // The next text of the current shape and style, not recorded.
    QString getString();
    // The letter text after place `index` of the sequence of style 1 or 2;
    // empty past the last place. A place before the first gives "a".
    QString getTextForStyle(qint32 style, int index) const;
    // The place of a letter text in the sequence (its first letter and its
    // length count); nothing for a text that is no letter of the style.
    std::optional<int> getIndexOfString(const QString &text, qint32 style) const;
    // Records a text as the last value of the current shape and style.
    void saveToDocument(const QString &text);
    // The value the last of these badge texts stands for; "0" for none.
    QString getStringUsing(const QStringList &texts) const;
    // Starts a counter again at 1, "a" or "A".
    void resetNumberForShape(qint32 type, qint32 style);
    // Whether `typed` may follow `text` in a badge of the current style;
    // recorded when it may.
    bool validateText(const QString &typed, const QString &text);
    qint32 getNumberingStyleForText(const QString &text) const;

    // 64 × 64 (pointer badges 88 × 64) on a screen of two device pixels
    // per point or more, 32 × 32 (44 × 32) otherwise.
    static QSizeF getDefaultShapeSize();
    static QSizeF getDefaultPointerShapeSize();
    QSizeF getNumberingShapeSize(qint32 type) const;
    void setNumberingShapeSize(const QSizeF &size, qint32 type);
    void setDefaultSize(qint32 type);

private:
    static QString counterKey(qint32 type);
    // The counters of the current shape type, and storing them back.
    QVariantMap currentCounters();
    void storeCurrentCounters(const QVariantMap &counters);
    const QStringList &letters(qint32 style) const;

    std::weak_ptr<KLNumberingDocument> mDocument;
    // Zero: the default applies.
    QSizeF mNumberingShapeSize { 0, 0 };
    QSizeF mNumberingPointerShapeSize { 0, 0 };
    qint32 mNumberingType = kCircularType;
    qint32 mNumberingStyle = kNumericStyle;
    QStringList mSmallLetterContainer;
    QStringList mCapitalLetterContainer;
    QStringList mNumericContainer;
};
